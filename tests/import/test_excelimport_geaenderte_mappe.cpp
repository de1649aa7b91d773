// A workbook changed on disk after its lists were chosen: the import never guesses a column. A list keeps its column
// only by a title that one column alone carries, before and now, wherever that column stands; a list on an untitled
// column or a repeated title, and one whose title is gone or repeated now, is set back and named with why, whatever
// the rows and cells hold. A file saved again with the same cells keeps every list. O K takes nothing the first time
// and says so; once the office has chosen anew, the next takes every field from its own column. Real .xls workbooks,
// the real import window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLayout>
#include <QMessageBox>
#include <QSpinBox>
#include <algorithm>
#include <memory>

using exceltest::ExcelImport;
using exceltest::kFuenfKinder;
using exceltest::Kind;
using exceltest::t;
using exceltest::Zeile;
using exceltest::Zelle;
using mdlExcelImport::kAuswaehlen;

namespace {

// The columns of a workbook, a letter each: N "Nachname", V "Vorname", K "Klasse", O "Ort" (the first contact's
// town), M untitled (the mobile), P "Ort" (the second contact's town), D untitled (the work number); S "Klassenstufe"
// (the class under another title), X "Vorname" (the first contact's first name, which the import does not take).
// kSpalten is the workbook as chosen: the mobile and the work number are offered as "F5" and "F7", the second "Ort"
// as "Ort (6)".
const char* const kSpalten = "NVKOMPD";

Zelle kopfzelle(char spalte) {
    switch (spalte) {
    case 'N': return t("Nachname");
    case 'V':
    case 'X': return t("Vorname");
    case 'K': return t("Klasse");
    case 'S': return t("Klassenstufe");
    case 'O':
    case 'P': return t("Ort");
    default: return Zelle{};
    }
}

// The cell of column spalte in the row of pupil k.
QString zelle(char spalte, const Kind& k) {
    switch (spalte) {
    case 'N': return t(k.nachname);
    case 'V': return t(k.vorname);
    case 'K':
    case 'S': return t(k.klasse);
    case 'O': return t(k.ort1);
    case 'M': return t(k.mobil);
    case 'P': return t(k.ort2);
    case 'D': return t(k.dienst);
    case 'X': return QStringLiteral("Mutter von ") + t(k.vorname);
    default: return QString();
    }
}

// The workbook of the columns spalten: the header, then a row per pupil.
std::vector<Zeile> mappe(const std::vector<Kind>& kinder, const char* spalten = kSpalten) {
    std::vector<Zeile> zeilen(1);
    for (const char* c = spalten; *c; ++c) zeilen[0].push_back(kopfzelle(*c));
    for (const Kind& k : kinder) {
        Zeile z;
        for (const char* c = spalten; *c; ++c) z.push_back(zelle(*c, k));
        zeilen.push_back(z);
    }
    return zeilen;
}

// The lists the office maps (in the order in which a message names them), the entries it chooses at first, the
// lists as a message names them, and the column of each list's own field.
const int kListen[] = {0, 1, 3, 104, 106, 107, 204};
const QStringList kGewaehlt = {"Nachname", "Vorname", "Klasse", "Ort", "F5", "F7", "Ort (6)"};
const QStringList kListennamen = {
    "SCHÜLER/IN, SCH-Nachname", "SCHÜLER/IN, SCH-Vorname",    "SCHÜLER/IN, Klasse", "KONTAKT 1, Ort",
    "KONTAKT 1, Mobil",         "KONTAKT 1, Telefon dienst.", "KONTAKT 2, Ort"};
const char kEigeneSpalte[] = "NVKOMDP";

const QString kGeaendert = QStringLiteral(
    "Die Excel-Datei 'liste.xls' wurde geändert, seit ihre Spalten angezeigt wurden. Es wurde nichts übernommen. Das "
    "Fenster zeigt die Datei jetzt so, wie sie ist.");
const QString kErneut = QStringLiteral("\r\n\r\nBitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.");

// The sentences before the lists set back, by why: an untitled column, a title another column carried, a title
// several columns carry now, a title the header no longer holds; one list, several lists.
struct Satz {
    const char* eine;
    const char* mehrere;
};
const Satz kOhneTitel = {
    "Diese Liste nannte eine Spalte ohne Spaltennamen. Eine solche Spalte kann das Programm nach einer Änderung der "
    "Datei nicht sicher wiedererkennen; die Liste steht wieder auf „Auswählen“:",
    "Diese Listen nannten Spalten ohne Spaltennamen. Eine solche Spalte kann das Programm nach einer Änderung der "
    "Datei nicht sicher wiedererkennen; die Listen stehen wieder auf „Auswählen“:"};
const Satz kTitelMehrfach = {
    "Diese Liste nannte eine Spalte, deren Spaltennamen auch eine andere Spalte trug. Eine solche Spalte kann das "
    "Programm nach einer Änderung der Datei nicht sicher wiedererkennen; die Liste steht wieder auf „Auswählen“:",
    "Diese Listen nannten Spalten, deren Spaltennamen jeweils auch eine andere Spalte trug. Eine solche Spalte kann "
    "das Programm nach einer Änderung der Datei nicht sicher wiedererkennen; die Listen stehen wieder auf "
    "„Auswählen“:"};
const Satz kJetztMehrfach = {
    "Den Spaltennamen dieser Liste tragen in der geänderten Datei mehrere Spalten. Welche davon die bisherige ist, "
    "kann das Programm nicht sicher erkennen; die Liste steht wieder auf „Auswählen“:",
    "Die Spaltennamen dieser Listen tragen in der geänderten Datei jeweils mehrere Spalten. Welche davon die "
    "bisherige ist, kann das Programm nicht sicher erkennen; die Listen stehen wieder auf „Auswählen“:"};
const Satz kTitelFehlt = {
    "Den Spaltennamen dieser Liste gibt es in der Kopfzeile der geänderten Datei nicht mehr; die Liste steht wieder "
    "auf „Auswählen“:",
    "Die Spaltennamen dieser Listen gibt es in der Kopfzeile der geänderten Datei nicht mehr; die Listen stehen "
    "wieder auf „Auswählen“:"};

qsizetype stelle(int liste) { return std::find(std::begin(kListen), std::end(kListen), liste) - std::begin(kListen); }

// The lists set back for one reason, as the message names them after its sentence.
struct Gruppe {
    Satz satz;
    std::vector<int> listen;
};
QString gruppenText(const std::vector<Gruppe>& gruppen) {
    QString text;
    for (const Gruppe& g : gruppen) {
        text += QStringLiteral("\r\n\r\n") + t(g.listen.size() == 1 ? g.satz.eine : g.satz.mehrere);
        for (const int liste : g.listen)
            text += QStringLiteral("\r\n- %1: „%2“").arg(kListennamen.at(stelle(liste)), kGewaehlt.at(stelle(liste)));
    }
    return text;
}

// Most contacts in one town: both towns "Dresden", Dorn's first contact in Pirna, Engel's second in Riesa.
std::vector<Kind> einOrt() {
    std::vector<Kind> k = kFuenfKinder;
    for (Kind& kind : k) kind.ort1 = kind.ort2 = "Dresden";
    k[3].ort1 = "Pirna";
    k[4].ort2 = "Riesa";
    return k;
}

// A change on disk after the seven lists were mapped in the workbook of the pupils vorher, and what the office does
// then.
struct Aenderung {
    const char* was;
    std::vector<Kind> vorher;
    std::vector<Kind> kinder;                       // the pupils of the changed workbook
    const char* spalten;                            // its columns
    std::vector<Gruppe> gruppen;                    // the lists set back and named, by why
    std::vector<std::pair<int, QString>> neu = {};  // what the office chooses then (list, entry)
};

class GeaenderteMappe : public ExcelImport {
protected:
    const QString pfad = root.file(QStringLiteral("liste.xls"));

