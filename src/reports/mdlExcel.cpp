#include "reports/mdlExcel.h"

#include "platform/msgbox.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlFehler.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace mdlExcel {

namespace {

using mdlAnzeigeWEB_Browser::Html_Entschluesseln;

// A text inside a header or footer: '&' starts a code there, so a literal one is doubled.
QString kopfText(const QString& s) {
    QString t = s;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

plat::XlsxSheet Excel_Tabelle_Fuellen() {
    using namespace mdlAnzeigeWEB_Browser;
    plat::XlsxSheet sheet;
    const int spalten = gBericht.ListeSpalten;
    for (int c = 1; c <= spalten; ++c)
        sheet.cells.push_back({1, c, Html_Entschluesseln(gBericht.SpalteLesen(c).Titel)});
    // A data row in table row 1 would fall on the titles: then every row goes one down.
    const int versatz = gBericht.ListeZeile >= 1 && gBericht.DatenZeile(1) ? 1 : 0;
    for (int r = 1; r <= gBericht.ListeZeile; ++r) {
        if (!gBericht.DatenZeile(r)) continue;
        for (int c = 1; c <= spalten; ++c)
            sheet.cells.push_back({r + versatz, c, Html_Entschluesseln(gBericht.ZelleLesen(r, c))});
    }
    sheet.boldCenteredRow = 1;
    sheet.autofitColumns = 26;  // A:Z
    sheet.topMarginInch = 1.1 / 2.54;
    sheet.headerMarginInch = 0.5 / 2.54;
    // A text that begins with a digit would run into the size code "&11": a blank keeps them apart.
    const QString kopf = kopfText(Html_Entschluesseln(gBericht.ZelleLesen(1, 1)));
    sheet.header = QStringLiteral("&C&\"Arial,Fett\"&11") +
                   (!kopf.isEmpty() && kopf.front().isDigit() ? QStringLiteral(" ") : QString()) + kopf;
    sheet.footer = QStringLiteral("&L") +
                   kopfText(gSchuleName + QStringLiteral(", ") + gSchuleStrasse + QStringLiteral(", ") + gSchuleOrt) +
                   QStringLiteral("&R &D");
    return sheet;
}

QString Excel_Export() {
    const QString pfad =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("Velmora-Export-%1.xlsx")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
    QString fehler;
    if (!plat::writeXlsx(pfad, Excel_Tabelle_Fuellen(), &fehler)) {
        const QString satz = QStringLiteral("Der Export nach Excel ist fehlgeschlagen.");
        mdlFehler::Fehlerprotokoll_Schreiben(satz, fehler + QLatin1Char('\n') + pfad);
        plat::MsgBox(satz + QStringLiteral("\n\n") + fehler, plat::mb::Exclamation);
        return {};
    }
    const bool geoeffnet = gTabellenprogrammOeffnen ? gTabellenprogrammOeffnen(pfad)
                                                    : QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
    if (!geoeffnet)
        plat::MsgBox(QStringLiteral("Die Tabelle wurde gespeichert, konnte aber nicht geöffnet werden:\r\n") +
                         QDir::toNativeSeparators(pfad),
                     plat::mb::Exclamation);
    return pfad;
}

}  // namespace mdlExcel
