// Printer metrics and printing a finished PDF onto a printer. Needs a QGuiApplication.
#pragma once

#include <QPageLayout>
#include <QString>

class QPrinter;

namespace plat {

// A printer's page in points, every value rounded half to even: page width and height, the physical
// left and top offsets, and the right and bottom margins outside the printable area. The printable
// width is width - (left + right).
struct PageMetrics {
    int width = 0, height = 0;
    int left = 0, top = 0;
    int right = 0, bottom = 0;
};

// The metrics of a page layout, its minimum margins taken as the physical offsets.
PageMetrics pageMetrics(const QPageLayout& layout);
// The page that reports are laid out for: the default printer's page in the given orientation, or A4
// without offsets when no printer is set up.
QPageLayout reportPageLayout(QPageLayout::Orientation orientation);

// Prints the pages of a PDF file onto the printer. A printer that writes a PDF file (output format PDF)
// gets the file itself, so its text stays text and its pages stay as they are. A real printer gets each
// page drawn at the printer's resolution (at most 600 dpi), filling the paper; the PDF is expected in the
// printer's page size. False with a German text in error when the PDF cannot be read, the file cannot be
// written or the printer refuses.
bool printPdfPages(const QString& pdfPath, QPrinter& printer, QString* error = nullptr);

}  // namespace plat