    // Chooses the workbook and maps the seven lists.
    void waehlen(const std::vector<Zeile>& zeilen) {
        ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
        menue(pfad);
        ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
        for (size_t i = 0; i < std::size(kListen); ++i)
            ASSERT_NO_FATAL_FAILURE(zuordnen(kListen[i], kGewaehlt.at(static_cast<qsizetype>(i))));
    }
    QStringList listen() {
        QStringList l;
        for (const int i : kListen) l << fenster()->cmbDatenExcel.at(i)->currentText();
        return l;
    }
    // The pupils as "Nachname|Vorname|Klasse|Ort1|Mobil1|Tel_Dienst1|Ort2", in the order of their IDs.
    std::string imRegister() {
        return testenv::rows(db,
                             "SELECT SCH_Name, SCH_Vorname, Klasse, Ort1, Mobil1, Tel_Dienst1, Ort2 FROM Stammdaten "
                             "ORDER BY ID")
            .join(" / ")
            .toStdString();
    }
    // The register after an import of kinder whose lists name each field's own column, the lists listen left out.
    std::string erwartet(const std::vector<Kind>& kinder) {
        QStringList z;
        for (const Kind& k : kinder) {
            QStringList felder;
            for (size_t i = 0; i < std::size(kListen); ++i)
                felder << (fenster()->cmbDatenExcel.at(kListen[i])->currentText() == kAuswaehlen
                               ? QString()
                               : zelle(kEigeneSpalte[i], k));
            z << felder.join('|');
        }
        return z.join(" / ").toStdString();
    }

