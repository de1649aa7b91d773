#include "reports/listentexte/mdlListentexte.h"

#include "platform/database.h"
#include "platform/rtf.h"
#include "platform/textfile.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "units/mdlEinheitenSchreiben.h"

#include <QTextEdit>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mdlListentexte {

namespace {

using mdlEinheitenSchreiben::Listentextzeilen;

Listentextzeilen zeilen(const ME_LZ_Liste& l) {
    if (l.art == Art::Arbeitsgruppe)
        throw std::invalid_argument("ME_LZ_Liste: a work-group list is keyed by its name (AG_Liste)");
    return mdlEinheitenSchreiben::Listentexte_Einer_Liste(Typ(l.art), l.kName, l.zeitKName, l.klasse);
}

Listentextzeilen zeilen(const AG_Liste& l) {
    return {QStringLiteral("Typ = ? AND L_Name = ?"), {Typ(Art::Arbeitsgruppe), l.lName}, QStringLiteral("ID"), {}};
}

// The IDs of the list's rows, the row it offers first.
std::vector<std::int64_t> zeilenIDs(const Listentextzeilen& z) {
    plat::Params werte = z.werte;
    werte.insert(werte.end(), z.vorrangWerte.begin(), z.vorrangWerte.end());
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT ID FROM ME_LZ_AG_Notizen WHERE %1 ORDER BY %2").arg(z.wo, z.vorrang), werte);
    std::vector<std::int64_t> ids;
    for (int r = 0; r < rs.count(); ++r) ids.push_back(rs.at(r, 0).toLong());
    return ids;
}

std::optional<Textpaar> lesen(const Listentextzeilen& z) {
    plat::Params werte = z.werte;
    werte.insert(werte.end(), z.vorrangWerte.begin(), z.vorrangWerte.end());
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen WHERE %1 ORDER BY %2 LIMIT 1")
                        .arg(z.wo, z.vorrang),
                    werte);
    if (rs.empty()) return std::nullopt;
    return Textpaar{rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

// The list's unit as a condition on its table: a slot text of GR1/GR2, or a work group's name in GR3.
struct Einheitenbedingung {
    QString tabelle;  // from the fixed list GR1, GR2, GR3
    QString spalte;   // Zeit_K_Name or L_Name
    QString wert;
};

Einheitenbedingung einheitVon(const ME_LZ_Liste& l) {
    return {l.art == Art::Mensa ? QStringLiteral("GR1") : QStringLiteral("GR2"), QStringLiteral("Zeit_K_Name"),
            l.zeitKName};
}

Einheitenbedingung einheitVon(const AG_Liste& l) { return {QStringLiteral("GR3"), QStringLiteral("L_Name"), l.lName}; }

// Update-or-insert inside one transaction, so that the unit check, the rows found and the writes see the same
// rows: the texts go into the row the list offers, the list's other rows are deleted.
Gespeichert speichern(const Listentextzeilen& z, const Einheitenbedingung& e,
                      const std::vector<std::pair<QString, plat::Value>>& neueZeile, const Textpaar& t) {
    plat::Transaction tx(gConn);
    if (gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(e.tabelle, e.spalte), {e.wert})
            .toLong() == 0)
        return Gespeichert::EinheitFehlt;
    const std::vector<std::int64_t> ids = zeilenIDs(z);
    if (ids.empty()) {
        auto felder = neueZeile;
        felder.emplace_back(QStringLiteral("Anmerkung_V"), t.vorher);
        felder.emplace_back(QStringLiteral("Anmerkung_N"), t.nachher);
        gConn.insert(QStringLiteral("ME_LZ_AG_Notizen"), felder);
    } else {
        const plat::Value bleibt(ids.front());
        gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Anmerkung_V = ?, Anmerkung_N = ? WHERE ID = ?"),
                      {t.vorher, t.nachher, bleibt});
        if (ids.size() > 1) {
            plat::Params werte = z.werte;
            werte.push_back(bleibt);
            gConn.execute(QStringLiteral("DELETE FROM ME_LZ_AG_Notizen WHERE %1 AND ID <> ?").arg(z.wo), werte);
        }
    }
    tx.commit();
    return ids.empty() ? Gespeichert::Neu : Gespeichert::Geaendert;
}

