// An imported date of birth is stored in the form the pupil window takes, so that a correction of the pupil is not
// refused for it; a text that is no date stays as written. A real .xls workbook, the import window and the pupil
// window offscreen, a real database file.
#include "import/excelimport_testhilfe.h"
#include "import/xls_arbeitsmappe.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>

using exceltest::ExcelImport;
using xlstest::Zeile;
using xlstest::Zelle;

TEST_F(ExcelImport, EinGeburtsdatumKommtAlsTTMMJJJJAnUndDieKorrekturNimmtEsAn) {
    struct Fall {
        Zelle zelle;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {QString("9.9.16"), "09.09.2016"},
        {QString("9.9.2016"), "09.09.2016"},
        {QDate(2016, 9, 9), "09.09.2016"},
        {QString("09.09.2016"), "09.09.2016"},
        {QString("31.02.2016"), "31.02.2016"},  // no day of the calendar: as written, for the office to correct
        {QString("unbekannt"), "unbekannt"},
        {Zelle{}, ""},
        // A date cell whose value carries a time of day: the date it shows, also under a format that shows the time.
        {xlstest::Formatiert{QDateTime(QDate(2016, 9, 9), QTime(10, 30))}, "09.09.2016"},
        {xlstest::Formatiert{QDateTime(QDate(2016, 9, 9), QTime(0, 0, 1))}, "09.09.2016"},
        {xlstest::Formatiert{QDateTime(QDate(2016, 9, 9), QTime(10, 30)), "DD.MM.YYYY hh:mm"}, "09.09.2016"},
        // Texts with a time of day, and in the form JJJJ-MM-TT.
        {QString("09.09.2016 10:30:00"), "09.09.2016"},
        {QString("9.9.2016 10:30"), "09.09.2016"},
        {QString("2016-09-09"), "09.09.2016"},
        {QString("2016-09-09 10:30"), "09.09.2016"},
        {QString("2016-09-09T10:30:00"), "09.09.2016"},
        {QString("2016-02-30"), "2016-02-30"},
        {QString("2016-09-09 25:00"), "2016-09-09 25:00"},
    };
    std::vector<Zeile> zeilen = {{QString("Name"), QString("Vorname"), QString("Geburtstag"), QString("Klasse")}};
    for (size_t i = 0; i < std::size(faelle); ++i)
        zeilen.push_back({QStringLiteral("Kind%1").arg(i), QString("Anna"), faelle[i].zelle, QString("3a")});
    const QString pfad = root.file(QStringLiteral("geburtstage.xls"));
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));
    menue(pfad);
    ASSERT_TRUE(fenster()->isVisible()) << letzterText().toStdString();
    zuordnen(0, "Name");
    zuordnen(1, "Vorname");
    zuordnen(2, "Geburtstag");
    zuordnen(3, "Klasse");
    ok(true);
    ASSERT_EQ(letzterText(), QStringLiteral("Die Daten wurden übergeben!"));
    QStringList erwartet;
    for (const Fall& f : faelle) erwartet << QString::fromUtf8(f.gespeichert);
    EXPECT_EQ(testenv::rows(db, "SELECT SCH_Geb FROM Stammdaten ORDER BY ID"), erwartet);

    // The pupils of "9.9.16", of a date cell with a time and of "2016-09-09T10:30:00" corrected in the pupil window:
    // saved, without a word about the date.
    frmSchuelerIn* w = korrekturFenster();
    for (const char* kind : {"Kind0", "Kind7", "Kind14"}) {
        SCOPED_TRACE(kind);
        const int id = anzahl(QStringLiteral("SELECT ID FROM Stammdaten WHERE SCH_Name = '%1'").arg(kind));
        laden(w, id);
        ASSERT_EQ(w->gehaltenerSchueler(), id);
        EXPECT_EQ(w->txtSCH[2]->text(), QStringLiteral("09.09.2016"));
        w->txtSCH[1]->setText(QStringLiteral("Anna Lena"));
        boxen.clear();
        w->cmdOK_Click();
        // The import adds no class; the first correction does, as for any pupil of a class the list lacks.
        for (const QString& t : boxen.texts()) EXPECT_EQ(t, QStringLiteral("Die Klasse 3a wurde erstellt!"));
        EXPECT_EQ(
            testenv::rows(db, QStringLiteral("SELECT SCH_Vorname, SCH_Geb FROM Stammdaten WHERE ID = %1").arg(id)),
            QStringList{QStringLiteral("Anna Lena|09.09.2016")});
    }
    w->cmdBeenden_Click();
}
