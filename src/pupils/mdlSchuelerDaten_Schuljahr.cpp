// The school-year change: the pupils of the highest level leave, every other pupil moves up a level with its class.
#include "pupils/mdlSchuelerDaten.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "pupils/mdlSchuelerDaten_intern.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace mdlSchuelerDaten {

namespace {

const QString kFehlerAendern = QStringLiteral("Fehler beim Ändern der Daten in der Datenbank!");
const QString kErfolgWechsel = QStringLiteral("Die Änderung wurde durchgeführt!");

}  // namespace

namespace {

// A stored class text and the text it gets at the school-year change.
struct Umbenennung {
    QString alt;  // as stored, blanks and letter case included
    QString neu;
};

// The class a stored class text names after the change for the highest level n, if it moves: the text without the
// blanks around it is a level below n in decimal followed by a letter part that the table holds (a Kl_Nr, compared by
// the class rule); it becomes the next level followed by that letter part as the text writes it ("2c " and " 2c" give
// "3c", "2C" gives "3C"). Levels are tried from the top down, as the change moves them.
// Its new level goes to stufe.
std::optional<QString> naechsteKlasse(const QString& gespeichert, int n, const QSet<QString>& buchstaben, int& stufe) {
    const QString klasse = gespeichert.trimmed();
    for (int s = n; s >= 1; --s) {
        const QString vorher = QString::number(s - 1);
        if (!klasse.startsWith(vorher)) continue;
        const QString teil = klasse.mid(vorher.size());
        // A letter part with a blank before it ("2 c") is no letter part of the table.
        if (teil.isEmpty() || teil.trimmed() != teil) continue;
        if (!buchstaben.contains(Klassenregel::Schluessel(teil))) continue;
        stufe = s;
        return QString::number(s) + teil;
    }
    return std::nullopt;
}

// Every stored class text that moves at the change for the highest level n (gConn open, inside the change's
// transaction, after the leaving pupils have gone), from the highest level down. Reads the table's letter parts and
// its class texts once each.
std::vector<Umbenennung> umbenennungen(int n) {
    QSet<QString> buchstaben;
    const plat::Recordset kl = gConn.query(QStringLiteral("SELECT DISTINCT Kl_Nr FROM Stammdaten"));
    for (int r = 0; r < kl.count(); ++r) {
        const plat::Value& v = kl.at(r, 0);
        if (v.isNull()) continue;  // a row without a letter part gives no letter part to move by
        const QString schluessel = Klassenregel::Schluessel(v.toString());
        if (!schluessel.isEmpty()) buchstaben.insert(schluessel);
    }
    // Each spelling once: "2c", "2C" and "2c " are three texts here, each renamed as it is written.
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Klasse FROM Stammdaten WHERE Klasse IS NOT NULL GROUP BY Klasse COLLATE BINARY"));
    std::vector<std::pair<int, Umbenennung>> nachStufe;
    for (int r = 0; r < rs.count(); ++r) {
        const QString alt = rs.at(r, 0).toString();
        int stufe = 0;
        const std::optional<QString> neu = naechsteKlasse(alt, n, buchstaben, stufe);
        if (neu) nachStufe.push_back({stufe, {alt, *neu}});
    }
    std::stable_sort(nachStufe.begin(), nachStufe.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Umbenennung> u;
    u.reserve(nachStufe.size());
    for (auto& [stufe, umbenennung] : nachStufe) u.push_back(std::move(umbenennung));
    return u;
}

// Gives every row that holds a text u.alt (exactly, letter case and blanks included) the text u.neu. All texts of a
// statement change at once, so that no row moves twice; the parts follow each other in the order given.
void klassenUmbenennen(const std::vector<Umbenennung>& u) {
    constexpr size_t kJeAnweisung = 300;  // three parameters each, well within the engine's bound
    for (size_t anfang = 0; anfang < u.size(); anfang += kJeAnweisung) {
        const size_t ende = std::min(u.size(), anfang + kJeAnweisung);
        QString wann;
        QStringList in;
        plat::Params params;
        params.reserve(3 * (ende - anfang));
        for (size_t i = anfang; i < ende; ++i) {
            wann += QStringLiteral(" WHEN ? THEN ?");
            params.push_back(plat::Value::text(u[i].alt));
            params.push_back(plat::Value::text(u[i].neu));
        }
        for (size_t i = anfang; i < ende; ++i) {
            in << QStringLiteral("?");
            params.push_back(plat::Value::text(u[i].alt));
        }
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET Klasse = CASE Klasse COLLATE BINARY") + wann +
                          QStringLiteral(" END WHERE Klasse COLLATE BINARY IN (") + in.join(QStringLiteral(", ")) +
                          QLatin1Char(')'),
                      params);
    }
}

// Gives every row without a level (active or not) the level its class text says (intern::stufeDerKlasse), and where
// it has no letter (none, or blanks only) that class's letter; a class text that says no level ("VK") is left so,
// with its row. Reads the class texts of such rows once; one statement per 150 texts, each row by the text it
// holds (exactly, letter case and blanks included).
void stufenErgaenzen() {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Klasse FROM Stammdaten WHERE Schulstufe IS NULL AND Klasse IS NOT NULL "
                                   "GROUP BY Klasse COLLATE BINARY"));
    std::vector<std::pair<QString, intern::StufeUndBuchstabe>> klassen;
    for (int r = 0; r < rs.count(); ++r) {
        const QString klasse = rs.at(r, 0).toString();
        if (const auto s = intern::stufeDerKlasse(klasse)) klassen.emplace_back(klasse, *s);
    }
    constexpr size_t kJeAnweisung = 150;  // five parameters each, well within the engine's bound
    for (size_t anfang = 0; anfang < klassen.size(); anfang += kJeAnweisung) {
        const size_t ende = std::min(klassen.size(), anfang + kJeAnweisung);
        QString stufe, buchstabe;
        QStringList in;
        plat::Params pStufe, pBuchstabe, pIn;
        for (size_t i = anfang; i < ende; ++i) {
            const auto& [klasse, s] = klassen[i];
            stufe += QStringLiteral(" WHEN ? THEN ?");
            pStufe.push_back(plat::Value::text(klasse));
            pStufe.push_back(plat::Value::integer(s.stufe));
            buchstabe += QStringLiteral(" WHEN ? THEN ?");
            pBuchstabe.push_back(plat::Value::text(klasse));
            pBuchstabe.push_back(plat::Value::text(s.buchstabe));
            in << QStringLiteral("?");
            pIn.push_back(plat::Value::text(klasse));
        }
        plat::Params params = std::move(pStufe);
        params.insert(params.end(), pBuchstabe.begin(), pBuchstabe.end());
        params.insert(params.end(), pIn.begin(), pIn.end());
        gConn.execute(
            QStringLiteral("UPDATE Stammdaten SET Schulstufe = CASE Klasse COLLATE BINARY") + stufe +
                QStringLiteral(" END, Kl_Nr = CASE WHEN COALESCE(%1, '') = '' THEN CASE Klasse COLLATE BINARY")
                    .arg(Klassenregel::SqlSchluessel(QStringLiteral("Kl_Nr"))) +
                buchstabe +
                QStringLiteral(" END ELSE Kl_Nr END WHERE Schulstufe IS NULL AND Klasse COLLATE BINARY IN (") +
                in.join(QStringLiteral(", ")) + QLatin1Char(')'),
            params);
    }
}

}  // namespace

