// Window layout defaults set once at start-up: background colours, screen size, the centred start
// picture and version label of the main window.
#pragma once

namespace mdlLayout {

// Colours the windows that start-up prepares (loading them hidden), measures the screen into
// gBildschirmBreitePixel / gBildschirmHoehePixel / gBildschirmBreite / gBildschirmHoehe and centres
// imgLogo1 and lblVersion of the main window on the screen.
void Layout_Festlegen();
// gBildschirmBreite / gBildschirmHoehe = 15 twips per pixel times the pixel sizes.
void Bildschirm_Twips_Berechnen(int breitePixel, int hoehePixel);

}  // namespace mdlLayout
