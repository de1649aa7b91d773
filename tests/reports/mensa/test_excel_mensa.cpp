// The workbook of the canteen and study-time lists, read back from the real file: its rows in the order of
// the page, each block's unit title above the block's weekday and title rows.
#include "mensa_fixture.h"

#include "support/xlsxblatt.h"

using namespace mensatest;
using ListeMensa::Einheit;

using MensaExcel = MensaTest;

TEST_F(MensaExcel, EachBlocksUnitTitleStandsAboveItsHeaderRowsAsOnThePage) {
    const QString tage = QStringLiteral("MONTAG||DIENSTAG||MITTWOCH||DONNERSTAG|");
    const QString titel = QStringLiteral("NAME|Notiz|NAME|Notiz|NAME|Notiz|NAME|Notiz");
    const QString anna = QStringLiteral("Anna Adler|kein Schwein & <Fisch>|||Anna Adler|||");
    struct Fall {
        int listenart;
        const char* klasse;
        std::vector<Einheit> einheiten;
        QStringList blatt;  // every row, "|"-joined over the eight columns; numbers marked "#"
        std::vector<int> fett;  // the bold rows of column 1
    };
    const Fall faelle[] = {
        {2,
         "",
         {kMensa1, kMensa2},
         {"Mensa 1: 11:45 - 12:15|||||||", tage, titel, anna, "Ben Bauer||||Fritz Fink|||", "Cem Celik|||||||",
          "#3||#0||#2||#0|", "Mensa 2: 12:15 - 12:45|||||||", tage, titel, "Dora Dorn||||Cem Celik|||",
          "#1||#0||#1||#0|"},
         {1, 2, 3, 7, 8, 9, 10, 12}},
        {1,
         "A",
         {kMensa1},
         {"ZEIT: 11:45 - 12:15 - Mensa 1|||||||", tage, titel, anna, "Cem Celik||||Fritz Fink|||", "#2||#0||#2||#0|"},
         {1, 2, 3, 6}},
        // One class: the page prints no unit title.
        {3, "1A", {kMensa1}, {tage, titel, anna, "||||Fritz Fink|||", "#1||#0||#2||#0|"}, {1, 2, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.listenart);
        gListenNr = 4;
        gME_LZ_Listenart = f.listenart;
        gAuswahlKlasse = QString::fromLatin1(f.klasse);
        bauen([&] {
            if (f.listenart == 2)
                ListeMensa::Liste_ME_LZ_Einheit_Daten(f.einheiten);
            else
                ListeMensa::Liste_ME_LZ_Klasse_Daten(f.einheiten[0]);
        });
        const QString pfad = root.file(QStringLiteral("mensa.xlsx"));
        QString fehler;
        ASSERT_TRUE(plat::writeXlsx(pfad, mdlExcel::Excel_Tabelle_Fuellen(), &fehler)) << fehler.toStdString();
        const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
        QStringList zeilen;
        std::vector<int> fett;
        for (int r = 1; r <= b.letzteZeile(); ++r) {
            QStringList z;
            for (int c = 1; c <= 8; ++c) {
                const xlsxblatt::Zelle x = b.zelle(r, c);
                z << (x.zahl ? QStringLiteral("#") + x.text : x.text);
            }
            zeilen << z.join(QLatin1Char('|'));
            if (b.zelle(r, 1).fett) fett.push_back(r);
        }
        EXPECT_EQ(zeilen, f.blatt);
        EXPECT_EQ(fett, f.fett);
        // Each weekday over its two columns, in every block's header.
        const int kopf = f.listenart == 3 ? 1 : 2;
        EXPECT_TRUE(b.verbunden.contains(QStringLiteral("A%1:B%1").arg(kopf))) << b.verbunden.join(' ').toStdString();
        EXPECT_TRUE(b.verbunden.contains(QStringLiteral("G%1:H%1").arg(kopf)));
        if (f.listenart == 2) {
            EXPECT_TRUE(b.verbunden.contains(QStringLiteral("C9:D9")));
        }
    }
}
