#include "platform/printing.h"

#include "platform/valuetext.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {

int gerundet(double v) { return static_cast<int>(roundToLong(v)); }

}  // namespace

PageMetrics pageMetrics(const QPageLayout& layout) {
    QPageLayout inPunkten = layout;
    inPunkten.setUnits(QPageLayout::Point);
    const QRectF voll = inPunkten.fullRect(QPageLayout::Point);
    const QMarginsF min = inPunkten.minimumMargins();
    PageMetrics m;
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
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Point);
}

bool printPdfPages(const QString& pdfPath, QPrinter& printer, const PrintDecoration& decoration, QString* error) {
    auto fehler = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    QPdfDocument doc;
    if (doc.load(pdfPath) != QPdfDocument::Error::None || doc.pageCount() < 1)
        return fehler(QStringLiteral("Die Druckseiten konnten nicht gelesen werden."));

    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return fehler(QStringLiteral("Der Drucker konnte nicht geöffnet werden."));

    const QRectF papier = printer.paperRect(QPrinter::DevicePixel);
    const double dpi = printer.resolution();
    // Pages are drawn as images at no more than 300 dpi: sharp on paper, small in memory.
    const double bildDpi = std::min(dpi, 300.0);
    QFont schrift(decoration.fontName.isEmpty() ? QStringLiteral("Arial") : decoration.fontName);
    schrift.setPointSizeF(9);
    const QFontMetricsF fm(schrift, &printer);

    for (int i = 0; i < doc.pageCount(); ++i) {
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
        painter.drawImage(papier, bild);

        painter.setFont(schrift);
        painter.setPen(Qt::black);
        const double links = decoration.marginsInch.left() * dpi;
        const double breite = papier.width() - links - decoration.marginsInch.right() * dpi;
        if (!decoration.header.isEmpty()) {
            const double hoehe = decoration.marginsInch.top() * dpi;
            painter.drawText(QRectF(links, 0, breite, hoehe), Qt::AlignLeft | Qt::AlignVCenter,
                             fm.elidedText(decoration.header, Qt::ElideRight, breite));
        }
        if (!decoration.footer.isEmpty()) {
            const double hoehe = decoration.marginsInch.bottom() * dpi;
            painter.drawText(QRectF(links, papier.height() - hoehe, breite, hoehe), Qt::AlignLeft | Qt::AlignVCenter,
                             fm.elidedText(decoration.footer, Qt::ElideRight, breite));
        }
    }
    if (!painter.end()) return fehler(QStringLiteral("Der Druck konnte nicht abgeschlossen werden."));
    return true;
}

}  // namespace plat
