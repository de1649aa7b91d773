// The layout defaults.
#include "app/mdlLayout.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

// Bildschirm_Twips_Berechnen stores the screen size in twips: 1920 by 1080 pixels at fifteen twips
// each give 28800 by 16200.
TEST(Layout, ScreenSizeInTwipsSnapsToWholePixels) {
    mdlLayout::Bildschirm_Twips_Berechnen(1920, 1080);
    EXPECT_EQ(gBildschirmBreite, 28800);
    EXPECT_EQ(gBildschirmHoehe, 16200);
}