    // The workbook of f.vorher chosen and mapped, then changed on disk: the first O K takes nothing, names the lists
    // set back and keeps the others; the office chooses anew, and the next O K takes every field from its column.
    void durchspielen(const Aenderung& f) {
        SCOPED_TRACE(f.was);
        db.execute("DELETE FROM Stammdaten");
        ASSERT_NO_FATAL_FAILURE(waehlen(mappe(f.vorher)));
        ASSERT_TRUE(xlstest::schreiben(pfad, mappe(f.kinder, f.spalten)));
        boxen.clear();
        ok(false);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(letzterText().toStdString(), (kGeaendert + gruppenText(f.gruppen) + kErneut).toStdString());
        EXPECT_EQ(imRegister(), "");
        QStringList bleibt = kGewaehlt;
        for (const Gruppe& g : f.gruppen)
            for (const int liste : g.listen) bleibt[stelle(liste)] = kAuswaehlen;
        EXPECT_EQ(listen().join(" | ").toStdString(), bleibt.join(" | ").toStdString());
        EXPECT_EQ(fenster()->spnKopfzeile->value(), 1);

        for (const auto& [liste, name] : f.neu) ASSERT_NO_FATAL_FAILURE(zuordnen(liste, name));
        boxen.clear();
        ok(false);
        EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
        EXPECT_EQ(imRegister(), erwartet(f.kinder));
    }
};

}  // namespace

