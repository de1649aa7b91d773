#include "reports/Druckfassung.h"

#include "reports/Zeilenklassen.h"
#include "reports/mdlAnzeigeWEB_Browser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace Druckfassung {

namespace {

// Text for the print copy: escaped, every character beyond ASCII as a character reference, so that it
// stands in the file's code page whatever it holds.
QByteArray druckText(const QString& text) {
    QByteArray out;
    for (const char32_t cp : mdlAnzeigeWEB_Browser::Html_Text(text).toUcs4()) {
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else
            out += "&#" + QByteArray::number(static_cast<quint32>(cp)) + ';';
    }
    return out;
}

QByteArray zoll(double z) { return QByteArray::number(z, 'f', 3) + "in"; }

// The report's head holds its rules twice, for the screen and for print. In the copy the print rules
// apply to every medium and the screen rules to none, so that the hidden page measures the layout that
// is printed.
void nurDruckregeln(QByteArray& html, qsizetype kopfEnde) {
    const QByteArray bildschirm = "@media screen {", druck = "@media print {";
    const QByteArray nie = "@media not all {", immer = "@media all {";
    for (qsizetype i = html.indexOf(bildschirm); i >= 0 && i < kopfEnde; i = html.indexOf(bildschirm, i)) {
        html.replace(i, bildschirm.size(), nie);
        kopfEnde += nie.size() - bildschirm.size();
    }
    for (qsizetype i = html.indexOf(druck); i >= 0 && i < kopfEnde; i = html.indexOf(druck, i)) {
        html.replace(i, druck.size(), immer);
        kopfEnde += immer.size() - druck.size();
    }
}

// A length of the page texts: the engine shrinks a page wider than the paper as a whole, and the fitting
// script sets --velmora-gegen to the inverse, so that the page texts and their room keep their size on paper.
QByteArray gegen(const QByteArray& laenge) { return "calc(" + laenge + " * var(--velmora-gegen, 1))"; }

QByteArray stilRegeln(const QByteArray& kopfHoehe, const QByteArray& fussHoehe, const QByteArray& schriftName) {
    return "<style type=\"text/css\">\r\n"
           // The page frame ends the document: room below it would print as a page of its own where the
           // content ends at the foot of a page.
           "HTML, BODY {margin-bottom: 0; padding-bottom: 0;}\r\n"
           "TABLE.velmora_seite {width: 100%; border-collapse: collapse; border: 0; margin: 0; padding: 0;}\r\n"
           "TABLE.velmora_seite > THEAD > TR > TD, TABLE.velmora_seite > TBODY > TR > TD, "
           "TABLE.velmora_seite > TFOOT > TR > TD {padding: 0; border: 0; vertical-align: top;}\r\n"
           "TABLE.velmora_seite > THEAD > TR > TD {height: " +
           gegen(kopfHoehe) +
           ";}\r\n"
           "TABLE.velmora_seite > TFOOT > TR > TD {height: " +
           gegen(fussHoehe) +
           ";}\r\n"
           "#velmora_kopf, #velmora_fuss {position: fixed; z-index: 10; left: 0; right: 0; margin: 0; padding: 0; "
           "overflow: hidden; white-space: nowrap; color: #000000; background-color: #ffffff; text-align: left; "
           "font-size: " + gegen("9pt") + "; font-family: \"" +
           schriftName +
           "\", sans-serif;}\r\n"
           "#velmora_kopf {top: 0; height: " +
           gegen(kopfHoehe) + "; line-height: " + gegen(kopfHoehe) +
           ";}\r\n"
           "#velmora_fuss {bottom: 0; height: " +
           gegen(fussHoehe) + "; line-height: " + gegen(fussHoehe) +
           ";}\r\n"
           // A table row is never split over two pages.
           "#velmora_inhalt TR {break-inside: avoid; page-break-inside: avoid;}\r\n"
           // The last line of the content may stand a little lower than the engine lets the content reach
           // on a page (the lower half of a table's last line, a fraction of a pixel): the frame's footer row
           // that follows the content did then not fit on the page, and the engine gave it a page of its own.
           // The footer row, which draws nothing, covers the content's last pixels instead.
           "#velmora_inhalt {margin-bottom: -4px;}\r\n"
           "</style>\r\n"
           // Only while the fitting reads the layout (the script removes it): the cells' text at their top.
           "<style type=\"text/css\" id=\"velmora_messen\">\r\n"
           "#velmora_inhalt TD, #velmora_inhalt TH {vertical-align: top !important;}\r\n"
           "</style>\r\n";
}

}  // namespace

