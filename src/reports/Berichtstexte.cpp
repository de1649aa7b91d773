// The report text helpers: day headers of the day plan, stored rich text as HTML, weekday names.
#include "reports/mdlAnzeigeWEB_Browser.h"

#include "platform/database.h"
#include "platform/rtf.h"
#include "reports/DialogZustand.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <utility>

namespace mdlAnzeigeWEB_Browser {

void Tage_UE_Einlesen() {
    for (QString& t : gTagName) t.clear();
    static const std::pair<const char*, std::pair<const char*, const char*>> kTage[] = {
        {"MO", {"MONTAG", ""}},
        {"DI", {"DIENSTAG", ""}},
        {"MI", {"MITTWOCH", ""}},
        {"DO", {"DONNERSTAG", ""}},
        {"FR", {"FREITAG", ""}},
        {"MO/DI", {"MONTAG", "DIENSTAG"}},
        {"MI/DO", {"MITTWOCH", "DONNERSTAG"}},
    };
    const QString wahl = gDialogZustand.frmWochenplan.cmbTag;
    for (const auto& [code, namen] : kTage)
        if (wahl == QLatin1String(code)) {
            gTagName[0] = QString::fromLatin1(namen.first);
            gTagName[1] = QString::fromLatin1(namen.second);
        }
    mdlAllgemein::Datenbank_Oeffnen();
    struct Schliessen {
        ~Schliessen() { mdlAllgemein::Datenbank_Schliessen(); }
    } schliessen;
    gAnzahlUE = static_cast<int>(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Unterrichtseinheiten")).toLong());
}

QString RTF_zu_HTML(const QString& rtf) {
    // Read as the rich-text boxes write it, so that no code of theirs ever shows as text. A text without the
    // RTF header that still holds codes is read as the body of one.
    const bool rtfKopf = rtf.trimmed().startsWith(QLatin1String("{\\rtf"));
    if (!rtfKopf && rtf.contains(QLatin1Char('\\')))
        return plat::rtfToHtml(QStringLiteral("{\\rtf1 ") + rtf + QLatin1Char('}'));
    return plat::rtfToHtml(rtf);
}

QString Tag_Auswahl_Text() {
    static const char* const kNamen[] = {"MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG"};
    const int wahl = gDialogZustand.frmME_Individuell.optTag;
    return wahl >= 0 && wahl <= 4 ? QString::fromLatin1(kNamen[wahl]) : QString();
}

QString Tag_Langname(const QString& code) {
    static const std::pair<const char*, const char*> kNamen[] = {
        {"MO", "Montag"}, {"DI", "Dienstag"}, {"MI", "Mittwoch"}, {"DO", "Donnerstag"}, {"FR", "Freitag"}};
    for (const auto& [k, name] : kNamen)
        if (code == QLatin1String(k)) return QString::fromLatin1(name);
    return {};
}

}  // namespace mdlAnzeigeWEB_Browser
