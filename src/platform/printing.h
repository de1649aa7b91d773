// Printer metrics and printing a finished PDF onto a printer with a header and footer of our own.
// Needs a QGuiApplication.
#pragma once

#include <QMarginsF>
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

// What printing puts around each page: margins in inches and the texts of header and footer, printed
// in the given font inside the top and bottom margins (left-aligned at the left margin).
struct PrintDecoration {
    QMarginsF marginsInch{0.5, 0.5, 0.5, 0.5};
    QString header;
    QString footer;
    QString fontName = QStringLiteral("Arial");
};

// Prints every page of the PDF file onto the printer: each page fills the printer's paper (the PDF is
// expected in the printer's page size), then the header and footer. False with a German text in error
// when the PDF cannot be read or the printer refuses.
bool printPdfPages(const QString& pdfPath, QPrinter& printer, const PrintDecoration& decoration,
                   QString* error = nullptr);

}  // namespace plat
