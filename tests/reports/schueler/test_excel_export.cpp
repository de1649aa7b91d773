// The Excel export of the pupil lists and the pupil sheet, read back from the real workbook: the extended
// list of the 2,000-pupil school with every contact row and the fees as amounts, and the pupil sheet with
// its three contacts, yes marks and remark as text.
#include "schuelerliste_fixture.h"

#include "platform/rtf.h"
#include "platform/valuetext.h"
#include "reports/schueler/Schuelerblatt.h"
#include "support/berichtsschule.h"
#include "support/xlsxblatt.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

using ExcelExport = schuelerliste::ListenTest;

// An amount as the list shows it ("1.234,50") as a number.
double betrag(const QString& text) { return plat::parseGermanNumber(text).value_or(-1e300); }

TEST_F(ExcelExport, ExtendedListOfTheBenchmarkSchoolKeepsEveryRowInOrderWithFeesAsAmounts) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKontakteNeu = d.chkGebDatum = d.chkKlasse = d.chkBeitraege = true;
    d.cmbKontakte = {QStringLiteral("Name"), QStringLiteral("Adresse"), QStringLiteral("Telefon")};
    d.optEbene = 1;
    d.cmbSortieren = {QStringLiteral("Klasse"), QStringLiteral("Nachname")};
    bauen(115);
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();

    const QString pfad = mdlExcel::Excel_Export();
    ASSERT_EQ(geoeffnet, QStringList{pfad});
    const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
    QFile::remove(pfad);

    // The rows the page shows, in table order.
    std::vector<int> gezeigt;
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (gBericht.TypZahl(r) == 1 || (gBericht.TypZahl(r) >= 111 && gBericht.TypZahl(r) <= 113))
            gezeigt.push_back(r);
    const int seitenZeilen = static_cast<int>(rumpf().filter(QStringLiteral("<TR class=\"Stammdaten")).size());
    ASSERT_EQ(static_cast<int>(gezeigt.size()), seitenZeilen);
    const int zweite =
        static_cast<int>(std::count_if(gezeigt.begin(), gezeigt.end(), [](int r) { return gBericht.TypZahl(r) != 1; }));
    EXPECT_GT(zweite, 500) << "the school has pupils with more contacts";

    // Title row, one sheet row per shown row, the sum row; no empty row in between.
    const int n = gBericht.ListeSpalten;
    EXPECT_EQ(b.letzteZeile(), 1 + seitenZeilen + 1);
    for (int r = 1; r <= b.letzteZeile(); ++r) EXPECT_FALSE(b.zeilen.value(r).isEmpty()) << "empty sheet row " << r;
    const int klasse = spalte(QStringLiteral("KL"));
    ASSERT_GT(klasse, 0);
    std::vector<int> beitraege;
    for (int c = 1; c <= n; ++c)
        if (gBericht.SpalteBeitrag[static_cast<size_t>(c)]) beitraege.push_back(c);
    ASSERT_EQ(beitraege.size(), 2u);
    int abweichend = 0;
    for (size_t i = 0; i < gezeigt.size() && abweichend < 5; ++i) {
        const int r = gezeigt[i];
        const int zeile = static_cast<int>(i) + 2;
        for (int c = 1; c <= n; ++c) {
            const QString text = mdlExcel::Zelltext(gBericht.ZelleLesen(r, c));
            const xlsxblatt::Zelle z = b.zelle(zeile, c);
            const bool istBeitrag = std::find(beitraege.begin(), beitraege.end(), c) != beitraege.end();
            const bool gleich = istBeitrag && !text.isEmpty()
                                    ? z.zahl && std::abs(z.wert - betrag(text)) < 1e-9 && z.format == "#,##0.00"
                                    : !z.zahl && z.text == text;
            if (!gleich) {
                ++abweichend;
                ADD_FAILURE() << "row " << r << " column " << c << ": " << text.toStdString() << " vs "
                              << z.text.toStdString();
            }
        }
    }
    EXPECT_EQ(b.zelle(2, klasse).text, mdlExcel::Zelltext(gBericht.ZelleLesen(gezeigt[0], klasse)));
    EXPECT_FALSE(b.zelle(2, klasse).zahl);

    // The sum row shows the list's totals to the cent.
    const int summe = b.letzteZeile();
    EXPECT_EQ(b.zelle(summe, beitraege[0] - 1).text, QStringLiteral("SUMME:"));
    for (size_t k = 0; k < beitraege.size(); ++k)
        EXPECT_EQ(b.zelle(summe, beitraege[k]).wert,
                  static_cast<double>(plat::currencyCents(Schuelerlisten::gBeitragSummen[k + 1])) / 100.0)
            << k;
}