// Whatever the rows and cells hold, a list on an untitled column or on a title that another column carries is set
// back and named once any cell changed, with the sentence that the program cannot tell such a column again; the
// lists on a title one column alone carries keep their column wherever it moved. The office chooses anew, and the
// next O K stores every field from its own column: never another column's towns.
TEST_F(GeaenderteMappe, EineSpalteOhneEigenenTitelWirdNieGeraten) {
    std::vector<Kind> neueNummern = einOrt();  // the few pupils whose towns differ get new mobile numbers
    neueNummern[3].mobil = "0170-4";
    neueNummern[4].mobil = "0170-5";
    const std::vector<Kind> orte = einOrt();
    std::vector<Kind> gross(orte.rbegin(), orte.rend());  // every row sorted anew, the surnames in capitals
    const char* const grossNamen[] = {"ENGEL", "DORN", "CELIK", "BERG", "ADLER"};
    for (size_t i = 0; i < gross.size(); ++i) gross[i].nachname = grossNamen[i];
    std::vector<Kind> dorfen = kFuenfKinder;  // both towns "Dorfen", one typo in the first
    for (Kind& k : dorfen) k.ort1 = k.ort2 = "Dorfen";
    std::vector<Kind> tippfehler = dorfen;
    tippfehler[1].ort1 = "Dorfn";
    std::vector<Kind> ohneOrt2 = kFuenfKinder;  // the second town empty in every row, a mobile number corrected
    for (Kind& k : ohneOrt2) k.ort2 = "";
    std::vector<Kind> korrigiert = ohneOrt2;
    korrigiert[2].mobil = "0151-33";
    std::vector<Kind> ohneMobil = kFuenfKinder;  // the untitled mobile column emptied
    for (Kind& k : ohneMobil) k.mobil = "";

    const Gruppe ohneTitel = {kOhneTitel, {106, 107}};
    const Gruppe ortGruppe = {kTitelMehrfach, {104, 204}};
    const Aenderung faelle[] = {
        {.was = "the first of two columns \"Ort\" deleted",
         .vorher = einOrt(),
         .kinder = einOrt(),
         .spalten = "NVKMPD",
         .gruppen = {ohneTitel, ortGruppe},
         .neu = {{204, "Ort"}, {106, "F4"}, {107, "F6"}}},
        {.was = "the two columns \"Ort\" swapped, the class moved to the end, new mobile numbers",
         .vorher = einOrt(),
         .kinder = neueNummern,
         .spalten = "NVPMODK",
         .gruppen = {ohneTitel, ortGruppe},
         .neu = {{104, "Ort (5)"}, {204, "Ort"}, {106, "F4"}, {107, "F6"}}},
        {.was = "the two columns \"Ort\" swapped, the rows sorted anew with the surnames in capitals",
         .vorher = einOrt(),
         .kinder = gross,
         .spalten = "NVKPMOD",
         .gruppen = {ohneTitel, ortGruppe},
         .neu = {{104, "Ort (6)"}, {204, "Ort"}, {106, "F5"}, {107, "F7"}}},
        {.was = "a typo corrected in the first town, both towns \"Dorfen\"",
         .vorher = tippfehler,
         .kinder = dorfen,
         .spalten = kSpalten,
         .gruppen = {ohneTitel, ortGruppe},
         .neu = {{104, "Ort"}, {204, "Ort (6)"}, {106, "F5"}, {107, "F7"}}},
        {.was = "a mobile number corrected beside an empty second town",
         .vorher = ohneOrt2,
         .kinder = korrigiert,
         .spalten = kSpalten,
         .gruppen = {ohneTitel, ortGruppe},
         .neu = {{104, "Ort"}, {204, "Ort (6)"}, {106, "F5"}, {107, "F7"}}},
        {.was = "the untitled mobile column emptied",
         .vorher = kFuenfKinder,
         .kinder = ohneMobil,
         .spalten = kSpalten,
         .gruppen = {ohneTitel, ortGruppe},
         .neu = {{104, "Ort"}, {204, "Ort (6)"}, {107, "F7"}}},
    };
    for (const Aenderung& f : faelle) ASSERT_NO_FATAL_FAILURE(durchspielen(f));
}

// The same with the towns in two untitled columns: the first deleted, the one left takes its place; neither list
// keeps a column, and the office maps the second contact's town to the column left.
TEST_F(GeaenderteMappe, ZweiSpaltenOhneTitelWerdenBeideGenannt) {
    std::vector<Zeile> vorher = {exceltest::zeile({"Nachname", "Vorname", "Klasse"})};
    std::vector<Zeile> nachher = vorher;
    for (const Kind& k : einOrt()) {
        vorher.push_back(exceltest::zeile({k.nachname, k.vorname, k.klasse, k.ort1, k.ort2}));
        nachher.push_back(exceltest::zeile({k.nachname, k.vorname, k.klasse, k.ort2}));
    }
    ASSERT_NO_FATAL_FAILURE(
        mappeWaehlen(pfad, vorher, {{0, "Nachname"}, {1, "Vorname"}, {3, "Klasse"}, {104, "F4"}, {204, "F5"}}));
    ASSERT_TRUE(xlstest::schreiben(pfad, nachher));
    boxen.clear();
    ok(false);
    EXPECT_EQ(letzterText().toStdString(), (kGeaendert + "\r\n\r\n" + t(kOhneTitel.mehrere) +
                                            "\r\n- KONTAKT 1, Ort: „F4“\r\n- KONTAKT 2, Ort: „F5“" + kErneut)
                                               .toStdString());
    EXPECT_EQ(fenster()->cmbDatenExcel.at(104)->currentText(), kAuswaehlen);
    EXPECT_EQ(fenster()->cmbDatenExcel.at(204)->currentText(), kAuswaehlen);
    EXPECT_EQ(imRegister(), "");
    zuordnen(204, "F4");
    ok(false);
    EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Name || '|' || Ort1 || '|' || Ort2 FROM Stammdaten ORDER BY ID"),
              (QStringList{"Adler||Dresden", "Berg||Dresden", "Celik||Dresden", "Dorn||Dresden", "Engel||Riesa"}));
}

