// Slot and block choices of the pupil writers: a value stored into a slot column or the block column
// must name a unit or block that exists when the row is written.
#include "pupils/mdlSchuelerDaten.h"

#include "platform/database.h"
#include "pupils/mdlSchuelerDaten_intern.h"
#include "shell/globals.h"
#include "shell/wochentage.h"

namespace mdlSchuelerDaten::intern {

// Column name of the block choice; each check compares it without regard to case, so "baustein"
// and "BAUSTEIN" also count as the block column.
const QString kBaustein = QStringLiteral("Baustein");

namespace {

// Group 1..7 and weekday 0..4 of a slot column "GR3_DI"; false for any other column.
bool slotSpalte(const QString& spalte, int& gruppe, int& tag) {
    // Tries all 35 combinations of group 1..7 and weekday index 0..4 and ignores case, so "gr3_"
    // followed by the weekday code at index d yields gruppe 3 and tag d.
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d)
            if (spalte.compare(QStringLiteral("GR%1_%2").arg(n).arg(wochentage::Codes().at(d)), Qt::CaseInsensitive) ==
                0) {
                gruppe = n;
                tag = d;
                return true;
            }
    return false;
}

// True when the query returns at least one row; the callers add LIMIT 1 so that no more than one
// row is fetched.
bool vorhanden(const QString& sql, const plat::Params& p) { return gConn.query(sql, p).count() > 0; }

}  // namespace

// Indexed by group minus one, so the seven entries match slotSpalte's groups 1..7: group 1 is
// MENSA, group 2 LERNZEIT, and groups 3..7 are the five working groups.
const QStringList& gruppenNamen() {
    static const QStringList n = {
        "MENSA",           "LERNZEIT", "1. ARBEITSGRUPPE", "2. ARBEITSGRUPPE", "3. ARBEITSGRUPPE", "4. ARBEITSGRUPPE",
        "5. ARBEITSGRUPPE"};
    return n;
}

// Turns a slot column into the caption a message shows: for example, GR2_ followed by the weekday
// code at index d becomes "LERNZEIT" plus that code. Any other column, including Baustein, comes
// back unchanged.
QString auswahlFeldName(const QString& spalte) {
    int n = 0;
    int d = 0;
    if (slotSpalte(spalte, n, d)) return gruppenNamen().at(n - 1) + QLatin1Char(' ') + wochentage::Codes().at(d);
    return spalte;
}

// Collects each slot or block value that names nothing stored. A null or empty value is skipped,
// because clearing a choice needs no check. A column that is neither a slot nor the block keeps
// gibtEs true and is never reported.
std::vector<Ablehnung::Auswahl> veralteteAuswahl(const Felder& f) {
    std::vector<Ablehnung::Auswahl> veraltet;
    for (const auto& [spalte, wert] : f) {
        if (wert.isNull() || wert.toString().isEmpty()) continue;
        const QString text = wert.toString();
        int n = 0;
        int d = 0;
        bool gibtEs = true;
        // A slot value is valid when the group's own table GRn holds a row for that weekday whose
        // Zeit_K_Name is the value.
        if (slotSpalte(spalte, n, d)) {
            // The table name comes from the fixed list GR1 .. GR7.
            gibtEs = vorhanden(QStringLiteral("SELECT 1 FROM GR%1 WHERE Tag = ? AND Zeit_K_Name = ? LIMIT 1").arg(n),
                               {wochentage::Codes().at(d), text});
        } else if (spalte.compare(kBaustein, Qt::CaseInsensitive) == 0) {
            gibtEs = vorhanden(QStringLiteral("SELECT 1 FROM Bausteine WHERE Bausteine = ? LIMIT 1"), {text});
        }
        if (!gibtEs) veraltet.push_back({spalte, text});
    }
    return veraltet;
}

// Counts the slot entries separately from the block entry to choose the grammar. Two slots plus
// the block read "Die Einheiten und der Baustein … wurden", and a single slot reads "Die Einheit …
// wurde".
QString veraltetMeldung(const std::vector<Ablehnung::Auswahl>& veraltet, Vorhaben vorhaben) {
    QStringList felder;
    int einheiten = 0;
    bool baustein = false;
    for (const Ablehnung::Auswahl& a : veraltet) {
        felder << QStringLiteral("„") + auswahlFeldName(a.spalte) + QStringLiteral("“ („") + a.wert +
                      QStringLiteral("“)");
        if (a.spalte.compare(kBaustein, Qt::CaseInsensitive) == 0)
            baustein = true;
        else
            ++einheiten;
    }
    QString was;
    if (einheiten > 0) was = einheiten == 1 ? QStringLiteral("Die Einheit") : QStringLiteral("Die Einheiten");
    if (baustein) was += was.isEmpty() ? QStringLiteral("Der Baustein") : QStringLiteral(" und der Baustein");
    // Singular or plural here follows the number of listed fields, not their kinds.
    const bool eins = felder.size() == 1;
    return (eins ? QStringLiteral("Die Auswahl im Feld ") : QStringLiteral("Die Auswahl in den Feldern ")) +
           felder.join(QStringLiteral(", ")) + QStringLiteral(" gibt es nicht mehr. ") + was +
           (einheiten + (baustein ? 1 : 0) == 1 ? QStringLiteral(" wurde") : QStringLiteral(" wurden")) +
           QStringLiteral(" inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. ") +
           (eins ? QStringLiteral("Die Auswahlliste wurde") : QStringLiteral("Die Auswahllisten wurden")) +
           QStringLiteral(" neu eingelesen; bitte wählen Sie neu. ") + nichtGetan(vorhaben);
}

}  // namespace mdlSchuelerDaten::intern

namespace mdlSchuelerDaten {

// Checks one column/value pair along the same path as the writers. An empty value, or a column
// that is neither a slot nor the block, also counts as present.
bool Auswahl_Vorhanden(const QString& spalte, const QString& wert) {
    return intern::veralteteAuswahl({{spalte, plat::Value::text(wert)}}).empty();
}

// Puts all units into one sentence and the block into a separate sentence. With no entries the
// result is only the nichtGetan text.
QString Auswahl_Unbekannt_Meldung(const std::vector<Ablehnung::Auswahl>& unbekannt, Vorhaben vorhaben) {
    QStringList einheiten;
    QString baustein;
    for (const Ablehnung::Auswahl& a : unbekannt) {
        const QString teil = QStringLiteral("„") + a.wert + QStringLiteral("“ im Feld „") +
                             intern::auswahlFeldName(a.spalte) + QStringLiteral("“");
        if (a.spalte.compare(intern::kBaustein, Qt::CaseInsensitive) == 0)
            baustein = teil;
        else
            einheiten << teil;
    }
    QString text;
    if (einheiten.size() == 1)
        text = QStringLiteral("Die Einheit ") + einheiten.first() +
               QStringLiteral(" gibt es nicht. Bitte wählen Sie eine Einheit aus der Liste aus. ");
    else if (einheiten.size() > 1)
        text = QStringLiteral("Die Einheiten ") + einheiten.join(QStringLiteral(", ")) +
               QStringLiteral(" gibt es nicht. Bitte wählen Sie die Einheiten aus den Listen aus. ");
    if (!baustein.isEmpty())
        text += QStringLiteral("Den Baustein ") + baustein +
                QStringLiteral(" gibt es nicht. Bitte wählen Sie einen Baustein aus der Liste aus. ");
    return text + intern::nichtGetan(vorhaben);
}

}  // namespace mdlSchuelerDaten
