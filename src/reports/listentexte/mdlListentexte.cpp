/*
 * Reads the work groups of GR3 for the group box and its detail fields. It also words the German
 * messages for a refused save and converts the texts between the boxes and their stored form.
 * Text_Vorbereiten turns a box's document into RTF with umlauts replaced, and Text_Laden reads a
 * stored text back into a box. Text_HTML resolves the escapes in a stored text before the HTML
 * conversion, using zeichenAufloesen.
 */
#include "reports/listentexte/mdlListentexte.h"

#include "platform/database.h"
#include "platform/rtf.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QTextEdit>

namespace mdlListentexte {

namespace {

// A stored text as one line of a message: its plain text, line breaks as " / ", at most so many characters.
QString alsZeile(const QString& gespeichert) {
    constexpr qsizetype kZeichen = 200;
    QString t = plat::rtfToPlainText(gespeichert).trimmed();
    // Windows line breaks are made single first, so each break gives exactly one " / ".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    if (t.isEmpty()) return QStringLiteral("(leer)");
    // A longer text is cut with leftWhole to at most 200 characters, then marked with " …".
    if (t.size() > kZeichen) t = plat::leftWhole(t, kZeichen) + QStringLiteral(" …");
    return QStringLiteral("„") + t + QStringLiteral("“");
}

// Only lower-case digits count, so an upper-case escape stays as it is.
bool hexZiffer(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

// The escapes "\'xx" (lower-case hex, as the box writes them) of characters beyond ASCII, "\uN" (with the
// replacement character after it) and the stored umlaut form "\ä" as the characters themselves; an escaped
// backslash stays as it is.
QString zeichenAufloesen(const QString& rtf) {
    QString aus;
    aus.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        // Ordinary characters, and a backslash at the very end, are copied unchanged.
        if (c != u'\\' || i + 1 >= rtf.size()) {
            aus += c;
            continue;
        }
        const QChar n = rtf[i + 1];
        if (n == u'\\') {
            // Both backslashes are copied and the second one is skipped, so it is never read as
            // the start of a new escape.
            aus += QStringLiteral("\\\\");
            ++i;
        } else if (QStringLiteral("ÄäÜüÖöß§").contains(n)) {
            // The backslash is dropped and the umlaut kept.
            aus += n;  // the stored form of the eight umlauts
            ++i;
        } else if (n == u'\'' && i + 3 < rtf.size() && hexZiffer(rtf[i + 2]) && hexZiffer(rtf[i + 3]) &&
                   rtf.mid(i + 2, 2).toInt(nullptr, 16) >= 0x80) {
            // The byte is read as a Windows-1252 character. i += 3 skips the quote and both
            // digits.
            aus += plat::fromCp1252(QByteArray(1, static_cast<char>(rtf.mid(i + 2, 2).toInt(nullptr, 16))));
            i += 3;
        } else if (n == u'u' && i + 2 < rtf.size() && (rtf[i + 2].isDigit() || rtf[i + 2] == u'-')) {
            qsizetype j = i + 3;
            while (j < rtf.size() && rtf[j].isDigit()) ++j;
            bool ok = false;
            int code = rtf.mid(i + 2, j - i - 2).toInt(&ok);
            if (!ok) {
                aus += c;
                continue;
            }
            if (code < 0) code += 65536;
            aus += QChar(static_cast<char16_t>(code));
            if (j < rtf.size() && rtf[j] == u'?') ++j;  // the replacement character for readers without \u
            // j - 1, because the loop's ++i moves on to j.
            i = j - 1;
        } else {
            aus += c;
        }
    }
    return aus;
}

}  // namespace

std::vector<Einheitenauswahl::Eintrag> AGs_Lesen() {
    // Sorted by name and then by ID: one entry per row, with rows of the same name next to each
    // other.
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT L_Name, ID, K_Name FROM GR3 ORDER BY L_Name, ID"));
    std::vector<Einheitenauswahl::Eintrag> ags;
    ags.reserve(static_cast<size_t>(rs.count()));
    for (int r = 0; r < rs.count(); ++r)
        ags.push_back({rs.at(r, 0).toString(), {}, {}, {rs.at(r, 1).toLong()}, rs.at(r, 2).toString()});
    return ags;
}

AG_Felder AG_Lesen(const QString& lName) {
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT K_Name, Tag, Zeit, Betreuer, Ort FROM GR3 WHERE L_Name = ? ORDER BY ID LIMIT 1"),
        {lName});
    // An unknown name gives all five fields empty.
    if (rs.empty()) return {};
    return {rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toString(), rs.at(0, 3).toString(),
            rs.at(0, 4).toString()};
}

QString Meldung_Einheit_Veraendert(Art art, const QString& einheit) {
    return (art == Art::Arbeitsgruppe ? QStringLiteral("Die Arbeitsgruppe ") : QStringLiteral("Die Einheit ")) +
           einheit +
           QStringLiteral(
               " wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
               "eingelesen. Es wurde nichts gespeichert!");
}

QString Meldung_Anderswo_Geaendert(const QString& liste, const Textpaar& gespeichert, bool anderswo) {
    // anderswo chooses between texts changed since the read and texts already present for a list
    // read as empty.
    return (anderswo ? QStringLiteral("Die Texte der Liste %1 wurden inzwischen an einem anderen Arbeitsplatz "
                                      "geändert.")
                     : QStringLiteral("Für die Liste %1 sind bereits Texte gespeichert."))
               .arg(liste) +
           QStringLiteral(
               " Ihre Texte wurden nicht gespeichert und stehen weiter im Fenster.\r\n\r\nIn der Datenbank steht "
               "jetzt:\r\nText vor Tabelle: ") +
           alsZeile(gespeichert.vorher) + QStringLiteral("\r\nText nach Tabelle: ") + alsZeile(gespeichert.nachher) +
           QStringLiteral("\r\n\r\nWenn Sie erneut auf „O K“ klicken, werden Ihre Texte gespeichert.");
}

QString Text_Vorbereiten(const QTextEdit* box) {
    // The umlaut replacement follows the RTF conversion, so what is saved is the RTF with umlauts
    // replaced.
    return mdlAllgemein::RTF_Umlaute_Ersetzen(plat::documentToRtf(box->document()));
}

void Text_Laden(QTextEdit* box, const QString& gespeichert) {
    // An empty stored text clears the box instead of being parsed as RTF.
    if (gespeichert.isEmpty())
        box->clear();
    else
        plat::rtfToDocument(gespeichert, box->document());
}

QTextEdit* Textfeld(QWidget* parent, const QString& name) {
    auto* t = new QTextEdit(parent);
    t->setObjectName(name);
    // Pasted text comes in as plain text only.
    t->setAcceptRichText(false);
    t->setTabChangesFocus(true);  // Tab goes on to the next control, as in every other box
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.5);
    t->document()->setDefaultFont(f);
    return t;
}

QString Text_HTML(const QString& gespeichert) {
    return mdlAnzeigeWEB_Browser::RTF_zu_HTML(zeichenAufloesen(gespeichert));
}

}  // namespace mdlListentexte