// A title renamed and one that another column carries now: each list named under its own sentence, in the order
// untitled, repeated before, repeated now, gone; the one list of a title still one column's only (the surname) keeps
// its column.
TEST_F(GeaenderteMappe, EinUmbenannterOderJetztWiederholterTitelWirdMitSeinemGrundGenannt) {
    ASSERT_NO_FATAL_FAILURE(durchspielen(
        {.was = "\"Klasse\" renamed, a second \"Vorname\" added",
         .vorher = kFuenfKinder,
         .kinder = kFuenfKinder,
         .spalten = "NVSOMPDX",
         .gruppen = {{kOhneTitel, {106, 107}}, {kTitelMehrfach, {104, 204}}, {kJetztMehrfach, {1}}, {kTitelFehlt, {3}}},
         .neu = {{1, "Vorname"}, {3, "Klassenstufe"}, {104, "Ort"}, {204, "Ort (6)"}, {106, "F5"}, {107, "F7"}}}));
}

// Saved again with the same cells (another sheet name makes other bytes): the first O K says that the file changed and
// takes nothing, but sets no list back, the untitled and repeated ones included; the next O K takes every field.
TEST_F(GeaenderteMappe, DieselbenZellenNochEinmalGespeichertBehaltenJedeListe) {
    ASSERT_NO_FATAL_FAILURE(waehlen(mappe(kFuenfKinder)));
    ASSERT_TRUE(xlstest::schreibenBlaetter(pfad, {{QStringLiteral("Blatt1"), mappe(kFuenfKinder)}}));
    ASSERT_TRUE(mdlExcelImport::Mappe_Geaendert());
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(letzterText().toStdString(), (kGeaendert + kErneut).toStdString());
    EXPECT_EQ(listen(), kGewaehlt);
    EXPECT_EQ(imRegister(), "");
    ok(false);
    EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
    EXPECT_EQ(imRegister(), erwartet(kFuenfKinder));
}

