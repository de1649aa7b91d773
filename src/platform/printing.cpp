/*
 * Turns page layouts into whole-point metrics and puts a finished PDF onto a printer.
 * reportPageLayout takes the default printer's page or falls back to A4, and pageMetrics reads any
 * such layout in points. printPdfPages loads the PDF first. It then either rewrites the PDF's
 * bytes into the file of a PDF-writing printer, or draws each page as an image over the paper of a
 * real printer. Every failure returns false and, when error is given, a German message.
 */
#include "platform/printing.h"

#include "platform/valuetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {

int gerundet(double v) { return static_cast<int>(roundToLong(v)); }

}  // namespace

PageMetrics pageMetrics(const QPageLayout& layout) {
    // Copied because layout is const; setUnits converts the copy's margins to points, so
    // minimumMargins below comes in points too.
    QPageLayout inPunkten = layout;
    inPunkten.setUnits(QPageLayout::Point);
    const QRectF voll = inPunkten.fullRect(QPageLayout::Point);
    const QMarginsF min = inPunkten.minimumMargins();
    PageMetrics m;
    // A4 is 595.28 by 841.89 points, giving width 595 and height 842.
    m.width = gerundet(voll.width());
    m.height = gerundet(voll.height());
    m.left = gerundet(min.left());
    m.top = gerundet(min.top());
    // Outside the printable area on the right and at the bottom.
    m.right = gerundet(min.right());
    m.bottom = gerundet(min.bottom());
    return m;
}

QPageLayout reportPageLayout(QPageLayout::Orientation orientation) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageOrientation(orientation);
        QPageLayout l = printer.pageLayout();
        l.setOrientation(orientation);
        return l;
    }
    // Zero margins, so pageMetrics gives all four offsets as 0.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Point);
}

bool printPdfPages(const QString& pdfPath, QPrinter& printer, QString* error) {
    auto fehler = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    QPdfDocument doc;
    if (doc.load(pdfPath) != QPdfDocument::Error::None || doc.pageCount() < 1)
        return fehler(QStringLiteral("Die Druckseiten konnten nicht gelesen werden."));

    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The finished PDF is what the user asked for: text stays text.
        const QString ziel = printer.outputFileName();
        if (ziel.isEmpty()) return fehler(QStringLiteral("Es wurde keine Zieldatei für den Druck angegeben."));
        // Target and source are one file: the PDF is already where it was asked for.
        if (QFileInfo(ziel).absoluteFilePath() == QFileInfo(pdfPath).absoluteFilePath()) return true;
        // Written anew, not copied: the file gets the mode of every file the user saves (subject to the
        // umask), never the private mode of the temporary PDF; an existing file keeps its own mode.
        QFile quelle(pdfPath);
        QSaveFile datei(ziel);
        // Lets QSaveFile write straight into the target when no temporary file can be made beside
        // it.
        datei.setDirectWriteFallback(true);
        if (!quelle.open(QIODevice::ReadOnly) || !datei.open(QIODevice::WriteOnly) ||
            datei.write(quelle.readAll()) < 0 || !datei.commit())
            return fehler(
                QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(ziel)));
        return true;
    }

    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return fehler(QStringLiteral("Der Drucker konnte nicht geöffnet werden."));

    const QRectF papier = printer.paperRect(QPrinter::DevicePixel);
    // Capped at 600 dpi: with a 1200 dpi printer, an A4 page of 595.28 points becomes 595.28 / 72
    // * 600 = 4961 pixels wide.
    const double bildDpi = std::min(static_cast<double>(printer.resolution()), 600.0);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Every page after the first needs a new sheet; the painter is ended before returning so
        // the job is closed.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return fehler(QStringLiteral("Der Drucker hat eine Seite abgewiesen."));
        }
        const QSizeF punkte = doc.pagePointSize(i);
        const QSize bildGroesse(std::max(1, gerundet(punkte.width() / 72.0 * bildDpi)),
                                std::max(1, gerundet(punkte.height() / 72.0 * bildDpi)));
        const QImage bild = doc.render(i, bildGroesse);
        if (bild.isNull()) {
            painter.end();
            return fehler(QStringLiteral("Eine Druckseite konnte nicht gezeichnet werden."));
        }
        // The image is scaled to the whole paper, so a PDF page of another size is stretched.
        painter.drawImage(papier, bild);
    }
    if (!painter.end()) return fehler(QStringLiteral("Der Druck konnte nicht abgeschlossen werden."));
    return true;
}

}  // namespace plat