double Band(double rand) { return std::max(rand / 2, 0.2); }

QByteArray Druckfassung_Erstellen(const QByteArray& html, const QMarginsF& rand, const QString& kopf,
                                  const QString& fuss, const QString& schrift) {
    const QByteArray schriftName = druckText(schrift.isEmpty() ? QStringLiteral("Arial") : schrift);
    const bool mitKopf = !kopf.isEmpty(), mitFuss = !fuss.isEmpty();
    const QByteArray stil = stilRegeln(zoll(Band(rand.top())), zoll(Band(rand.bottom())), schriftName);
    QByteArray rahmenAuf = "<TABLE class=\"velmora_seite\">";
    if (mitKopf) rahmenAuf += "<THEAD><TR><TD></TD></TR></THEAD>";
    if (mitFuss) rahmenAuf += "<TFOOT><TR><TD></TD></TR></TFOOT>";
    rahmenAuf += "<TBODY><TR><TD><div id=\"velmora_inhalt\">\r\n";
    QByteArray rahmenZu = "</div></TD></TR></TBODY></TABLE>\r\n";
    if (mitKopf) rahmenZu += "<div id=\"velmora_kopf\">" + druckText(kopf) + "</div>\r\n";
    if (mitFuss) rahmenZu += "<div id=\"velmora_fuss\">" + druckText(fuss) + "</div>\r\n";

    QByteArray out = html;
    const QByteArray klein = html.toLower();
    const qsizetype kopfEnde = klein.indexOf("</head>");
    const qsizetype rumpf = klein.indexOf("<body>");
    const qsizetype rumpfEnde = klein.lastIndexOf("</body>");
    if (rumpf >= 0 && rumpfEnde > rumpf) {
        out.insert(rumpfEnde, rahmenZu);
        out.insert(rumpf + 6, "\r\n" + rahmenAuf);
    } else {
        // A report without a body (the head alone) still gets its page texts.
        out += "<BODY>\r\n" + rahmenAuf + rahmenZu + "</BODY>\r\n";
    }
    if (kopfEnde >= 0) {
        out.insert(kopfEnde, stil);
        nurDruckregeln(out, kopfEnde);
    } else {
        out.prepend(stil);
    }
    return out;
}

QJsonObject Zeilenarten() {
    return {{QStringLiteral("kopf"), QJsonArray::fromStringList(Zeilenklassen::Kopfzeilen())},
            {QStringLiteral("summe"), QJsonArray::fromStringList(Zeilenklassen::Summenzeilen())},
            {QStringLiteral("fortsetzung"), QJsonArray::fromStringList(Zeilenklassen::Fortsetzungszeilen())}};
}

QString Seiten_Einpassen_Skript(double breitePx) {
    // Read for every print (a few kilobytes from the program itself). The script file defines its steps and
    // Seiten_Einpassen; wrapped in a function of its own, none of them stays behind in the page's script world.
    QFile f(QStringLiteral(":/reports/druckfassung.js"));
    const QString datei = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (datei.trimmed().isEmpty()) return {};
    const QString klassen = QString::fromUtf8(QJsonDocument(Zeilenarten()).toJson(QJsonDocument::Compact));
    return QStringLiteral("(function () {\n") + datei + QStringLiteral("\nreturn Seiten_Einpassen(") +
           QString::number(breitePx, 'f', 3) + QStringLiteral(", ") + klassen + QStringLiteral(");\n})()");
}

}  // namespace Druckfassung
