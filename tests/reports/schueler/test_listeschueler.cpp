// The pupil lists and the lesson-time list: builders, row writer, sort keys and the writer of the file.
#include "schuelerliste_fixture.h"

#include "platform/valuetext.h"
#include "support/klassenschreibweisen.h"
#include "support/xlsxblatt.h"

#include <QFile>

namespace {

using namespace schuelerliste;
using mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen;
using mdlAnzeigeWEB_Browser::HtmlDatei;

class Schuelerliste : public ListenTest {};

// SortierFeld_Ermitteln returns a column only for an exact box text. A difference in letter case,
// a trailing blank, empty text or any added text gives an empty string, so that text can never
// reach the statement.
TEST_F(Schuelerliste, SortKeysMapTheExactBoxTextToAColumn) {
    const std::pair<const char*, const char*> faelle[] = {{"Nachname", "SCH_Name"},
                                                          {"Vorname", "SCH_Vorname"},
                                                          {"Geburtsdatum", "SCH_Geb"},
                                                          {"Klasse", "Klasse"},
                                                          {"Vater Handy", "Handy_Vater"},
                                                          {"nachname", ""},
                                                          {"Nachname ", ""},
                                                          {"", ""},
                                                          {"Nachname; DROP TABLE Stammdaten", ""}};
    for (const auto& [text, spalte] : faelle) {
        // Both levels get the same text, so one setting checks level 0 and level 1.
        gDialogZustand.frmDialog.cmbSortieren = {QString::fromUtf8(text), QString::fromUtf8(text)};
        EXPECT_EQ(Schuelerlisten::SortierFeld_Ermitteln(0), QString::fromLatin1(spalte)) << text;
        EXPECT_EQ(Schuelerlisten::SortierFeld_Ermitteln(1), QString::fromLatin1(spalte)) << text;
    }
}

TEST_F(Schuelerliste, ExtendedListFiltersAndSortsOnOneOrTwoLevels) {
    // Zorn and Gans are flagged NichtOG and Ernst is inactive; none of them appears in any case.
    // Fink (0b) appears only under the level filter " 0 " and the letter filter "b", not under
    // every class.
    schueler("Bauer", "Anna", "1a", {{"SCH_Geb", "15.03.2015"}});
    schueler("Adler", "Ben", "2b", {{"SCH_Geb", "01.12.2014"}});
    schueler("Adler", "Carl", "1b", {{"SCH_Geb", "20.05.2015"}});
    schueler("Zorn", "Dora", "1a", {{"NichtOG", true}});
    schueler("Ernst", "Eva", "1a", {{"aktiv", false}});
    schueler("Fink", "Fritz", "0b");
    schueler("Gans", "Gerd", "0a", {{"NichtOG", true}});
    schueler("Adler", "Anton", "1a", {{"SCH_Geb", "02.01.2016"}});

    struct Fall {
        int filter;
        const char* wert;
        int ebene;
        const char* erster;
        const char* zweiter;
        QStringList namen;
    };
    // With one level sorted by Nachname, ties stay in insertion order (Ben, Carl, Anton); the
    // second level by Vorname orders them Anton, Ben, Carl.
    const Fall faelle[] = {
        {0, "Alles auswählen", 0, "Nachname", "Vorname", {"Adler Ben", "Adler Carl", "Adler Anton", "Bauer Anna"}},
        {0, "Alles auswählen", 1, "Nachname", "Vorname", {"Adler Anton", "Adler Ben", "Adler Carl", "Bauer Anna"}},
        {0, "1a", 1, "Nachname", "Vorname", {"Adler Anton", "Bauer Anna"}},
        {1, "1", 1, "Klasse", "Nachname", {"Adler Anton", "Bauer Anna", "Adler Carl"}},
        {1, " 0 ", 0, "Nachname", "", {"Fink Fritz"}},
        {2, "b", 1, "Klasse", "Vorname", {"Fink Fritz", "Adler Carl", "Adler Ben"}},
        // The birth date sorts as the stored text, day first.
        {0, "Alles auswählen", 0, "Geburtsdatum", "", {"Adler Ben", "Adler Anton", "Bauer Anna", "Adler Carl"}},
        // A sort text that names no column leaves that level out.
        {0, "Alles auswählen", 1, "Vorname", "Nachname ", {"Bauer Anna", "Adler Anton", "Adler Ben", "Adler Carl"}},
        {0, "Alles auswählen", 0, "", "", {"Bauer Anna", "Adler Ben", "Adler Carl", "Adler Anton"}},
        // A filter value is a value, never part of the statement.
        {0, "1a' OR '1'='1", 0, "Nachname", "", {}},
        {2, "b' OR Kl_Nr <> '", 0, "Nachname", "", {}},
    };
    // Each case writes the whole filter and sort state, so no value from a previous case carries
    // over.
    for (const Fall& f : faelle) {
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        d.optFiltern = f.filter;
        // All three filter boxes are reset to kAlles, and only the box of the chosen filter gets
        // the case's value.
        d.cmbFiltern = {kAlles, kAlles, kAlles};
        d.cmbFiltern[static_cast<size_t>(f.filter)] = QString::fromUtf8(f.wert);
        d.optEbene = f.ebene;
        d.cmbSortieren = {QString::fromUtf8(f.erster), QString::fromUtf8(f.zweiter)};
        bauen(115);
        const QString fall = QStringLiteral("%1 %2 %3 %4")
                                 .arg(f.filter)
                                 .arg(QString::fromUtf8(f.wert))
                                 .arg(f.ebene)
                                 .arg(QString::fromUtf8(f.erster));
        EXPECT_EQ(spalteWerte(spalte(QStringLiteral("NAME"))), f.namen) << fall.toStdString();
        QStringList nummern;
        // NR counts 1 to n over the listed rows, so filtered-out pupils leave no gaps.
        for (int i = 1; i <= f.namen.size(); ++i) nummern << QString::number(i);
        EXPECT_EQ(spalteWerte(spalte(QStringLiteral("NR"))), nummern) << fall.toStdString();
        EXPECT_EQ(gBericht.ListeZeile, f.namen.size());
    }
    // After all builds, the shared connection gConn is closed again.
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(Schuelerliste, TheClassFilterTakesTheClassWithBlanksAroundItAndInEitherCase) {
    schueler("Bauer", "Anna", "1a");
    // The row also carries its level and letter; the filter "1A" must still match "1a", "1A " and
    // " 1a", and not 1b.
    schueler("Adler", "Ben", "1A ", {{"Schulstufe", 1}, {"Kl_Nr", "A"}});  // as an older file may hold it
    schueler("Zorn", "Carl", " 1a", {{"Schulstufe", 1}, {"Kl_Nr", "a"}});
    schueler("Fink", "Dora", "1b");
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.optFiltern = 0;
    d.cmbFiltern = {QStringLiteral("1A"), kAlles, kAlles};
    d.optEbene = 0;
    d.cmbSortieren = {QStringLiteral("Nachname"), QString()};
    bauen(115);
    EXPECT_EQ(spalteWerte(spalte(QStringLiteral("NAME"))), (QStringList{"Adler Ben", "Bauer Anna", "Zorn Carl"}));
}

// A class stored with blanks around it or in other letter case sorts as its class: its pupils stand together, by
// name, and " 2c" does not come first. The class column prints each class as stored.
TEST_F(Schuelerliste, ListsSortedByClassSortAClassByItsKey) {
    using klassenschreibweisen::Schueler_Eintragen;
    // The last argument is the level; " 2c", "2C" and "2c " are one class written three ways.
    Schueler_Eintragen(db, "Berg", "Bea", "1a", 1);
    Schueler_Eintragen(db, "Adler", "Ada", " 2c", 2);
    Schueler_Eintragen(db, "Cem", "Can", "2C", 2);
    Schueler_Eintragen(db, "Aaron", "Abe", "2c ", 2);
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.optEbene = 1;
    d.cmbSortieren = {QStringLiteral("Klasse"), QStringLiteral("Nachname")};
    d.chkKlasse = true;
    for (int code : {113, 114, 115}) {
        SCOPED_TRACE(code);
        // For 113 every pupil is set Neu and for 114 every pupil NichtOG, so each of the three
        // lists holds all four pupils.
        db.execute("UPDATE Stammdaten SET Neu = ?, NichtOG = ?", {code == 113, code == 114});
        bauen(code);
        // List 115 prints "Nachname Vorname" under NAME and the others print NACHNAME. section
        // takes the first word, so all three lists compare surnames only.
        const int name = spalte(code == 115 ? QStringLiteral("NAME") : QStringLiteral("NACHNAME"));
        QStringList namen;
        for (const QString& n : spalteWerte(name)) namen << n.section(' ', 0, 0);
        // Berg of 1a comes first. The three 2c pupils follow by surname (Aaron, Adler, Cem)
        // whatever spelling each row holds, so " 2c" does not sort before "1a".
        EXPECT_EQ(namen, (QStringList{"Berg", "Aaron", "Adler", "Cem"}));
        EXPECT_EQ(spalteWerte(spalte(QStringLiteral("KL"))), (QStringList{"1a", "2c ", " 2c", "2C"}));
    }
}

TEST_F(Schuelerliste, ALevelThatIsNoWholeNumberIsRefusedWithAMessageAndNoList) {
    schueler("Bauer", "Anna", "1a");
    gDialogZustand.frmDialog.optFiltern = 1;
    // With the level box left at every level, the list is built and shown.
    ASSERT_NE(anzeigen([] { bauen(115); }), nullptr);  // all levels
    // None of these is a whole number, the empty text included. Each must give no list, no viewer
    // and exactly one message.
    for (const char* wert : {"drei", "1 OR 1=1", "2,5", ""}) {
        // Messages are cleared first, so each value is checked for its own single message.
        boxen.clear();
        gDialogZustand.frmDialog.cmbFiltern[1] = QString::fromUtf8(wert);
        EXPECT_EQ(anzeigen([] { bauen(115); }), nullptr) << wert;
        ASSERT_EQ(boxen.shown().size(), 1u) << wert;
        EXPECT_TRUE(boxen.shown()[0].text.startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden.")));
        EXPECT_TRUE(boxen.shown()[0].text.contains(QStringLiteral("keine ganze Zahl"))) << wert;
        EXPECT_FALSE(plat::form<frmAnzeige_WEB_Browser>()->isVisible()) << wert;
    }
}

TEST_F(Schuelerliste, BlocksCarryContactsFeesAndTheirTotalsUnderTheirOwnColumns) {
    // All fees are switched off, then only Beitrag_2 and Beitrag_5 back on. Abel's 99 in Beitrag_0
    // therefore never appears.
    db.execute(QStringLiteral("UPDATE Einstellungen SET BeitragAktiv = 0 WHERE Feld LIKE 'Beitrag_%'"));
    db.execute(QStringLiteral(
        "UPDATE Einstellungen SET BeitragAktiv = 1, BeitragBezeichnung = 'Essensgeld' WHERE Feld = 'Beitrag_2'"));
    db.execute(QStringLiteral(
        "UPDATE Einstellungen SET BeitragAktiv = 1, BeitragBezeichnung = 'Ausflug' WHERE Feld = 'Beitrag_5'"));
    auto geld = [](double d) { return plat::Value::currencyFromDouble(d); };
    // The birth date is stored with blanks around it and printed without them.
    schueler("Abel", "Anna", "1a",
             {{"SCH_Geb", " 01.02.2015 "},
              {"GV_Name1", "Abel"},
              {"Tel_privat1", "111"},
              {"Strasse2", "Weg 2"},
              {"Beitrag_0", geld(99)},
              {"Beitrag_2", geld(12.5)},
              {"Beitrag_5", geld(3)}});
    schueler("Brandt", "Ben", "1a",
             {{"SCH_Geb", "03.04.2015"},
              {"GV_Name1", "Brandt"},
              {"Tel_privat2", " "},
              {"GV_Name3", "Oma"},
              {"Beitrag_2", geld(1000)}});
    schueler("Claus", "Cem", "1a", {{"Mobil3", "0170"}, {"Beitrag_2", geld(0)}, {"Beitrag_5", geld(2.25)}});
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKontakteNeu = d.chkGebDatum = d.chkKlasse = d.chkBeitraege = true;
    // Contact slot 0 shows Name, slot 1 nothing and slot 2 Telefon.
    d.cmbKontakte = {QStringLiteral("Name"), QString(), QStringLiteral("Telefon")};
    bauen(115);

    // Ten columns: name, birth date, class, five contact columns and the two active fees.
    ASSERT_EQ(gBericht.ListeSpalten, 10);
    // The row types become the class names of the table rows (Stammdaten plus type), as the HTML
    // check below confirms.
    EXPECT_EQ(typen(), (QStringList{"1", "111", "113", "112", "111", "112"}));
    EXPECT_EQ(zeile(1), (QStringList{"Abel Anna", "01.02.2015", "1a", "Abel", "", "111", "", "", "12,50", "3,00"}));
    EXPECT_EQ(zeile(2), (QStringList{"Brandt Ben", "03.04.2015", "1a", "Brandt", "", "", "", "", "1.000,00", ""}));
    // A phone number of one blank still forms a row and keeps the blank.
    EXPECT_EQ(zeile(3), (QStringList{"", "", "", "", "", " ", "", "", "", ""}));
    EXPECT_EQ(zeile(4), (QStringList{"", "", "", "Oma", "", "", "", "", "", ""}));
    // An amount of 0 prints "0,00", while a fee with no amount, such as Brandt's Beitrag_5, stays
    // empty.
    EXPECT_EQ(zeile(5), (QStringList{"Claus Cem", "", "1a", "", "", "", "", "", "0,00", "2,25"}));
    EXPECT_EQ(zeile(6), (QStringList{"", "", "", "", "", "", "0170", "", "", ""}));

    HTML_Bericht_Erstellen();
    const QStringList z = rumpf();
    QStringList klassen;
    for (const QString& l : z)
        if (l.startsWith(QStringLiteral("<TR class=\"Stammdaten"))) klassen << l;
    EXPECT_EQ(klassen, (QStringList{"<TR class=\"Stammdaten1\">", "<TR class=\"Stammdaten111\">",
                                    "<TR class=\"Stammdaten113\">", "<TR class=\"Stammdaten112\">",
                                    "<TR class=\"Stammdaten111\">", "<TR class=\"Stammdaten112\">"}));
    const qsizetype summe = z.indexOf(QStringLiteral("<TR class=\"STD_Summe\">"));
    ASSERT_GE(summe, 0);
    // The label SUMME: stands in the eighth column. The sums are 12,50 + 1.000,00 + 0,00 =
    // 1.012,50 and 3,00 + 2,25 = 5,25.
    EXPECT_EQ(zellTexte(z, summe, 10), (QStringList{" ", "", "", "", "", "", "", "SUMME:", "1.012,50", "5,25"}));
    // The sum row and its ten cells are the last table content; only the closing tags follow.
    EXPECT_EQ(z.mid(summe + 11), (QStringList{"</TR>", "</TABLE>", "</div>", "</BODY>", "</HTML>"}));

    // Without contact columns every pupil is one row, whatever its contacts hold, and numbered.
    d.chkKontakteNeu = false;
    bauen(115);
    EXPECT_EQ(typen(), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(zeile(2).mid(0, 4), (QStringList{"2", "Brandt Ben", "03.04.2015", "1a"}));
}

TEST_F(Schuelerliste, EachListHasItsNameColumns) {
    schueler("Abel", "Anna", "1a", {{"Neu", true}});
    schueler("Fink", "Fritz", "0b", {{"Schwimmer", "JA"}, {"Kennung", "K-7"}, {"Baustein", "Lesen"}});
    struct Fall {
        int code;
        bool kontakte;
        QStringList titel;
        QStringList ersteZeile;
    };
    // With contacts ticked, list 115 drops NR, and the category Name adds the two columns Nachname
    // and Vorname, empty for Abel, who has no contact.
    const Fall faelle[] = {
        {111, false, {"NAME"}, {"Abel Anna"}},
        {112, false, {"NR", "NACHNAME", "VORNAME"}, {"1", "Abel", "Anna"}},
        {115, false, {"NR", "NAME"}, {"1", "Abel Anna"}},
        {115, true, {"NAME", "Nachname", "Vorname"}, {"Abel Anna", "", ""}},
        {113, false, {"NR", "NACHNAME", "VORNAME", "KL"}, {"1", "Abel", "Anna", "1a"}},
    };
    for (const Fall& f : faelle) {
        gDialogZustand.frmDialog.chkKontakteNeu = f.kontakte;
        // The contact selection is reset each case, so only chkKontakteNeu changes between the two
        // 115 cases.
        gDialogZustand.frmDialog.cmbKontakte = {QStringLiteral("Name"), QString(), QString()};
        bauen(f.code);
        QStringList titel;
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) titel << gBericht.SpalteLesen(c).Titel;
        EXPECT_EQ(titel, f.titel) << f.code;
        EXPECT_EQ(zeile(1), f.ersteZeile) << f.code;
    }
    // The optional fields follow the class, in the order of the column set-up.
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKontakteNeu = false;
    d.chkSchwimmer = d.chkKennung = d.chkBaustein = true;
    // List 101 shows only the beginner Fink. The three optional fields print in the order
    // Schwimmer, Kennung, Baustein.
    bauen(101);
    EXPECT_EQ(zeile(1), (QStringList{"1", "Fink", "Fritz", "JA", "K-7", "Lesen"}));
}

TEST_F(Schuelerliste, SchoolBeginnersNewAndNichtOGListsSelectTheirPupils) {
    schueler("Fink", "Fritz", "0b", {{"Neu", true}});
    schueler("Gans", "Gerd", "0a", {{"NichtOG", true}});
    schueler("Ernst", "Eva", "1a", {{"aktiv", false}, {"Neu", true}});
    schueler("Adler", "Ben", "2b", {{"Neu", true}});
    schueler("Zorn", "Dora", "1a", {{"NichtOG", true}, {"GV_Name2", "Opa"}});
    schueler("Bauer", "Anna", "1a");
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;

    bauen(101);  // one level: beginners flagged NichtOG too
    // Only the level-0 pupils Fink and Gans are listed.
    EXPECT_EQ(spalteWerte(spalte(QStringLiteral("NACHNAME"))), (QStringList{"Fink", "Gans"}));
    // With two levels, Gans, who is flagged NichtOG, is left out.
    d.optEbene = 1;
    bauen(101);
    EXPECT_EQ(spalteWerte(spalte(QStringLiteral("NACHNAME"))), (QStringList{"Fink"}));

    // New pupils: active or not, of level 1 and above, by class; the class column without the class box.
    bauen(113);
    ASSERT_EQ(gBericht.ListeSpalten, 4);
    EXPECT_EQ(zeile(1), (QStringList{"1", "Ernst", "Eva", "1a"}));
    EXPECT_EQ(zeile(2), (QStringList{"2", "Adler", "Ben", "2b"}));
    EXPECT_EQ(gBericht.ListeZeile, 2);
    // List 114 takes only Zorn; Gans, though NichtOG, is of level 0.
    bauen(114);
    EXPECT_EQ(zeile(1), (QStringList{"1", "Zorn", "Dora", "1a"}));
    EXPECT_EQ(gBericht.ListeZeile, 1);

    // The contact choice of the dialog stays for these lists; every contact row is kept.
    d.chkKontakteNeu = true;
    d.cmbKontakte = {QStringLiteral("Name"), QString(), QString()};
    bauen(114);
    // Zorn's own row is followed by a contact row whose first contact column holds "Opa".
    EXPECT_EQ(typen(), (QStringList{"111", "112"}));
    EXPECT_EQ(zeile(2), (QStringList{"", "", "", "", "Opa", ""}));
}

TEST_F(Schuelerliste, MarkupInNamesAndContactsIsPrintedAsTextInEveryList) {
    const QString boese = QStringLiteral("<script>alert(1)</script>");
    schueler(boese, "Eva", "1a", {{"GV_Name1", "Müller & Söhne"}, {"Neu", true}});
    schueler(boese, "Ida", "1b", {{"GV_Name1", "Müller & Söhne"}, {"NichtOG", true}});
    schueler(boese, "Udo", "0a", {{"GV_Name1", "Müller & Söhne"}});
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKontakteNeu = true;
    d.cmbKontakte = {QStringLiteral("Name"), QString(), QString()};
    // Each list code has a pupil it selects: Eva (Neu) for 113, Ida (NichtOG) for 114, Udo (0a)
    // for 101.
    for (int code : {111, 112, 113, 114, 115, 101}) {
        bauen(code);
        // At least one row must be built, so the escape checks below cannot pass on an empty list.
        ASSERT_GE(gBericht.ListeZeile, 1) << code;
        HTML_Bericht_Erstellen();
        const QString text = rumpf().join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;"))) << code;
        EXPECT_TRUE(text.contains(QStringLiteral(">Müller &amp; Söhne</TD>"))) << code;
        // The raw tag must not appear anywhere in the body.
        EXPECT_FALSE(text.contains(QStringLiteral("<script>"))) << code;
    }
}

// Builds the report table by hand, with two columns and one type per row. It checks the row class
// names, title block, table head and cell form that HTML_Liste_Stammdaten writes for each list
// number.
TEST_F(Schuelerliste, WriterTitlesRowClassesAndShading) {
    struct Fall {
        int code;
        QStringList typen;
        const char* titel;  // nullptr: no title block
        QStringList klassen;
    };
    const Fall faelle[] = {
        {111, {"1", "1", "1"}, "<h1>NAMENSLISTE</h1><BR>", {"STD_1", "STD_2", "STD_1"}},
        {113, {"1", "1", "1"}, "<h1>NEUE SCHÜLER</h1><BR>", {"Stammdaten1", "Stammdaten2", "Stammdaten1"}},
        // A row without a number is not printed; the shading looks at the row after each printed one.
        {113, {"1", "1", "", "1"}, "<h1>NEUE SCHÜLER</h1><BR>", {"Stammdaten1", "Stammdaten2", "Stammdaten2"}},
        {114, {"1", "x", "1"}, "<h1>NICHT OG SCHÜLER</h1><BR>", {"Stammdaten1", "Stammdaten1"}},
        {3, {"1", "1"}, "<h1>UNTERRICHTSZEITEN DER KLASSEN</h1><BR>", {"Stammdaten1", "Stammdaten2"}},
        {115,
         {"1", "111", "113", "112", "1", "1"},
         "<h1>STAMMDATEN</h1><BR>",
         {"Stammdaten1", "Stammdaten111", "Stammdaten113", "Stammdaten112", "Stammdaten1", "Stammdaten1"}},
        {101,
         {"111", "112", "21", "1"},
         "<h1>SCHULANFÄNGER</h1><BR>",
         {"Stammdaten111", "Stammdaten112", "Stammdaten1"}},
        {112,
         {"1", "1", "2", "1", "2"},
         "<h1>STAMMDATEN</h1><BR>",
         {"Stammdaten1", "StammdatenGV21", "StammdatenGV22", "StammdatenGV11", "StammdatenGV13"}},
        {0, {"1"}, nullptr, {"Stammdaten1"}},
    };
    for (const Fall& f : faelle) {
        // Code 0 is no list of the menu; it gets no title block and no table head.
        gListenNr = f.code;
        gBericht = Berichtstabelle();
        gBericht.ListeSpalten = 2;
        gBericht.Spalte(1) = {QStringLiteral("NR"), QStringLiteral("NR"), 5, 2};
        gBericht.Spalte(2) = {QStringLiteral("NAME"), QStringLiteral("NAME"), 15, 1};
        for (int r = 1; r <= f.typen.size(); ++r) {
            gBericht.Typ(r) = f.typen[r - 1];
            gBericht.Zelle(r, 1) = QString::number(r);
        }
        // The row count is set to the number of types, so rows with an empty or unknown type are
        // still handed to the writer.
        gBericht.ListeZeile = static_cast<int>(f.typen.size());
        HtmlDatei d;
        Schuelerlisten::HTML_Liste_Stammdaten(d);
        const QStringList z = d.zeilen();
        QStringList klassen;
        for (const QString& l : z)
            if (l.startsWith(QStringLiteral("<TR class=\"")) && !l.contains(QStringLiteral("Kopf")))
                klassen << l.mid(11, l.size() - 13);
        EXPECT_EQ(klassen, f.klassen) << f.code;
        EXPECT_EQ(z.contains(QStringLiteral("<div id=\"kopf_mitte\">")), f.titel != nullptr) << f.code;
        if (f.titel) {
            EXPECT_TRUE(z.contains(QString::fromUtf8(f.titel))) << f.code;
        }
        EXPECT_EQ(z.contains(QStringLiteral("<THEAD>")), f.code != 0) << f.code;
        // The name list has plain cells; the others width and alignment.
        EXPECT_EQ(z.contains(QStringLiteral("<TD>1</TD>")), f.code == 111) << f.code;
        EXPECT_EQ(z.back(), QStringLiteral("</HTML>"));
    }
}

TEST_F(Schuelerliste, TheSumRowIsWrittenOnlyForPupilListsWithAFeeColumn) {
    // Fees are ticked, and the new database has two fees active, so list 111 gets two fee columns.
    gDialogZustand.frmDialog.chkBeitraege = true;
    schueler("Abel", "Anna", "1a", {{"Beitrag_0", plat::Value::currencyFromDouble(10)}});
    bauen(111);  // the two fees of a new database are active
    HTML_Bericht_Erstellen();
    QStringList z = rumpf();
    qsizetype s = z.indexOf(QStringLiteral("<TR class=\"STD_Summe\">"));
    ASSERT_GE(s, 0);
    // The second fee has no amount for Abel and still sums to "0,00".
    EXPECT_EQ(zellTexte(z, s, 3), (QStringList{"SUMME:", "10,00", "0,00"}));

    db.insert(QStringLiteral("Klassen"), {{"Klasse", "1a"}, {"Tag_Zahl", 0}});
    bauen(3);
    HTML_Bericht_Erstellen();
    // The lesson-time list never gets a sum row, even with the fee box ticked.
    EXPECT_FALSE(rumpf().contains(QStringLiteral("<TR class=\"STD_Summe\">")));

    // With every fee switched off there is no fee column, so list 115 writes no sum row.
    db.execute(QStringLiteral("UPDATE Einstellungen SET BeitragAktiv = 0"));
    bauen(115);
    HTML_Bericht_Erstellen();
    EXPECT_FALSE(rumpf().contains(QStringLiteral("<TR class=\"STD_Summe\">")));
}

TEST_F(Schuelerliste, AmountsReadAlikeInRowsAndSumsAndStayNumbersInTheWorkbook) {
    // The two fees of a new database: Mitgliedsbeitrag (Beitrag_0) and Betreuungsbeitrag (Beitrag_1).
    auto geld = [](std::int64_t cent) { return plat::Value::currency(cent * 100); };
    schueler("Abel", "Anna", "1a", {{"Beitrag_0", geld(9999999999999)}, {"Beitrag_1", geld(-123450)}});
    schueler("Brandt", "Ben", "1a", {{"Beitrag_0", geld(1234567890123)}, {"Beitrag_1", geld(7)}});
    schueler("Claus", "Cem", "1a", {{"Beitrag_0", geld(-99)}});
    schueler("Dorn", "Dina", "1a", {{"Beitrag_0", geld(0)}, {"Beitrag_1", geld(-10000000)}});
    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    d.chkKlasse = d.chkBeitraege = true;
    bauen(115);
    // Five columns: NR, NAME, KL and the two fees.
    ASSERT_EQ(gBericht.ListeSpalten, 5);

    // Every amount with thousands separators and two decimals, in the rows as in the sum row.
    HTML_Bericht_Erstellen();
    const QStringList z = rumpf();
    QList<QStringList> zeilen;
    for (qsizetype i = 0; i < z.size(); ++i)
        if (z[i].startsWith(QStringLiteral("<TR class=\"Stammdaten")) ||
            z[i] == QStringLiteral("<TR class=\"STD_Summe\">"))
            zeilen << zellTexte(z, i, 5).mid(3);
    const QList<QStringList> betraege = {{"99.999.999.999,99", "-1.234,50"},
                                         {"12.345.678.901,23", "0,07"},
                                         {"-0,99", ""},
                                         {"0,00", "-100.000,00"},
                                         {"112.345.678.900,23", "-101.234,43"}};
    EXPECT_EQ(zeilen, betraege);

    // The workbook holds the same amounts as numbers in the currency format, the sum row too.
    const QString pfad = mdlExcel::Excel_Export();
    // Exactly one file was opened, the exported workbook.
    ASSERT_EQ(geoeffnet, QStringList{pfad});
    const xlsxblatt::Blatt b = xlsxblatt::lesen(pfad);
    QFile::remove(pfad);
    // Row 1 is the head, rows 2 to 5 the pupils and row 6 the sum row.
    ASSERT_EQ(b.letzteZeile(), 6);
    EXPECT_EQ(b.zelle(6, 3).text, QStringLiteral("SUMME:"));
    for (int r = 2; r <= 6; ++r)
        for (int c = 4; c <= 5; ++c) {
            const QString text = betraege[r - 2][c - 4];
            const xlsxblatt::Zelle zelle = b.zelle(r, c);
            // An empty amount must not be stored as a number cell.
            if (text.isEmpty()) {
                EXPECT_FALSE(zelle.zahl) << r << "/" << c;
                continue;
            }
            EXPECT_TRUE(zelle.zahl) << r << "/" << c << " " << zelle.text.toStdString();
            EXPECT_EQ(zelle.format, QStringLiteral("#,##0.00")) << r << "/" << c;
            // The stored number must equal the printed German text read back as a number, to
            // within 1e-6.
            EXPECT_NEAR(zelle.wert, *plat::parseGermanNumber(text), 1e-6) << r << "/" << c;
        }
}

TEST_F(Schuelerliste, LessonTimesArePlacedByClassAndWeekday) {
    auto zeit = [](const char* t) { return plat::Value::time(QTime::fromString(QString::fromLatin1(t), "hh:mm")); };
    // The afternoon times default to empty values, so class 2a has none.
    auto tag = [&](const char* k, int t, const char* b, const char* e, plat::Value bnm = {}, plat::Value enm = {}) {
        db.insert(QStringLiteral("Klassen"), {{"Klasse", k},
                                              {"Tag_Zahl", t},
                                              {"Unterrichtsbeginn", zeit(b)},
                                              {"Unterrichtsende", zeit(e)},
                                              {"UnterrichtsbeginnNM", bnm},
                                              {"UnterrichtsendeNM", enm}});
    };
    // The days are inserted out of order, yet the cells follow the weekdays 0 to 4.
    for (int t : {4, 0, 1, 2, 3}) tag("1a", t, "07:45", "12:15", zeit("00:00"), zeit("00:00"));
    // Without a row for day 2, the Wednesday cell of 1b stays empty.
    for (int t : {0, 1, 3, 4}) tag("1b", t, "08:00", "13:00", zeit("14:00"), zeit("15:30"));  // no Wednesday
    for (int t = 0; t < 5; ++t) tag("2a", t, "08:00", t == 2 ? "11:00" : "12:00");
    bauen(3);
    ASSERT_EQ(gBericht.ListeZeile, 3);
    // Afternoon times of 00:00 are printed as stored, unlike missing ones, which print " - ".
    const QString a = QStringLiteral("07:45 - 12:15\r\n00:00 - 00:00");
    const QString b = QStringLiteral("08:00 - 13:00\r\n14:00 - 15:30");
    EXPECT_EQ(zeile(1), (QStringList{"1a", a, a, a, a, a}));
    EXPECT_EQ(zeile(2), (QStringList{"1b", b, b, "", b, b}));
    const QString c = QStringLiteral("08:00 - 12:00\r\n - ");
    EXPECT_EQ(zeile(3), (QStringList{"2a", c, c, QStringLiteral("08:00 - 11:00\r\n - "), c, c}));
    EXPECT_EQ(typen(), (QStringList{"1", "1", "1"}));

    db.execute(QStringLiteral("DELETE FROM Klassen"));
    bauen(3);
    // With the table Klassen empty, the list has no rows.
    EXPECT_EQ(gBericht.ListeZeile, 0);
}

// Rows of one class in table Klassen written with blanks around it or in other letter case are one row, labelled
// as its first row writes it without blanks, with the times of its first rows; the rows in the order of the keys.
TEST_F(Schuelerliste, LessonTimesGiveOneRowPerClassInTheOrderOfTheKeys) {
    using klassenschreibweisen::Klasse_Eintragen;
    Klasse_Eintragen(db, "1a", "1", "a", "07:45", "12:15");
    Klasse_Eintragen(db, " 3d", "3", "d", "08:00", "13:00");
    Klasse_Eintragen(db, "2c", "2", "c", "08:00", "12:00");
    // "2c" and "2C " form one row, labelled "2c" with the 08:00 - 12:00 of the first row. " 3d" is
    // labelled "3d".
    Klasse_Eintragen(db, "2C ", "2", "C", "09:00", "11:00");
    bauen(3);
    ASSERT_EQ(gBericht.ListeZeile, 3);
    auto zeiten = [](const char* k, const char* t) {
        const QString z = QString::fromLatin1(t) + QStringLiteral("\r\n - ");
        return QStringList{QString::fromLatin1(k), z, z, z, z, z};
    };
    EXPECT_EQ(zeile(1), zeiten("1a", "07:45 - 12:15"));
    EXPECT_EQ(zeile(2), zeiten("2c", "08:00 - 12:00"));
    EXPECT_EQ(zeile(3), zeiten("3d", "08:00 - 13:00"));
}

}  // namespace
