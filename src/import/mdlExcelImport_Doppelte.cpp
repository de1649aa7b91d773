// The pupils of the import that are there already: the register the question before "JA" counts, and the rows of
// the sheet whose names the register or another row holds, named to the office before anything is written.
#include "import/mdlExcelImport.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace mdlExcelImport {

namespace {

// The list positions of the surname and the first name.
int nachnameListe() { return Position(0); }
int vornameListe() { return Position(1); }
int geburtsdatumListe() { return Position(2); }

const QString& zelle(const ExcelZeile& z, int position) { return z.zellen[static_cast<size_t>(position)]; }

// A date of birth as the question shows it: as it is stored, TT.MM.JJJJ where it is a date ("2014-02-28" and
// "02.01.2016 08:30:00" as "28.02.2014" and "02.01.2016"), any other text as written.
QString datumText(const QString& datum) { return Gekuerzt(mdlSchuelerDaten::Geburtsdatum_Text(datum)); }

// Whether two dates of birth as the sheet and the register write them are the same day: as dates where both are
// one ("9.9.2016", "2016-09-09" and "09.09.2016"), otherwise as texts, blanks trimmed.
bool gleichesDatum(const QString& a, const QString& b) {
    const std::optional<QDate> da = mdlSchuelerDaten::Geburtsdatum_Lesen(a);
    const std::optional<QDate> db = mdlSchuelerDaten::Geburtsdatum_Lesen(b);
    if (da && db) return *da == *db;
    return a.trimmed() == b.trimmed();
}

// A date of birth is shown beside the row's only where the row gives none or another one.
bool datumZeigen(const QString& datum, const QString& zeilenGeburtsdatum) {
    return !datum.isEmpty() && (zeilenGeburtsdatum.isEmpty() || !gleichesDatum(datum, zeilenGeburtsdatum));
}

// What the question says of the date of birth of a pupil of the register beside a row's: "geb. 01.02.2015" where the
// row gives none or another one, "ohne Geburtsdatum" where the pupil has none and the row has one; else nothing.
QString bestandsDatum(const QString& datum, const QString& zeilenGeburtsdatum) {
    if (datum.isEmpty()) return zeilenGeburtsdatum.isEmpty() ? QString() : QStringLiteral("ohne Geburtsdatum");
    return datumZeigen(datum, zeilenGeburtsdatum) ? QStringLiteral("geb. ") + datumText(datum) : QString();
}

// "vorhanden (deaktiviert): Klasse 2a, geb. 01.02.2015", what the register shows of the one pupil a row is.
QString einerText(const mdlSchuelerDaten::Namensgleicher& s, const QString& zeilenGeburtsdatum) {
    QStringList teile;
    if (!s.klasse.isEmpty()) teile << QStringLiteral("Klasse ") + Gekuerzt(s.klasse);
    if (const QString datum = bestandsDatum(s.geburtsdatum, zeilenGeburtsdatum); !datum.isEmpty()) teile << datum;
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
        QString text =
            s.klasse.isEmpty() ? QStringLiteral("ohne Klasse") : QStringLiteral("Klasse ") + Gekuerzt(s.klasse);
        if (const QString datum = bestandsDatum(s.geburtsdatum, zeilenGeburtsdatum); !datum.isEmpty())
            text += QStringLiteral(", ") + datum;
        if (!s.aktiv) text += QStringLiteral(" (deaktiviert)");
        schueler << text;
    }
    QString text = QStringLiteral("%1 gleichen Namens vorhanden: ").arg(n) + schueler.join(QStringLiteral("; "));
    if (genannt < n) text += QStringLiteral(" … und %1 weitere gleichen Namens").arg(n - genannt);
    return text;
}

}  // namespace

QString Zeile_Benennen(const ExcelZeile& z) {
    QStringList teile;
    for (int p : {nachnameListe(), vornameListe()})
        if (const QString name = plat::trimmedToWhatShows(zelle(z, p)); !name.isEmpty()) teile << Gekuerzt(name);
    if (!zelle(z, geburtsdatumListe()).isEmpty())
        teile << QStringLiteral("geb. ") + datumText(zelle(z, geburtsdatumListe()));
    return teile.join(QStringLiteral(", "));
}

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

using Gleichnamige = std::vector<mdlSchuelerDaten::Namensgleicher>;

// The pupils of one name in the register, read once: their dates of birth (no value where it is missing or no date),
// and those without one.
struct Bestandsdaten {
    std::vector<std::optional<QDate>> daten;
    Gleichnamige ohneDatum;
};
Bestandsdaten bestandsdatenVon(const Gleichnamige& bestand) {
    Bestandsdaten b;
    for (const mdlSchuelerDaten::Namensgleicher& s : bestand) {
        b.daten.push_back(mdlSchuelerDaten::Geburtsdatum_Lesen(s.geburtsdatum));
        if (!b.daten.back()) b.ohneDatum.push_back(s);
    }
    return b;
}

