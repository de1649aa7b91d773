// The pupils of the import that are there already: the register the question before "JA" counts, and the rows of
// the sheet whose names the register or an earlier row holds, named to the office before anything is written.
#include "import/mdlExcelImport.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace mdlExcelImport {

namespace {

// The list positions of the surname and the first name.
int nachnameListe() { return Position(0); }
int vornameListe() { return Position(1); }
int geburtsdatumListe() { return Position(2); }

const QString& zelle(const ExcelZeile& z, int position) { return z.zellen[static_cast<size_t>(position)]; }

// "Adler, Anna, geb. 01.02.2015" as the row holds it; the parts it lacks left out.
QString zeilenName(const ExcelZeile& z) {
    QStringList teile;
    for (int p : {nachnameListe(), vornameListe()})
        if (!zelle(z, p).isEmpty()) teile << zelle(z, p);
    if (!zelle(z, geburtsdatumListe()).isEmpty()) teile << QStringLiteral("geb. ") + zelle(z, geburtsdatumListe());
    return teile.join(QStringLiteral(", "));
}

// Whether two dates of birth as the sheet and the register write them are the same day: as dates where both are
// one ("9.9.2016" and "09.09.2016"), otherwise as texts, blanks trimmed.
bool gleichesDatum(const QString& a, const QString& b) {
    const std::optional<QDate> da = plat::parseDate(a);
    const std::optional<QDate> db = plat::parseDate(b);
    if (da && db) return *da == *db;
    return a.trimmed() == b.trimmed();
}

// A date of birth is shown beside the row's only where the row gives none or another one.
bool datumZeigen(const QString& datum, const QString& zeilenGeburtsdatum) {
    return !datum.isEmpty() && (zeilenGeburtsdatum.isEmpty() || !gleichesDatum(datum, zeilenGeburtsdatum));
}

// Of the register's pupils of a row's names, those with its date of birth; where none has it, all of them.
std::vector<mdlSchuelerDaten::Namensgleicher> desDatums(const std::vector<mdlSchuelerDaten::Namensgleicher>& alle,
                                                        const QString& zeilenGeburtsdatum) {
    if (zeilenGeburtsdatum.isEmpty()) return alle;
    std::vector<mdlSchuelerDaten::Namensgleicher> gleich;
    for (const mdlSchuelerDaten::Namensgleicher& s : alle)
        if (gleichesDatum(s.geburtsdatum, zeilenGeburtsdatum)) gleich.push_back(s);
    return gleich.empty() ? alle : gleich;
}

// "vorhanden (deaktiviert): Klasse 2a, geb. 01.02.2015", what the register shows of the one pupil a row is.
QString einerText(const mdlSchuelerDaten::Namensgleicher& s, const QString& zeilenGeburtsdatum) {
    QStringList teile;
    if (!s.klasse.isEmpty()) teile << QStringLiteral("Klasse ") + s.klasse;
    if (datumZeigen(s.geburtsdatum, zeilenGeburtsdatum)) teile << QStringLiteral("geb. ") + s.geburtsdatum;
    QString text = s.aktiv ? QStringLiteral("vorhanden") : QStringLiteral("vorhanden (deaktiviert)");
    if (!teile.isEmpty()) text += QStringLiteral(": ") + teile.join(QStringLiteral(", "));
    return text;
}

// "2 gleichen Namens vorhanden: Klasse 3a, geb. 07.08.2014; Klasse 1c, geb. 09.09.2016 (deaktiviert)", the first
// few of several pupils, then how many more.
QString mehrereText(const std::vector<mdlSchuelerDaten::Namensgleicher>& alle, const QString& zeilenGeburtsdatum) {
    const size_t n = alle.size();
    const size_t genannt = n <= kGenannteGleichnamige + 1 ? n : kGenannteGleichnamige;
    QStringList schueler;
    for (size_t i = 0; i < genannt; ++i) {
        const mdlSchuelerDaten::Namensgleicher& s = alle[i];
        QString text = s.klasse.isEmpty() ? QStringLiteral("ohne Klasse") : QStringLiteral("Klasse ") + s.klasse;
        if (datumZeigen(s.geburtsdatum, zeilenGeburtsdatum)) text += QStringLiteral(", geb. ") + s.geburtsdatum;
        if (!s.aktiv) text += QStringLiteral(" (deaktiviert)");
        schueler << text;
    }
    QString text = QStringLiteral("%1 gleichen Namens vorhanden: ").arg(n) + schueler.join(QStringLiteral("; "));
    if (genannt < n) text += QStringLiteral(" … und %1 weitere gleichen Namens").arg(n - genannt);
    return text;
}

}  // namespace