bool Wechsel_Schuljahr_Durchfuehren() {
    const int n = gHoechsteSchulstufe;
    if (n < 1 || n > 255) return false;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        plat::Transaction tx(gConn);

        // A pupil stored without a level first gets the level its class says, so that it moves (or leaves) with
        // the others of that level.
        stufenErgaenzen();

        // The leaving pupils' notes, then the pupils (active or not).
        // One statement per table, so that the run grows linearly with the number of pupils and notes.
        gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE SCH_ID IN "
                                     "(SELECT ID FROM Stammdaten WHERE Schulstufe = ?)"),
                      {plat::Value::integer(n)});
        gConn.execute(QStringLiteral("DELETE FROM Stammdaten WHERE Schulstufe = ?"), {plat::Value::integer(n)});

        // Only the school beginners keep their new-pupil mark, which they carry into level 1.
        gConn.execute(QStringLiteral("UPDATE Stammdaten SET Neu = 0 WHERE Schulstufe > 0"));

        // Levels from the top down, so that nobody moves twice.
        for (int s = n; s >= 1; --s)
            gConn.execute(QStringLiteral("UPDATE Stammdaten SET Schulstufe = ? WHERE Schulstufe = ?"),
                          {plat::Value::integer(s), plat::Value::integer(s - 1)});

        // Class names: every stored spelling of a class that moves, in one statement (a school's few hundred
        // spellings at most; more go in parts, from the highest level down), each row by the text it held before.
        klassenUmbenennen(umbenennungen(n));

        tx.commit();
    } catch (const std::exception& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(kFehlerAendern, e, plat::mb::OKOnly);
        return false;
    }
    mdlAllgemein::Datenbank_Schliessen();
    plat::MsgBox(kErfolgWechsel);
    return true;
}

std::optional<int> Schulstufe_Aus_Eingabe(const QString& eingabe) {
    const double v = plat::roundHalfEven(plat::Val(eingabe));
    if (!std::isfinite(v) || v < 0 || v > 255) return std::nullopt;
    return static_cast<int>(v);
}

void Wechsel_Schuljahr_Abfragen() {
    const std::optional<QString> eingabe = plat::InputBox(
        QStringLiteral("Geben Sie die höchste Schulstufe ein. Die Schüler dieser Schulstufe scheiden mit dem "
                       "Wechsel Schuljahr aus!"),
        QString(), QString());
    const std::optional<int> stufe = Schulstufe_Aus_Eingabe(eingabe.value_or(QString()));
    if (!stufe) {
        plat::MsgBox(QStringLiteral("Ungültige Eingabe! Die höchste Schulstufe muss eine Zahl von 1 bis 255 sein."),
                     plat::mb::Exclamation);
        return;
    }
    gHoechsteSchulstufe = *stufe;
    if (gHoechsteSchulstufe == 0) return;

    gMsgStil = QStringLiteral("20");
    gMsgTitel = QStringLiteral("Wechsel Schuljahr");
    gMsgText = QStringLiteral("Wechsel Schuljahr wirklich durchführen? Es werden alle Schüler/Schülerinnen der ") +
               QString::number(gHoechsteSchulstufe) +
               QStringLiteral(
                   ". Klasse gelöscht. Bei allen anderen Schüler/Schülerinnen wird die Schulstufe um 1 "
                   "erhöht. Die Änderung kann nicht mehr rückgängi gemacht werden!");
    mdlAllgemein::Meldung_Anzeigen();
    if (gMsgAntwort == plat::mb::No) return;
    Wechsel_Schuljahr_Durchfuehren();
}

}  // namespace mdlSchuelerDaten