// The rows of one name (k, in the rows looked at): the register's pupils without a date of birth and the dates they
// are taken as, one date each, and the first row taken as one of them; the rows taken so far, the first of each date
// of birth and the first without one; and the first row of the name with a date that is taken, wherever it stands in
// the sheet.
struct Namensgruppe {
    std::optional<Bestandsdaten> bestand;  // read at the name's first row
    QSet<QDate> fuerOhneDatum;
    std::optional<size_t> ersteFuerOhneDatum;
    QHash<QDate, size_t> nachDatum;
    std::optional<size_t> ersteMitDatum;  // the first earlier row with a date taken
    std::optional<size_t> ohneDatum;
    std::optional<size_t> mitDatumImBlatt;  // the first row of the sheet with a date taken
};

// Whether the register may hold the pupil of row k of date datum, and of which pupils it may be (in gleich): a row
// without a date may be any of them; a row with one the pupils of its date, else a pupil without a date of birth that
// is not yet taken as a row of another date (the first row of a date takes one).
bool imBestandPruefen(size_t k, const std::optional<QDate>& datum, const Gleichnamige& bestand, Namensgruppe& gruppe,
                      Gleichnamige& gleich) {
    if (bestand.empty()) return false;
    if (!datum) {
        gleich = bestand;
        return true;
    }
    if (!gruppe.bestand) gruppe.bestand = bestandsdatenVon(bestand);
    const Bestandsdaten& b = *gruppe.bestand;
    for (size_t i = 0; i < bestand.size(); ++i)
        if (b.daten[i] && mdlSchuelerDaten::Vielleicht_Dasselbe_Kind(b.daten[i], datum)) gleich.push_back(bestand[i]);
    if (!gleich.empty()) return true;
    if (!gruppe.fuerOhneDatum.contains(*datum)) {
        if (gruppe.fuerOhneDatum.size() >= static_cast<qsizetype>(b.ohneDatum.size())) return false;
        gruppe.fuerOhneDatum.insert(*datum);
        if (!gruppe.ersteFuerOhneDatum) gruppe.ersteFuerOhneDatum = k;
    }
    gleich = b.ohneDatum;
    return true;
}

}  // namespace

std::vector<DoppelteZeile> Doppelte_Suchen(plat::Connection& db, const std::vector<ExcelZeile>& zeilen,
                                           bool mitBestand) {
    // Rows not read whole make no pupil: they are neither named nor another row's namesake.
    std::vector<size_t> positionen;
    std::vector<mdlSchuelerDaten::Schuelername> namen;
    for (size_t p = 0; p < zeilen.size(); ++p) {
        if (!zeilen[p].gelesen) continue;
        positionen.push_back(p);
        namen.push_back({zelle(zeilen[p], nachnameListe()), zelle(zeilen[p], vornameListe())});
    }
    const mdlSchuelerDaten::Namensgleichheit g = mdlSchuelerDaten::Namensgleichheit_Pruefen(db, namen);
    const Gleichnamige keine;
    const auto bestandVon = [&](size_t k) -> const Gleichnamige& { return mitBestand ? g.gleichnamige[k] : keine; };
    // Per row: its date of birth, whether the register may hold its pupil and which of the register it may be, and
    // its name's group (kept at the name's first row). The sheet's order decides which row a pupil of the register
    // without a date of birth is taken as.
    const size_t n = positionen.size();
    std::vector<std::optional<QDate>> daten(n);
    std::vector<bool> imBestand(n, false);
    std::vector<Gleichnamige> gleich(n);
    std::vector<Namensgruppe> gruppen(n);
    const auto gruppeVon = [&](size_t k) -> Namensgruppe& {
        return gruppen[g.frueher[k] < 0 ? k : static_cast<size_t>(g.frueher[k])];
    };
    for (size_t k = 0; k < n; ++k) {
        daten[k] = mdlSchuelerDaten::Geburtsdatum_Lesen(zelle(zeilen[positionen[k]], geburtsdatumListe()));
        Namensgruppe& gruppe = gruppeVon(k);
        imBestand[k] = imBestandPruefen(k, daten[k], bestandVon(k), gruppe, gleich[k]);
        // A row with a date that the register does not hold is the first of its date or repeats that one: the first
        // of them is taken.
        if (!imBestand[k] && daten[k] && !gruppe.mitDatumImBlatt) gruppe.mitDatumImBlatt = k;
    }

    std::vector<DoppelteZeile> doppelte;
    for (size_t k = 0; k < n; ++k) {
        DoppelteZeile d;
        d.position = positionen[k];
        d.zeile = zeilen[d.position].zeile;
        const auto& bestand = bestandVon(k);
        Namensgruppe& gruppe = gruppeVon(k);
        const auto setzeBezug = [&](size_t j) {
            d.bezug = positionen[j];
            d.bezugsZeile = zeilen[d.bezug].zeile;
        };
        bool genannt = true;
        if (imBestand[k]) {
            d.art = Gleichnamig::ImBestand;
            d.imBestand = std::move(gleich[k]);
        } else if (!daten[k]) {
            // The register holds none of its names. It may be the child of a row of its name with a date, else it
            // repeats the first row without one.
            if (const std::optional<size_t> j = gruppe.mitDatumImBlatt ? gruppe.mitDatumImBlatt : gruppe.ohneDatum) {
                d.art = Gleichnamig::Wiederholt;
                setzeBezug(*j);
            } else {
                gruppe.ohneDatum = k;
                genannt = false;  // taken, the first of its names
            }
        } else if (const auto it = gruppe.nachDatum.constFind(*daten[k]); it != gruppe.nachDatum.cend()) {
            d.art = Gleichnamig::Wiederholt;
            setzeBezug(*it);
        } else {
            gruppe.nachDatum.insert(*daten[k], k);
            if (!bestand.empty() || gruppe.ersteMitDatum) {
                // Every pupil of the register with a date of birth has another one; each without one is taken as an
                // earlier row of another date, the first of which the question names.
                d.art = Gleichnamig::AndererSchueler;
                for (const mdlSchuelerDaten::Namensgleicher& s : bestand)
                    if (mdlSchuelerDaten::Geburtsdatum_Lesen(s.geburtsdatum)) d.imBestand.push_back(s);
                if (gruppe.ersteFuerOhneDatum)
                    setzeBezug(*gruppe.ersteFuerOhneDatum);
                else if (bestand.empty())
                    setzeBezug(*gruppe.ersteMitDatum);
            } else {
                genannt = false;  // taken; a row without a date left out for it may be the same child
            }
            if (!gruppe.ersteMitDatum) gruppe.ersteMitDatum = k;
        }
        if (genannt) doppelte.push_back(std::move(d));
    }
    return doppelte;
}

