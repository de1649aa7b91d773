// Every refusal, question and closing message of the import is on a screen of 1366 x 768 whole, its buttons
// included: a message that names many rows, cells or lists names as many as fit and says how many more there are.
// Measured on the box as the shared message box builds it (plat::msgBoxSize), on the tests' screen of 1366 x 768.
// Real .xls workbooks, the real import window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <functional>
#include <memory>

using exceltest::ExcelImport;
using exceltest::t;
using exceltest::Zeile;
using exceltest::zeile;
using exceltest::Zelle;

namespace {

// The box is on the screen whole, with its title bar, frame and a taskbar.
void passt(const plat::ShownBox& box) {
    ASSERT_EQ(plat::msgBoxRoom(), 768 - 48 - 40);
    EXPECT_LE(plat::msgBoxSize(box.text, box.style, box.title).height(), plat::msgBoxRoom()) << box.text.toStdString();
}

// The box shows every line whole: no line, a word that cannot be broken such as a file name, is wider than the box (a
// message box is never wider than a share of the screen and cuts off what is wider).
void ganzZuSehen(const QString& text, int stil) {
    const std::unique_ptr<QMessageBox> box = plat::msgBoxFor(text, stil);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    EXPECT_LE(box->layout()->minimumSize().width(), box->width()) << text.toStdString();
}

// An enumeration of anzahl entries in text, each on a line that eintrag finds: it names some of them, at least one,
// and then, on a line that begins with weiter, how many more. The number named.
qsizetype genannt(const QString& text, const QString& eintrag, const QString& weiter, qsizetype anzahl) {
    const qsizetype n = text.count(QRegularExpression(eintrag));
    EXPECT_GE(n, 1) << text.toStdString();
    EXPECT_LT(n, anzahl) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + weiter + QStringLiteral("… und %1 weitere").arg(anzahl - n)))
        << text.toStdString();
    return n;
}

// The lines that name a list: "SCHÜLER/IN, SCH-Nachname: ...", "KONTAKT 2, Ort: ...", after vor.
QString listenzeile(const char* vor) { return QStringLiteral("\r\n%1(SCHÜLER/IN|KONTAKT \\d), ").arg(t(vor)); }

}  // namespace

// 15 rows without a first name, 14 classes and 16 fees the pupil window would not take: the refusal names as many of
// each as fit, the same number of each, and ends each kind with how many more; nothing is written.
TEST_F(ExcelImport, DieAblehnungVielerZellenPasstAufDenBildschirm) {
    schueler("Bleibt");
    const QStringList vorher = abbild();
    std::vector<Zeile> zeilen = {zeile({"Nachname", "Vorname", "Klasse", "Beitrag"})};
    for (int i = 0; i < 15; ++i) zeilen.push_back({QStringLiteral("Ohne%1").arg(i), Zelle{}, t("1a"), t("12,50")});
    for (int i = 0; i < 14; ++i) zeilen.push_back({QStringLiteral("Klasse%1").arg(i), t("Kim"), t("VK"), t("1,00")});
    for (int i = 0; i < 16; ++i) zeilen.push_back({QStringLiteral("Beitrag%1").arg(i), t("Bo"), t("2b"), t("abc")});
    const QString pfad = root.file(QStringLiteral("viele.xls"));
    ASSERT_NO_FATAL_FAILURE(
        mappeWaehlen(pfad, zeilen, {{0, "Nachname"}, {1, "Vorname"}, {3, "Klasse"}, {4, "Beitrag"}}));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 2u) << letzterText().toStdString();
    const plat::ShownBox& box = boxen.shown()[1];
    passt(box);
    const QStringList teile = box.text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(teile.size(), 7) << box.text.toStdString();  // each kind: its sentence, its rows; then the request
    const QString zeile = QStringLiteral("(^|\r\n)- Zeile ");
    const qsizetype n = genannt(teile[1], zeile, QStringLiteral("- "), 15);
    EXPECT_EQ(genannt(teile[3], zeile, QStringLiteral("- "), 14), n);
    EXPECT_EQ(genannt(teile[5], zeile, QStringLiteral("- "), 16), n);
    EXPECT_EQ(teile[6], QStringLiteral("Bitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen."));
    EXPECT_EQ(abbild(), vorher);
}