bool hexZiffer(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

// The escapes "\'xx" (lower-case hex, as the box writes them) of characters beyond ASCII, "\uN" (with the
// replacement character after it) and the stored umlaut form "\ä" as the characters themselves; an escaped
// backslash stays as it is.
QString zeichenAufloesen(const QString& rtf) {
    QString aus;
    aus.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c != u'\\' || i + 1 >= rtf.size()) {
            aus += c;
            continue;
        }
        const QChar n = rtf[i + 1];
        if (n == u'\\') {
            aus += QStringLiteral("\\\\");
            ++i;
        } else if (QStringLiteral("ÄäÜüÖöß§").contains(n)) {
            aus += n;  // the stored form of the eight umlauts
            ++i;
        } else if (n == u'\'' && i + 3 < rtf.size() && hexZiffer(rtf[i + 2]) && hexZiffer(rtf[i + 3]) &&
                   rtf.mid(i + 2, 2).toInt(nullptr, 16) >= 0x80) {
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
            i = j - 1;
        } else {
            aus += c;
        }
    }
    return aus;
}

}  // namespace

QString Typ(Art art) {
    switch (art) {
    case Art::Mensa: return QStringLiteral("Mensa");
    case Art::Lernzeit: return QStringLiteral("Lernzeit");
    case Art::Arbeitsgruppe: return QStringLiteral("Arbeitsgruppe");
    }
    return {};
}

std::optional<Textpaar> Lesen(const ME_LZ_Liste& liste) { return lesen(zeilen(liste)); }

Einheit Einheit_Lesen(Art art, const QString& lName, const QString& zeitKName) {
    const plat::Recordset rs = gConn.query(
        QStringLiteral(
            "SELECT Zeit, Zeit_K_Name, K_Name FROM %1 WHERE L_Name = ? AND Zeit_K_Name = ? ORDER BY ID LIMIT 1")
            .arg(art == Art::Mensa ? QStringLiteral("GR1") : QStringLiteral("GR2")),
        {lName, zeitKName});
    if (rs.empty()) return {};
    return {rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toString()};
}

std::optional<Textpaar> Lesen(const AG_Liste& liste) { return lesen(zeilen(liste)); }

Gespeichert Speichern(const ME_LZ_Liste& l, const Textpaar& texte) {
    return speichern(zeilen(l), einheitVon(l),
                     {{QStringLiteral("Typ"), Typ(l.art)},
                      {QStringLiteral("Klasse"), l.klasse},
                      {QStringLiteral("Zeit"), l.zeit},
                      {QStringLiteral("Zeit_K_Name"), l.zeitKName},
                      {QStringLiteral("K_Name"), l.kName},
                      {QStringLiteral("L_Name"), l.lName}},
                     texte);
}

Gespeichert Speichern(const AG_Liste& l, const Textpaar& texte) {
    return speichern(zeilen(l), einheitVon(l),
                     {{QStringLiteral("L_Name"), l.lName},
                      {QStringLiteral("K_Name"), l.kName},
                      {QStringLiteral("Typ"), Typ(Art::Arbeitsgruppe)},
                      {QStringLiteral("Tag"), l.tag},
                      {QStringLiteral("Zeit"), l.zeit},
                      {QStringLiteral("Zeit_K_Name"), l.zeitKName},
                      {QStringLiteral("Betreuer"), l.betreuer},
                      {QStringLiteral("Ort"), l.ort}},
                     texte);
}

QString Meldung_Einheit_Veraendert(Art art, const QString& einheit) {
    return (art == Art::Arbeitsgruppe ? QStringLiteral("Die Arbeitsgruppe ") : QStringLiteral("Die Einheit ")) +
           einheit +
           QStringLiteral(
               " wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu "
               "eingelesen. Es wurde nichts gespeichert!");
}

QString Text_Vorbereiten(const QTextEdit* box) {
    return mdlAllgemein::RTF_Umlaute_Ersetzen(plat::documentToRtf(box->document()));
}

void Text_Laden(QTextEdit* box, const QString& gespeichert) {
    if (gespeichert.isEmpty())
        box->clear();
    else
        plat::rtfToDocument(gespeichert, box->document());
}

QTextEdit* Textfeld(QWidget* parent, const QString& name) {
    auto* t = new QTextEdit(parent);
    t->setObjectName(name);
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