namespace {

// "Zeile 6: Kurz, Karl, geb. 02.02.2017 – " and what the register and another row hold of its names, each
// date of birth as it is stored.
QString doppelteZeileText(const DoppelteZeile& d, const std::vector<ExcelZeile>& zeilen) {
    const QString& datum = zelle(zeilen[d.position], geburtsdatumListe());
    QStringList teile;
    if (d.imBestand.size() == 1) teile << einerText(d.imBestand.front(), datum);
    if (d.imBestand.size() > 1) teile << mehrereText(d.imBestand, datum);
    if (d.bezugsZeile > 0) {
        QString bezug = (d.art == Gleichnamig::AndererSchueler ? QStringLiteral("Name wie Zeile %1 der Excel-Tabelle")
                                                               : QStringLiteral("wie Zeile %1 der Excel-Tabelle"))
                            .arg(d.bezugsZeile);
        const QString& bezugsDatum = zelle(zeilen[d.bezug], geburtsdatumListe());
        if (datumZeigen(bezugsDatum, datum)) bezug += QStringLiteral(" (geb. %1)").arg(datumText(bezugsDatum));
        teile << bezug;
    }
    return QStringLiteral("Zeile %1: %2 – ").arg(d.zeile).arg(Zeile_Benennen(zeilen[d.position])) +
           teile.join(QStringLiteral("; "));
}

// The lines of the rows, at most hoechstens, then how many more.
QString doppelteZeilenText(const std::vector<const DoppelteZeile*>& benannt, const std::vector<ExcelZeile>& zeilen,
                           size_t hoechstens) {
    return Aufzaehlung(
        benannt.size(), hoechstens, [&](size_t i) { return doppelteZeileText(*benannt[i], zeilen); }, QString());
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

namespace {

// The question with at most hoechstens rows named in each section.
QString frageText(const std::vector<const DoppelteZeile*>& gleiche, const std::vector<const DoppelteZeile*>& andere,
                  const std::vector<ExcelZeile>& zeilen, size_t hoechstens) {
    qsizetype gelesen = 0;
    for (const ExcelZeile& z : zeilen) gelesen += z.gelesen ? 1 : 0;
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
        text += doppelteZeilenText(gleiche, zeilen, hoechstens);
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
        text += doppelteZeilenText(andere, zeilen, hoechstens);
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

}  // namespace

QString Doppelte_Frage(const std::vector<DoppelteZeile>& doppelte, const std::vector<ExcelZeile>& zeilen) {
    std::vector<const DoppelteZeile*> gleiche, andere;
    for (const DoppelteZeile& d : doppelte) (d.art == Gleichnamig::AndererSchueler ? andere : gleiche).push_back(&d);
    const size_t meiste = std::max(gleiche.size(), andere.size());
    // The box, its explaining lines and its buttons on the screen whole: fewer rows per section, the fewest one.
    return Meldung_Einpassen([&](size_t n) { return frageText(gleiche, andere, zeilen, n); },
                             std::min(meiste, static_cast<size_t>(kGenannteDoppelte)), Doppelte_Frage_Stil(doppelte),
                             kImportTitel);
}

}  // namespace mdlExcelImport