// A workbook of 36 long column titles, each list mapped to one: the lists that name no column, the question before
// another header row drops every choice, and the message of a workbook changed on disk that lost every choice each
// name as many lists as fit, a long text cut.
TEST_F(ExcelImport, MeldungenUeberVieleListenPassenAufDenBildschirm) {
    const auto& zuordnungen = mdlExcelImport::Zuordnungen();
    const auto titel = [](size_t k, const char* art) {
        return QStringLiteral("%1 Spalte mit einem recht langen Namen, Nummer %2").arg(t(art)).arg(k + 1);
    };
    const auto mappe = [&](const char* art) {
        std::vector<Zeile> zeilen(12);
        for (size_t k = 0; k < zuordnungen.size(); ++k) {
            zeilen[0].push_back(titel(k, art));
            zeilen[1].push_back(QStringLiteral("Wert %1").arg(k + 1));
        }
        // Far below and right of it another small table, whose header row offers none of the columns above.
        zeilen[10] = exceltest::ab(40, {"Name", "Vorname"});
        zeilen[11] = exceltest::ab(40, {"Zorn", "Zoe"});
        return zeilen;
    };
    const QString pfad = root.file(QStringLiteral("breit.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, mappe("Erste")));
    menue(pfad);
    ASSERT_TRUE(gezeigt()) << letzterText().toStdString();
    ASSERT_EQ(mdlExcelImport::Kopfzeile(), 1);
    const qsizetype alle = static_cast<qsizetype>(zuordnungen.size());

    // Texts that name no column, longer than a message quotes them.
    std::array<QString, mdlExcelImport::kAnzahlListen> getippt;
    for (size_t k = 0; k < getippt.size(); ++k)
        getippt[k] = QStringLiteral("keine Spalte %1 ").arg(k + 1) + QString(80, QLatin1Char('x'));
    boxen.clear();
    EXPECT_FALSE(mdlExcelImport::Zuordnung_Pruefen_Melden(getippt));
    ASSERT_EQ(boxen.shown().size(), 1u);
    passt(boxen.shown()[0]);
    genannt(boxen.shown()[0].text, listenzeile("- "), QStringLiteral("- "), alle);
    EXPECT_TRUE(boxen.shown()[0].text.contains(QStringLiteral("\r\n- SCHÜLER/IN, SCH-Nachname: „keine Spalte 1 xx")));
    EXPECT_TRUE(boxen.shown()[0].text.contains(QStringLiteral("x…“")));

    for (size_t k = 0; k < zuordnungen.size(); ++k) zuordnen(zuordnungen[k].index, titel(k, "Erste"));
    // Row 11 as the header: every choice would go; No keeps them.
    boxen.clear();
    boxen.answer(plat::mb::No);
    fenster()->spnKopfzeile->setValue(11);
    ASSERT_EQ(boxen.shown().size(), 1u);
    passt(boxen.shown()[0]);
    EXPECT_EQ(boxen.shown()[0].style, 36);
    genannt(boxen.shown()[0].text, listenzeile(""), QString(), alle);
    EXPECT_EQ(mdlExcelImport::Kopfzeile(), 1);
    EXPECT_EQ(fenster()->cmbDatenExcel.at(0)->currentText(), titel(0, "Erste"));

    // Every title changed on disk: O K shows the file as it is and names the lists that lost their column.
    ASSERT_TRUE(xlstest::schreiben(pfad, mappe("Andere")));
    boxen.clear();
    ok(false);
    ASSERT_EQ(boxen.shown().size(), 1u);
    passt(boxen.shown()[0]);
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::Exclamation);
    genannt(boxen.shown()[0].text, listenzeile("- "), QStringLiteral("- "), alle);
    EXPECT_TRUE(boxen.shown()[0].text.endsWith(
        QStringLiteral("Bitte prüfen Sie die Zuordnungen und klicken Sie erneut auf „O K“.")));
}

// The closing message with every kind of row at once, rows without a class of long names, many formula cells without
// a value and many further header lines: each enumeration names as many as fit, then how many more.
TEST_F(ExcelImport, DieAbschlussmeldungPasstAufDenBildschirm) {
    mdlExcelImport::ImportErgebnis e;
    e.ok = true;
    e.angelegt = 40;
    e.andereGleichnamige = 2;
    e.ausgelassen = 3;
    e.wiederholt = 2;
    e.uebersprungen = 2;
    const QString lang = QStringLiteral("Müller-Lüdenscheidt-Wittgenstein-Hohenlohe-Schillingsfürst");
    for (int i = 0; i < 40; ++i) {
        e.ohneKlasse
            << QStringLiteral("Zeile %1: %2, Anna-Katharina Maria-Theresia, geb. 01.02.2015").arg(i + 2).arg(lang);
        e.ohneWert << QStringLiteral("AB%1").arg(i + 2);
    }
    std::vector<int> kopfzeilen;
    for (int i = 0; i < 40; ++i) kopfzeilen.push_back(100 + 10 * i);
    const QString text = frmExcelDaten::Abschlussmeldung(e, 4, kopfzeilen);
    passt({text, QStringLiteral("Velmora"), plat::mb::OKOnly});
    const qsizetype n = genannt(text, QStringLiteral("\r\nZeile "), QString(), 40);
    EXPECT_LE(n, static_cast<qsizetype>(frmExcelDaten::kGenannteOhneKlasse));
    EXPECT_TRUE(
        text.contains(QStringLiteral("40 weitere Kopfzeilen (Nachname und Vorname wie die Spaltennamen) wurden "
                                     "ausgelassen: Zeilen 100, 110, ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("0 und \\d+ weitere\\.\r\n"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("AB\\d+ und \\d+ weitere$"))));
}

// A text quoted in a message is cut between whole characters: never after half an emoji, never between a letter and
// its combining accent; a cell shown with the names of its invisible characters likewise, a first character longer
// than the room alone cut between its code points.
TEST(ExcelImportZitat, EinZitatEndetZwischenGanzenZeichen) {
    const QString x57(57, QLatin1Char('x')), x58(58, QLatin1Char('x'));
    const QString e = QStringLiteral("e\u0301");  // é as a letter and its accent
    const QString viele = QStringLiteral("e") + QString(70, QChar(0x0301));
    struct Fall {
        const char* was;
        QString gezeigt;
        QString erwartet;
    } faelle[] = {
        {"sixty units stay whole", mdlExcelImport::Gekuerzt(QString(60, QLatin1Char('x'))),
         QString(60, QLatin1Char('x'))},
        {"an emoji on the cut", mdlExcelImport::Gekuerzt(x58 + t("😀yyy")), x58 + t("…")},
        {"an emoji before the cut", mdlExcelImport::Gekuerzt(x57 + t("😀yyy")), x57 + t("😀…")},
        {"a letter and its accent on the cut", mdlExcelImport::Gekuerzt(x58 + e + t("yy")), x58 + t("…")},
        {"a cell: a letter and its accent on the cut", mdlExcelImport::Zelle_Zeigen(x58 + e + t("yy"), 60),
         x58 + t("…")},
        {"a cell: a letter and its accent before the cut", mdlExcelImport::Zelle_Zeigen(x57 + e + t("yy"), 60),
         x57 + e + t("…")},
        {"a cell: an emoji on the cut", mdlExcelImport::Zelle_Zeigen(x58 + t("😀yy"), 60), x58 + t("…")},
        {"a cell: a mark on the cut", mdlExcelImport::Zelle_Zeigen(x57 + t("\u00A0yy"), 60), x57 + t("…")},
        {"a cell: a letter under seventy accents", mdlExcelImport::Zelle_Zeigen(viele, 10), viele.left(9) + t("…")},
        {"a cell: CR LF whole", mdlExcelImport::Zelle_Zeigen(t("1\r\n2"), 60), t("1‹Zeilenumbruch›2")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.gezeigt.toStdString(), f.erwartet.toStdString()) << f.was;
}

// A long file name is cut in its middle with "…" in every message of the import that names the file, its start and
// its ending kept, so that the box shows every line whole on the screen of 1366 x 768: a sheet without a table, a
// sheet of a header only, a file that cannot be read, an .xlsx file, a file that is no workbook. A name of 300
// characters (longer than one on disk may be) in the same way; a short name stays whole.
TEST_F(ExcelImport, EinLangerDateinameWirdInJederMeldungGekuerzt) {
    const QString basis = QStringLiteral("Klassenliste_2026_27_mit_Kontakten_").repeated(8).left(245);
    const struct Fall {
        const char* was;
        const char* endung;
        std::function<void(const QString&)> schreiben;
        const char* anfang;  // how the message begins
    } faelle[] = {
        {"a sheet without a table", ".xls", [](const QString& p) { EXPECT_TRUE(xlstest::schreiben(p, {})); },
         "Die erste Tabelle der Excel-Datei '"},
        {"a header only", ".xls",
         [](const QString& p) {
             EXPECT_TRUE(xlstest::schreiben(p, {zeile({"Nachname", "Vorname"})}));
         },
         "Die erste Tabelle der Excel-Datei '"},
        {"a file that cannot be read", ".xls",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4000, 'x'));
         },
         "Die Datei '"},
        {"an .xlsx file", ".xlsx", [](const QString&) {}, "Die Datei  '"},
        {"no workbook", ".txt", [](const QString&) {}, "Ausgewählte Datei  '"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString name = basis + t(f.endung);
        const QString pfad = root.file(name);
        f.schreiben(pfad);
        boxen.clear();
        menue(pfad);
        ASSERT_EQ(boxen.shown().size(), 1u);
        const QString text = letzterText();
        ASSERT_TRUE(text.startsWith(t(f.anfang))) << text.toStdString();
        const qsizetype von = t(f.anfang).size();
        const QString gezeigt = text.mid(von, text.indexOf(QLatin1Char('\''), von) - von);
        const qsizetype schnitt = gezeigt.indexOf(t("…"));
        ASSERT_GT(schnitt, 10) << text.toStdString();
        EXPECT_TRUE(name.startsWith(gezeigt.left(schnitt))) << gezeigt.toStdString();
        EXPECT_TRUE(name.endsWith(gezeigt.mid(schnitt + 1))) << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.endsWith(t(f.endung))) << gezeigt.toStdString();
        ganzZuSehen(text, boxen.shown()[0].style);
    }

    const QString lang = QStringLiteral("Schülerliste_2026_27_").repeated(15).left(296) + QStringLiteral(".xls");
    ASSERT_EQ(lang.size(), 300);
    const QString leer = QStringLiteral("Die erste Tabelle der Excel-Datei '%1' ist leer. Es wurde nichts übernommen.");
    const QString text = mdlExcelImport::Mit_Dateiname(leer.arg(lang), lang, plat::mb::OKOnly);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Die erste Tabelle der Excel-Datei '(.{10,})…(.{10,})' ist leer\\. Es wurde "
                                          "nichts übernommen\\.$"))
            .match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_TRUE(lang.startsWith(m.captured(1)));
    EXPECT_TRUE(lang.endsWith(m.captured(2)));
    EXPECT_TRUE(m.captured(2).endsWith(QStringLiteral(".xls")));
    ganzZuSehen(text, plat::mb::OKOnly);
    EXPECT_EQ(mdlExcelImport::Mit_Dateiname(leer.arg("liste.xls"), "liste.xls", plat::mb::OKOnly),
              leer.arg("liste.xls"));
}