// Fees with fractions of a cent, as a restored backup keeps them (four decimals) and earlier versions stored
// typed text as it stood: each row shows its fee to the cent, and the sum row, on the page and in the workbook,
// is the sum of what the rows show. Five pupils at 0,005, 0,005, 0,005, 0,0049, 0,0049 show 0,01 three times
// and 0,00 twice: 0,03 (the stored amounts added would give 0,02). 1,665 pupils at 12,345 show 12,35 each:
// 20.562,75 (added as stored, 20.554,43). In every pupil list with a sum row.
TEST_F(ExcelExport, TheSumRowAddsTheFeesAsTheRowsShowThem) {
    using plat::Value;
    const struct {
        const char* name;
        std::vector<std::pair<Value, Value>> beitraege;  // Beitrag_0 and Beitrag_1 of each pupil
        int wiederholt;                                  // how often the pupils are there
        QStringList summen;                              // the page's totals of Beitrag_0 and Beitrag_1
    } faelle[] = {
        {"five pupils below the cent",
         {{Value::currency(50), Value::currency(-50)},
          {Value::text("0,005"), Value::text("-0,005")},
          {Value::currency(50), Value::currency(-49)},
          {Value::currency(49), Value::currency(100049)},
          {Value::text("0,0049"), Value()}},
         1,
         {"0,03", "9,98"}},
        {"1,665 pupils at 12,345",
         {{Value::currency(123450), Value::currency(100049)}},
         1665,
         {"20.562,75", "16.650,00"}},
    };
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKlasse = d.chkBeitraege = true;
    for (const auto& f : faelle) {
        for (int code : {111, 115, 101}) {
            SCOPED_TRACE(QStringLiteral("%1, list %2").arg(QString::fromUtf8(f.name)).arg(code).toStdString());
            db.execute("DELETE FROM Stammdaten");
            {
                plat::Transaction t(db);
                int nr = 0;
                for (int w = 0; w < f.wiederholt; ++w)
                    for (const auto& [b0, b1] : f.beitraege)
                        schueler(QStringLiteral("Kind %1").arg(++nr, 4, 10, QLatin1Char('0')), QStringLiteral("Kim"),
                                 code == 101 ? QStringLiteral("0a") : QStringLiteral("1a"),
                                 {{"Beitrag_0", b0}, {"Beitrag_1", b1}});
                t.commit();
            }
            bauen(code);
            mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
            const QStringList z = rumpf();
            const int n = gBericht.ListeSpalten;
            // The page: the rows' amounts, to the cent, add up to the sum row.
            static const QRegularExpression zeilenAnfang(QStringLiteral("^<TR class=\"(STD_[12]|Stammdaten)"));
            std::array<std::int64_t, 2> zeilensumme{};
            for (qsizetype i = 0; i < z.size(); ++i) {
                if (!zeilenAnfang.match(z[i]).hasMatch()) continue;
                const QStringList zellen = zellTexte(z, i, n);
                for (size_t k = 0; k < 2; ++k)
                    zeilensumme[k] += plat::parseGermanDecimal(zellen[n - 2 + static_cast<int>(k)], 2,
                                                               plat::Rounding::HalfAwayFromZero)
                                          .value_or(0);
            }
            const qsizetype zeile = z.indexOf(QStringLiteral("<TR class=\"STD_Summe\">"));
            ASSERT_GE(zeile, 0);
            const QStringList seite = zellTexte(z, zeile, n);
            ASSERT_EQ(seite.mid(n - 3), QStringList({"SUMME:"}) + f.summen);
            for (size_t k = 0; k < 2; ++k)
                EXPECT_EQ(plat::formatCurrency(plat::CurrencySum(zeilensumme[k]) * 100), f.summen[k]) << k;

            // The workbook: the same amounts as numbers, the sum row the sum of the rows' numbers.
            const QString pfad = mdlExcel::Excel_Export();
            ASSERT_EQ(geoeffnet.value(geoeffnet.size() - 1), pfad);
            const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
            QFile::remove(pfad);
            const int summe = b.letzteZeile();
            const int schueler = f.wiederholt * static_cast<int>(f.beitraege.size());
            ASSERT_EQ(summe, schueler + 2);  // titles, the pupils, sums
            EXPECT_EQ(b.zelle(summe, n - 2).text, QStringLiteral("SUMME:"));
            for (int c = n - 1; c <= n; ++c) {
                std::int64_t cent = 0;
                for (int r = 2; r < summe; ++r) cent += std::llround(b.zelle(r, c).wert * 100);
                const xlsxblatt::Zelle zelle = b.zelle(summe, c);
                EXPECT_TRUE(zelle.zahl && zelle.fett) << c;
                EXPECT_EQ(zelle.format, QStringLiteral("#,##0.00")) << c;
                EXPECT_EQ(zelle.wert, *plat::parseGermanNumber(seite[c - 1])) << c;
                EXPECT_EQ(std::llround(zelle.wert * 100), cent) << c;
            }
        }
    }
}