Bestand Bestand_Lesen(plat::Connection& db) {
    const plat::Recordset rs = db.query(QStringLiteral(
        "SELECT COUNT(*), COALESCE(SUM(COALESCE(aktiv, 0) = 0), 0),"
        " COALESCE(SUM(COALESCE(aktiv, 0) <> 0 AND Schulstufe = 0), 0), COALESCE(MAX(ID), 0) FROM Stammdaten"));
    return {static_cast<int>(rs.at(0, 0).toLong()), static_cast<int>(rs.at(0, 1).toLong()),
            static_cast<int>(rs.at(0, 2).toLong()), static_cast<qint64>(rs.at(0, 3).toLong())};
}

QString Bestand_Satz(const Bestand& b) {
    if (b.anzahl == 0) return QString();
    QStringList davon;
    if (b.deaktiviert > 0) davon << QStringLiteral("deaktiviert: %1").arg(b.deaktiviert);
    if (b.schulanfaenger > 0) davon << QStringLiteral("Schulanfänger: %1").arg(b.schulanfaenger);
    QString satz =
        QStringLiteral("Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: %1").arg(b.anzahl);
    if (!davon.isEmpty()) satz += QStringLiteral(" (davon ") + davon.join(QStringLiteral(", ")) + QLatin1Char(')');
    return satz + QLatin1Char('.');
}

namespace {

// Two namesakes may be one child unless both dates of birth are dates and differ (a text that is no date, as
// plat::parseDate reads it, counts as none).
bool vielleichtGleich(const std::optional<QDate>& a, const std::optional<QDate>& b) { return !a || !b || *a == *b; }

// The rows of one name looked at so far (k, in the rows looked at): all of them, the first of each date of birth and
// the first without one.
struct Namensgruppe {
    std::vector<size_t> zeilen;
    QHash<QDate, size_t> nachDatum;
    std::optional<size_t> ohneDatum;

    // The earlier row that may be the pupil of a row of this date: the first of the date, else the first without
    // one; for a row without a date the first of all.
    std::optional<size_t> vielleichtGleich(const std::optional<QDate>& datum) const {
        if (zeilen.empty()) return std::nullopt;
        if (!datum) return zeilen.front();
        if (const auto it = nachDatum.constFind(*datum); it != nachDatum.cend()) return *it;
        return ohneDatum;
    }
    void hinzu(size_t k, const std::optional<QDate>& datum) {
        zeilen.push_back(k);
        if (!datum && !ohneDatum) ohneDatum = k;
        if (datum && !nachDatum.contains(*datum)) nachDatum.insert(*datum, k);
    }
};

}  // namespace