// The header row taken anew: a wide title line put above the table leaves every title in row 2, which is the header
// now, and the lists of a title one column alone carries keep their column; those of the untitled and the repeated
// columns are set back, as after any change. The header replaced by a title line leaves the first pupil's row as the
// header, whose cells are no titles of before. Either way the message names the new header row and says that its
// entries count as column names and are not taken.
TEST_F(GeaenderteMappe, EineNeueKopfzeileWirdGenanntUndDieMitDenTitelnGenommen) {
    const Zeile titel = {t("Kind"), Zelle{}, t("Adresse"), t("Schule"), Zelle{}, t("Kontakt 2"), t("Kontakt 3")};
    const QString neueKopfzeile = QStringLiteral(
        "\r\n\r\nIn der Zeile 1, der bisherigen Kopfzeile, stehen nicht mehr die Spaltennamen von vorher. Die "
        "Kopfzeile ist jetzt die Zeile 2; ihre Einträge gelten jetzt als Spaltennamen und werden nicht übernommen.");

    ASSERT_NO_FATAL_FAILURE(waehlen(mappe(kFuenfKinder)));
    std::vector<Zeile> mitTitel = mappe(kFuenfKinder);
    mitTitel.insert(mitTitel.begin(), titel);
    ASSERT_TRUE(xlstest::schreiben(pfad, mitTitel));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(
        letzterText().toStdString(),
        (kGeaendert + neueKopfzeile + gruppenText({{kOhneTitel, {106, 107}}, {kTitelMehrfach, {104, 204}}}) + kErneut)
            .toStdString());
    EXPECT_EQ(fenster()->spnKopfzeile->value(), 2);
    EXPECT_EQ(listen(),
              (QStringList{"Nachname", "Vorname", "Klasse", kAuswaehlen, kAuswaehlen, kAuswaehlen, kAuswaehlen}));
    ok(false);
    EXPECT_EQ(letzterText().toStdString(), "Die Daten wurden übergeben!");
    EXPECT_EQ(imRegister(), erwartet(kFuenfKinder));

    db.execute("DELETE FROM Stammdaten");
    ASSERT_NO_FATAL_FAILURE(waehlen(mappe(kFuenfKinder)));
    std::vector<Zeile> ohneKopf = mappe(kFuenfKinder);
    ohneKopf.front() = {t("Schülerliste 2026/27")};
    ASSERT_TRUE(xlstest::schreiben(pfad, ohneKopf));
    const QStringList vorher = abbild();
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(
        letzterText().toStdString(),
        (kGeaendert + neueKopfzeile +
         gruppenText({{kOhneTitel, {106, 107}}, {kTitelMehrfach, {104, 204}}, {kTitelFehlt, {0, 1, 3}}}) + kErneut)
            .toStdString());
    EXPECT_EQ(fenster()->spnKopfzeile->value(), 2);
    EXPECT_EQ(listen(), QStringList(std::size(kListen), kAuswaehlen));
    EXPECT_EQ(abbild(), vorher);
}

// A long file name is cut in its middle with "…" so that the box of the changed workbook shows every line whole on the
// screen of 1366 x 768, its start and its end ".xls" kept; the name cut between whole characters, never inside a
// character of two UTF-16 units.
TEST_F(GeaenderteMappe, EinLangerDateinameWirdGekuerztBisDieMeldungAufDenBildschirmPasst) {
    // 254 bytes (a file name on disk holds 255 at most), one word that no line breaks, a letter of two UTF-16 units
    // (as an emoji is) after every W: a cut at one place in three falls between the two halves of such a letter.
    const QString name = QStringLiteral("W𝐀").repeated(50) + QStringLiteral(".xls");
    const QString lang = root.file(name);
    ASSERT_NO_FATAL_FAILURE(mappeWaehlen(lang, mappe(kFuenfKinder)));
    ASSERT_TRUE(xlstest::schreiben(lang, mappe(kFuenfKinder, "NVKD")));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    const QString text = letzterText();
    const qsizetype von = text.indexOf('\''), bis = text.indexOf('\'', von + 1);
    ASSERT_GT(bis, von);
    const QString gezeigt = text.mid(von + 1, bis - von - 1);
    const qsizetype schnitt = gezeigt.indexOf(QStringLiteral("…"));
    ASSERT_GT(schnitt, 10) << gezeigt.toStdString();
    EXPECT_TRUE(name.startsWith(gezeigt.left(schnitt)));
    EXPECT_TRUE(name.endsWith(gezeigt.mid(schnitt + 1)));
    EXPECT_TRUE(gezeigt.endsWith(QStringLiteral(".xls")));
    for (qsizetype i = 0; i < gezeigt.size(); ++i)
        EXPECT_EQ(gezeigt.at(i).isHighSurrogate(), i + 1 < gezeigt.size() && gezeigt.at(i + 1).isLowSurrogate()) << i;

    // The box as it shows: no line wider than the box (a message box is never wider than a share of the screen and
    // cuts off what is wider).
    const std::unique_ptr<QMessageBox> box = plat::msgBoxFor(text, plat::mb::Exclamation);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    EXPECT_LE(box->layout()->minimumSize().width(), box->width());
}