// The largest fees, in a long list and as an older installation stored them beyond today's bound: the page's
// sum row adds them exactly (no wrap at 64 bits) and shows them to the cent; the workbook holds each total
// as a number where a spreadsheet shows it to the cent (15 significant digits), else as the page's text.
TEST_F(ExcelExport, TheSumRowOfTheLargestFeesIsExactOnThePageAndInTheWorkbook) {
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkBeitraege = true;
    const struct {
        const char* name;
        int schueler;
        std::int64_t beitrag0;
        QStringList summen;  // the page's totals of Beitrag_0 and Beitrag_1
        QStringList zellen;  // the workbook's ("#" a number)
    } faelle[] = {
        {"101 pupils with the largest fee",
         101,
         999999999999900,
         {"10.099.999.999.998,99", "1,01"},
         {"10.099.999.999.998,99", "#1.01"}},
        {"two pupils with an older installation's largest fee",
         2,
         8999999999999990000,
         {"1.799.999.999.999.998,00", "0,02"},
         {"1.799.999.999.999.998,00", "#0.02"}},
        {"ten pupils with the largest fee",
         10,
         999999999999900,
         {"999.999.999.999,90", "0,10"},
         {"#999999999999.9", "#0.1"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        {
            plat::Transaction t(db);
            for (int i = 0; i < f.schueler; ++i)
                schueler(QStringLiteral("Kind %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Kim"), "1a",
                         {{"Beitrag_0", plat::Value::currency(f.beitrag0)}, {"Beitrag_1", plat::Value::currency(100)}});
            t.commit();
        }
        bauen(111);
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
        const QStringList z = rumpf();
        const qsizetype zeile = z.indexOf(QStringLiteral("<TR class=\"STD_Summe\">"));
        ASSERT_GE(zeile, 0);
        const int n = gBericht.ListeSpalten;
        EXPECT_EQ(zellTexte(z, zeile, n).mid(n - 3), QStringList({"SUMME:"}) + f.summen);

        const QString pfad = mdlExcel::Excel_Export();
        ASSERT_EQ(geoeffnet.value(geoeffnet.size() - 1), pfad);
        const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
        QFile::remove(pfad);
        const int summe = b.letzteZeile();
        EXPECT_EQ(summe, f.schueler + 2);
        EXPECT_EQ(b.zelle(summe, n - 2).text, QStringLiteral("SUMME:"));
        QStringList zellen;
        for (int c = n - 1; c <= n; ++c) {
            const xlsxblatt::Zelle x = b.zelle(summe, c);
            EXPECT_TRUE(x.fett) << c;
            zellen << (x.zahl ? QStringLiteral("#") + x.text : x.text);
            if (x.zahl) {
                EXPECT_EQ(x.format, QStringLiteral("#,##0.00")) << c;
            }
        }
        EXPECT_EQ(zellen, f.zellen);
    }
}

TEST_F(ExcelExport, PupilSheetKeepsAllThreeContactsYesMarksAndTheRemarkAsText) {
    // The remark as the box stores it: a tab, Shift+Enter, bold, a backslash, braces, euro and umlauts.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QString::fromUtf8("Café kostet 5 € \\ {x}\tnach Tab\u2028neue Zeile "));
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("wichtig"), fett);

    Schuelerblatt::Schuelerblatt s;
    s.Vorname = QStringLiteral("Eva");
    s.Nachname = QStringLiteral("Abel");
    s.Geburtsdatum = QStringLiteral("01.02.2015");
    s.Klasse = QStringLiteral("1a");
    s.Neu = true;
    for (size_t i = 0; i < 10; ++i) s.KontaktBezeichnung[i] = QStringLiteral("Feld %1").arg(i);
    s.Kontakt[0][0] = QStringLiteral("Mutter");
    s.Kontakt[1][0] = QStringLiteral("Vater & Sohn");
    s.Kontakt[2][5] = QStringLiteral("0171 555");
    s.AnmerkungRtf = plat::documentToRtf(&doc);
    s.BeitragBezeichnung[0] = QStringLiteral("Mensa");
    s.Beitrag[0] = QStringLiteral("1234,5");  // as typed: the sheet shows it as the lists show amounts
    s.BeitragBezeichnung[2] = QStringLiteral("Ausflug");
    s.Beitrag[2] = QStringLiteral("offen");
    s.Buchung[0][0] = QStringLiteral("11:45 - 12:15 M1");
    s.Buchung[4][6] = QStringLiteral("=Schach");
    Schuelerblatt::Schuelerblatt_Daten(s);

    // The report file prints the remark as its text, never as rich-text code.
    mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
    const QStringList body = rumpf();
    const QString anmerkung = QString::fromUtf8(
        "Café kostet 5 € \\ {x}<span style=\"white-space:pre\">&#9;</span>nach Tab<br />neue Zeile <b>wichtig</b><br "
        "/>");
    EXPECT_TRUE(body.filter(anmerkung).size() == 1) << body.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(body.filter(QStringLiteral("\\tab")).isEmpty());
    EXPECT_TRUE(body.filter(QStringLiteral("\\'")).isEmpty());
    EXPECT_EQ(body.filter(QStringLiteral(">1.234,50</TD>")).size(), 1);
    EXPECT_EQ(body.filter(QStringLiteral(">offen</TD>")).size(), 1);

    const QString pfad = mdlExcel::Excel_Export();
    const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
    QFile::remove(pfad);
    QStringList zeilen;
    for (int r = 1; r <= b.letzteZeile(); ++r) zeilen << b.texte(r, 8).join(QLatin1Char('|'));
    const QStringList erwartet = {
        "ART|BEZEICHNUNG||||||",
        "Geburtsdatum|01.02.2015||||||",
        "Klasse|1a||||||",
        "Schüler Neu|Ja||||||",
        "Nicht OG Schüler|||||||",
        "|KONTAKT 1|KONTAKT 2|KONTAKT 3||||",
        "Feld 0|Mutter|Vater & Sohn|||||",
        "Feld 1|||||||",
        "Feld 2|||||||",
        "Feld 3|||||||",
        "Feld 4|||||||",
        "Feld 5|||0171 555||||",
        "Feld 6|||||||",
        "Feld 7|||||||",
        "Feld 8|||||||",
        "Feld 9|||||||",
        "Notfall Rufnummer|||||||",
        QString::fromUtf8("Anmerkung|Café kostet 5 € \\ {x}\tnach Tab\nneue Zeile wichtig||||||"),
        "Mensa|1234.5||||||",
        "Ausflug|offen||||||",
        "TAG|ME|LZ|AG|AG|AG|AG|AG",
        "MO|11:45 - 12:15 M1||||||",
        "DI|||||||",
        "MI|||||||",
        "DO|||||||",
        "FR|||||||=Schach",
    };
    EXPECT_EQ(zeilen, erwartet);
    EXPECT_TRUE(b.zelle(19, 2).zahl);
    EXPECT_EQ(b.zelle(19, 2).format, QStringLiteral("#,##0.00"));
    EXPECT_FALSE(b.zelle(26, 8).zahl);
    EXPECT_TRUE(b.zelle(21, 1).fett);
}

}  // namespace