std::vector<DoppelteZeile> Doppelte_Suchen(plat::Connection& db, const std::vector<ExcelZeile>& zeilen,
                                           bool mitBestand) {
    // Rows not read whole make no pupil: they are neither named nor an earlier row of another.
    std::vector<size_t> positionen;
    std::vector<mdlSchuelerDaten::Schuelername> namen;
    for (size_t p = 0; p < zeilen.size(); ++p) {
        if (!zeilen[p].gelesen) continue;
        positionen.push_back(p);
        namen.push_back({zelle(zeilen[p], nachnameListe()), zelle(zeilen[p], vornameListe())});
    }
    const mdlSchuelerDaten::Namensgleichheit g = mdlSchuelerDaten::Namensgleichheit_Pruefen(db, namen);
    // Per first row of a name: the rows of that name so far.
    std::vector<Namensgruppe> gruppen(positionen.size());
    const std::vector<mdlSchuelerDaten::Namensgleicher> keine;
    std::vector<DoppelteZeile> doppelte;
    for (size_t k = 0; k < positionen.size(); ++k) {
        DoppelteZeile d;
        d.position = positionen[k];
        d.zeile = zeilen[d.position].zeile;
        const QString& text = zelle(zeilen[d.position], geburtsdatumListe());
        const std::optional<QDate> datum = plat::parseDate(text);
        const auto& bestand = mitBestand ? g.gleichnamige[k] : keine;
        Namensgruppe& gruppe = gruppen[g.frueher[k] < 0 ? k : static_cast<size_t>(g.frueher[k])];
        bool genannt = true;
        const auto setzeFruehere = [&](size_t j) {
            d.fruehere = positionen[j];
            d.fruehereZeile = zeilen[d.fruehere].zeile;
        };
        if (std::any_of(bestand.begin(), bestand.end(), [&](const mdlSchuelerDaten::Namensgleicher& s) {
                return vielleichtGleich(plat::parseDate(s.geburtsdatum), datum);
            })) {
            d.art = Gleichnamig::ImBestand;
            d.imBestand = desDatums(bestand, text);
        } else if (const std::optional<size_t> j = gruppe.vielleichtGleich(datum)) {
            d.art = Gleichnamig::Wiederholt;
            setzeFruehere(*j);
        } else if (!bestand.empty() || !gruppe.zeilen.empty()) {
            d.art = Gleichnamig::AndererSchueler;
            d.imBestand = bestand;
            if (bestand.empty()) setzeFruehere(gruppe.zeilen.front());
        } else {
            genannt = false;  // the first of its names
        }
        gruppe.hinzu(k, datum);
        if (genannt) doppelte.push_back(std::move(d));
    }
    return doppelte;
}

namespace {

// "\r\nZeile 6: Kurz, Karl, geb. 02.02.2017 – " and what the register or an earlier row holds of its names.
QString doppelteZeileText(const DoppelteZeile& d, const std::vector<ExcelZeile>& zeilen) {
    QString text = QStringLiteral("\r\nZeile %1: %2 – ").arg(d.zeile).arg(zeilenName(zeilen[d.position]));
    const QString& datum = zelle(zeilen[d.position], geburtsdatumListe());
    if (d.imBestand.size() == 1) return text + einerText(d.imBestand.front(), datum);
    if (!d.imBestand.empty()) return text + mehrereText(d.imBestand, datum);
    text += (d.art == Gleichnamig::AndererSchueler ? QStringLiteral("Name wie Zeile %1 der Excel-Tabelle")
                                                   : QStringLiteral("wie Zeile %1 der Excel-Tabelle"))
                .arg(d.fruehereZeile);
    const QString& frueher = zelle(zeilen[d.fruehere], geburtsdatumListe());
    if (datumZeigen(frueher, datum)) text += QStringLiteral(" (geb. %1)").arg(frueher);
    return text;
}

// The lines of the rows, at most kGenannteDoppelte, then how many more.
QString doppelteZeilenText(const std::vector<const DoppelteZeile*>& benannt, const std::vector<ExcelZeile>& zeilen) {
    QString text;
    for (size_t i = 0; i < benannt.size() && i < static_cast<size_t>(kGenannteDoppelte); ++i)
        text += doppelteZeileText(*benannt[i], zeilen);
    if (benannt.size() > static_cast<size_t>(kGenannteDoppelte))
        text += QStringLiteral("\r\n… und %1 weitere").arg(benannt.size() - kGenannteDoppelte);
    return text;
}

// Whether some row named may be the pupil of a namesake: only then is there a row to leave out.
bool mitGleichen(const std::vector<DoppelteZeile>& doppelte) {
    return std::any_of(doppelte.begin(), doppelte.end(),
                       [](const DoppelteZeile& d) { return d.art != Gleichnamig::AndererSchueler; });
}

}  // namespace

int Doppelte_Frage_Stil(const std::vector<DoppelteZeile>& doppelte) {
    return mitGleichen(doppelte) ? plat::mb::YesNoCancel + plat::mb::Question + plat::mb::DefaultButton2
                                 : plat::mb::OKCancel + plat::mb::Question;
}

QString Doppelte_Frage(const std::vector<DoppelteZeile>& doppelte, const std::vector<ExcelZeile>& zeilen) {
    qsizetype gelesen = 0;
    for (const ExcelZeile& z : zeilen) gelesen += z.gelesen ? 1 : 0;
    std::vector<const DoppelteZeile*> gleiche, andere;
    for (const DoppelteZeile& d : doppelte) (d.art == Gleichnamig::AndererSchueler ? andere : gleiche).push_back(&d);
    const qsizetype n = static_cast<qsizetype>(gleiche.size());
    const qsizetype a = static_cast<qsizetype>(andere.size());
    QString text;
    if (n > 0) {
        text = n == 1 ? QStringLiteral(
                            "Eine Zeile der Excel-Tabelle enthält einen Schüler / eine Schülerin, den/die "
                            "es bereits gibt (gleicher Nachname und Vorname):")
                      : QStringLiteral(
                            "%1 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits "
                            "gibt (gleicher Nachname und Vorname):")
                            .arg(n);
        text += doppelteZeilenText(gleiche, zeilen);
        text += n == 1 ? QStringLiteral(
                             "\r\n\r\nSoll diese Zeile trotzdem übernommen werden? Der Schüler / die Schülerin steht "
                             "dann doppelt in der Datenbank.")
                       : QStringLiteral(
                             "\r\n\r\nSollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen "
                             "stehen dann doppelt in der Datenbank.");
    }
    if (a > 0) {
        if (n > 0) text += QStringLiteral("\r\n\r\n");
        text += a == 1 ? QStringLiteral(
                             "Eine Zeile der Excel-Tabelle enthält einen anderen Schüler / eine andere Schülerin "
                             "gleichen Namens (anderes Geburtsdatum):")
                       : QStringLiteral(
                             "%1 Zeilen der Excel-Tabelle enthalten andere Schüler/Schülerinnen gleichen Namens "
                             "(anderes Geburtsdatum):")
                             .arg(a);
        text += doppelteZeilenText(andere, zeilen);
        if (n > 0)
            text += a == 1 ? QStringLiteral("\r\n\r\nDiese Zeile wird auch bei „Nein“ übernommen.")
                           : QStringLiteral("\r\n\r\nDiese Zeilen werden auch bei „Nein“ übernommen.");
    }
    if (n == 0)
        return text +
               (gelesen == 1 ? QStringLiteral("\r\n\r\nOK: die Zeile übernehmen")
                             : QStringLiteral("\r\n\r\nOK: alle Zeilen übernehmen")) +
               QStringLiteral("\r\nAbbrechen: nichts übernehmen");
    const qsizetype uebrig = gelesen - n;
    text += uebrig == 0 && n == 1 ? QStringLiteral("\r\n\r\nJa: die Zeile übernehmen")
                                  : QStringLiteral("\r\n\r\nJa: alle Zeilen übernehmen");
    text += QStringLiteral("\r\nNein: %1 auslassen")
                .arg(n == 1 ? QStringLiteral("diese Zeile") : QStringLiteral("diese %1 Zeilen").arg(n));
    if (uebrig == 1) text += QStringLiteral(", die übrige Zeile übernehmen");
    if (uebrig > 1) text += QStringLiteral(", die übrigen %1 übernehmen").arg(uebrig);
    text += QStringLiteral("\r\nAbbrechen: nichts übernehmen");
    return text;
}

}  // namespace mdlExcelImport
