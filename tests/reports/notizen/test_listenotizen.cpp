// The two note lists: the rows each filter gives, the file, and the dialog that asks for them.
#include "app/frmStart.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/notizen/ListeNotizen.h"
#include "reports/notizen/frmListeNotizen.h"
#include "shell/mdlFehler.h"
#include "support/berichtstest.h"

#include "platform/valuetext.h"
#include "support/berichtsschule.h"
#include "support/klassenschreibweisen.h"

#include <QFile>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mdlAnzeigeWEB_Browser;

namespace {

// Fixture for the note lists. Each test gets four pupils with group and day-plan notes, and
// ListeNotizen is registered. The dialog's remembered positions are reset so that a choice made in
// an earlier test does not carry over into this one.
class Notizlisten : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        // The base setup must come first, because every insert below goes through its db.
        BerichtTest::SetUp();
        ListeNotizen::Registrieren();
        frmListeNotizen::positionen = {};
        // Pupils: two with the surname Berg, one deactivated pupil (the lists show her notes all the same).
        anna = schueler("Berg", "Anna", "2a", true);
        ben = schueler("Adler", "Ben", "1b", true);
        cora = schueler("Zander", "Cora", "2a", false);
        dora = schueler("Berg", "Dora", "3c", true);
        notiz(anna, "GR1", "Mensa 1", "MO", "12:00 - 12:30", "vegetarisch");
        notiz(anna, "GR1", "Mensa 1", "MO", "12:00 - 12:30", "vegetarisch");  // the same note twice: listed once
        notiz(ben, "GR2", "Lernzeit", "DI", "13:30 - 14:15", "kommt später");
        // The note holds markup. The list rows must carry it escaped, as &lt;b&gt;…, and the
        // viewer must show it as plain characters.
        notiz(cora, "GR3", "Sport", "DI", "14:00 - 15:30", "<b>Attest</b>");
        notiz(dora, "GR7", "Chor", "FR", "14:00 - 15:00", "nur 1. Hälfte");
        notiz(ben, "GR1", "Mensa 2", "DI", "12:30 - 13:00", "Allergie");
        // Day-plan notes: Anna on MO in the first unit, Ben on DI and Dora on MO in the same later
        // unit. This gives the unit and day filters one note each to separate.
        wpNotiz(anna, "08:00 - 08:45", "MO", "Frühbetreuung");
        wpNotiz(ben, "10:30 - 11:15", "DI", "Logopädie <b>");
        wpNotiz(dora, "10:30 - 11:15", "MO", "Arzt");
    }
    // Flushing DeferredDelete makes the windows that unloadAll closed actually get destroyed
    // before the base teardown. Otherwise they would live on into the next test.
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }
    // Returns the new row's id as an int. The school level is the class's first character read as
    // a number, so "2a" gives 2 and "1b" gives 1. A class with no leading digit gives 0.
    int schueler(const char* nachname, const char* vorname, const char* klasse, bool aktiv) {
        return static_cast<int>(
            db.insert(QStringLiteral("Stammdaten"), {{"SCH_Name", QString::fromUtf8(nachname)},
                                                     {"SCH_Vorname", QString::fromUtf8(vorname)},
                                                     {"Klasse", QString::fromUtf8(klasse)},
                                                     {"Schulstufe", QString::fromUtf8(klasse).left(1).toInt()},
                                                     {"aktiv", aktiv}}));
    }
    // A group note for one pupil. L_Name becomes the group cell of list 41, and Zeit becomes its
    // time cell.
    void notiz(int id, const char* gr, const char* lName, const char* tag, const char* zeit, const char* text) {
        db.insert(QStringLiteral("SCH_Notiz"), {{"SCH_ID", id},
                                                {"GR", gr},
                                                {"L_Name", QString::fromUtf8(lName)},
                                                {"Tag", tag},
                                                {"Zeit", zeit},
                                                {"Notiz", QString::fromUtf8(text)}});
    }
    void wpNotiz(int id, const char* ue, const char* tag, const char* text) {
        // The counter is function-local static, so it keeps counting across the tests of the
        // process. The first call of a later test does not start at 1 again.
        static int naechste = 0;
        db.insert(QStringLiteral("WP_Notiz"),
                  {{"ID", ++naechste}, {"SCH_ID", id}, {"UE", ue}, {"Tag", tag}, {"Notiz", QString::fromUtf8(text)}});
        // Each day-plan note also adds a unit row with the same number as ID and Sort_NR, so units
        // sort in call order. Ben's and Dora's shared unit is stored twice, yet the dialog offers
        // it once.
        db.insert(QStringLiteral("Unterrichtseinheiten"), {{"ID", naechste}, {"Zeit", ue}, {"Sort_NR", naechste}});
    }
    // The data rows of the report table, cells joined by '|'.
    static QStringList zeilen(int spalten) {
        QStringList out;
        for (int r = 1; r <= gBericht.ListeZeile; ++r) {
            EXPECT_EQ(gBericht.TypLesen(r), QStringLiteral("1"));
            QStringList z;
            for (int c = 1; c <= spalten; ++c) z << gBericht.ZelleLesen(r, c);
            out << z.join(QLatin1Char('|'));
        }
        return out;
    }
    // Rows ordered by surname (the first word); equal surnames in the database's order.
    static bool nachNachname(const QStringList& l) {
        // Only the text before the first blank is compared, with QString's case-sensitive order:
        // "Adler" < "Berg" < "Zander". Because is_sorted uses strict less, "Berg Anna" and "Berg
        // Dora" pass in either order.
        return std::is_sorted(l.begin(), l.end(), [](const QString& a, const QString& b) {
            return a.section(QLatin1Char(' '), 0, 0) < b.section(QLatin1Char(' '), 0, 0);
        });
    }
    // Takes its list by value and sorts the copy. Comparing sorted copies lets the row order among
    // equal surnames vary.
    static QStringList sortiert(QStringList l) {
        l.sort();
        return l;
    }
    // Database ids of the four pupils, set in SetUp.
    int anna = 0, ben = 0, cora = 0, dora = 0;
};

}  // namespace

// Every case sets the dialog state in the order group, day, class, then builds list 41. The rows
// must be sorted by surname and must match the expected set.
TEST_F(Notizlisten, GroupNotesFollowEveryFilterCombination) {
    // The cells are name, class, day, group, time and note. Cora is deactivated and still listed.
    const QString annaMo = QStringLiteral("Berg Anna|2a|MO|Mensa 1|12:00 - 12:30|vegetarisch");
    const QString benDi = QStringLiteral("Adler Ben|1b|DI|Lernzeit|13:30 - 14:15|kommt später");
    const QString benMensa = QStringLiteral("Adler Ben|1b|DI|Mensa 2|12:30 - 13:00|Allergie");
    // The note's markup is escaped in the cell.
    const QString cora2 = QStringLiteral("Zander Cora|2a|DI|Sport|14:00 - 15:30|&lt;b&gt;Attest&lt;/b&gt;");
    const QString doraFr = QStringLiteral("Berg Dora|3c|FR|Chor|14:00 - 15:00|nur 1. Hälfte");
    struct Fall {
        const char* gruppe;
        const char* tag;
        const char* klasse;
        QStringList erwartet;
    };
    // "Mensa" takes both "Mensa 1" and "Mensa 2". "Arbeitsgruppe" takes Sport and Chor. A group
    // typed as "Sport" lists nothing, even though a group by that name exists. A class text with
    // quotes and an OR clause lists nothing.
    const Fall faelle[] = {
        {"Alle", "Alle", "Alle", {benDi, benMensa, annaMo, doraFr, cora2}},
        {"Mensa", "Alle", "Alle", {benMensa, annaMo}},
        {"Mensa", "DI", "Alle", {benMensa}},
        {"Lernzeit", "Alle", "Alle", {benDi}},
        {"Arbeitsgruppe", "Alle", "Alle", {doraFr, cora2}},
        {"Arbeitsgruppe", "DI", "2a", {cora2}},
        {"Alle", "Alle", "2a", {annaMo, cora2}},
        {"Alle", "Alle", " 2A ", {annaMo, cora2}},  // one class, blanks around it and letter case aside
        {"Mensa", "FR", "Alle", {}},
        {"Alle", "mo", "Alle", {annaMo}},  // typed in lower case: the database compares case-blind
        {"Sport", "Alle", "Alle", {}},     // a typed text that names no group
        {"Alle", "DI", "2a' OR '1'='1", {}},
    };
    // List number 41 is set before Spaltenkopf_Festlegen, as everywhere in this file. The heads
    // are fixed once, before all cases.
    gListenNr = 41;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    for (const Fall& f : faelle) {
        gDialogZustand.frmListeNotizen = {QString::fromUtf8(f.gruppe), QString::fromUtf8(f.tag),
                                          QString::fromUtf8(f.klasse)};
        ListeNotizen::Liste_SCH_Notizen_Daten();
        const QStringList ist = zeilen(6);
        EXPECT_TRUE(nachNachname(ist)) << ist.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(sortiert(ist), sortiert(f.erwartet)) << f.gruppe << " " << f.tag << " " << f.klasse;
        // Building the list must leave the connection closed, also when no row is found.
        EXPECT_FALSE(gConn.isOpen());
    }
}

// The day-plan list takes unit, day and class in that order. The class field stays "3c" in every
// case, yet Ben (1b) and Anna (2a) are listed, so this list filters on unit and day only.
TEST_F(Notizlisten, DayPlanNotesFollowUnitAndDay) {
    struct Fall {
        const char* ue;
        const char* tag;
        QStringList erwartet;
    };
    // Five cells: name, class, day, unit, note. The trailing "<b>" of Ben's note is escaped as
    // well.
    const QString benDi = QStringLiteral("Adler Ben|1b|DI|10:30 - 11:15|Logopädie &lt;b&gt;");
    const QString annaMo = QStringLiteral("Berg Anna|2a|MO|08:00 - 08:45|Frühbetreuung");
    const QString doraMo = QStringLiteral("Berg Dora|3c|MO|10:30 - 11:15|Arzt");
    const Fall faelle[] = {
        {"Alle", "Alle", {benDi, annaMo, doraMo}},
        {"Alle", "MO", {annaMo, doraMo}},
        {"10:30 - 11:15", "Alle", {benDi, doraMo}},
        {"10:30 - 11:15", "MO", {doraMo}},
        {"08:00 - 08:45", "DI", {}},
    };
    gListenNr = 42;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    for (const Fall& f : faelle) {
        gDialogZustand.frmListeNotizen = {QString::fromUtf8(f.ue), QString::fromUtf8(f.tag), QStringLiteral("3c")};
        ListeNotizen::Liste_WP_Notizen_Daten();
        const QStringList ist = zeilen(5);
        EXPECT_TRUE(nachNachname(ist)) << ist.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(sortiert(ist), sortiert(f.erwartet)) << f.ue << " " << f.tag;
    }
}

// Builds the HTML file of list 41 for the group filter "Arbeitsgruppe". The body must match line
// by line.
TEST_F(Notizlisten, FilesHoldTheHeadAndOneShadedRowPerNoteWithTheNoteEscaped) {
    gDialogZustand.frmListeNotizen = {QStringLiteral("Arbeitsgruppe"), QStringLiteral("Alle"), QStringLiteral("Alle")};
    gListenNr = 41;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    ListeNotizen::Liste_SCH_Notizen_Daten();
    HTML_Bericht_Erstellen();
    // The width unit is the table width in 67ths, rounded. The cell widths 15+3+3+13+13+20 add up
    // to 67 units, so a table 670 wide gives f = 10 and a name cell of 150pt.
    const int f = static_cast<int>(plat::roundToLong(gTabellenBreite / 67.0));
    // Data rows alternate the classes Stammdaten1 and Stammdaten2. Dora comes before Zander
    // because of the surname order.
    const QStringList erwartet = {
        "<BODY>",
        "<div id=\"kopf_anschrift\">",
        "",
        "</div>",
        "<div id=\"kopf_mitte\">",
        "<h1>NOTIZEN ME/LZ/AG</h1>",
        "</div>",
        "<div id='box_table'>",
        "<TABLE class=\"Tpt\">",
        "<THEAD>",
        "<TR class=\"STD_KopfZeile\">",
        "<TD align='center'>NAME</TD>",
        "<TD align='center'>KL</TD>",
        "<TD align='center'>TAG</TD>",
        "<TD align='center'>ME/LZ/AG</TD>",
        "<TD align='center'>ZEIT</TD>",
        "<TD align='center'>NOTIZ</TD>",
        "</TR>",
        "</THEAD>",
        "<TR class=\"Stammdaten1\">",
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">Berg Dora</TD>").arg(15 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">3c</TD>").arg(3 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">FR</TD>").arg(3 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">Chor</TD>").arg(13 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">14:00 - 15:00</TD>").arg(13 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">nur 1. Hälfte</TD>").arg(20 * f),
        "</TR>",
        "<TR class=\"Stammdaten2\">",
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">Zander Cora</TD>").arg(15 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">2a</TD>").arg(3 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">DI</TD>").arg(3 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">Sport</TD>").arg(13 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"center\">14:00 - 15:30</TD>").arg(13 * f),
        QStringLiteral("<TD WIDTH=%1pt ALIGN=\"left\">&lt;b&gt;Attest&lt;/b&gt;</TD>").arg(20 * f),
        "</TR>",
        "</div>",
        "</div>",
        "</BODY>",
        "</HTML>"};
    EXPECT_EQ(rumpf(), erwartet);

    // The day-plan list: its own title and heads, five cells a row; no note found: the head only.
    gDialogZustand.frmListeNotizen = {QStringLiteral("Alle"), QStringLiteral("FR"), QString()};
    gListenNr = 42;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    ListeNotizen::Liste_WP_Notizen_Daten();
    EXPECT_EQ(gBericht.ListeZeile, 0);
    HTML_Bericht_Erstellen();
    const QStringList tp = rumpf();
    EXPECT_TRUE(tp.contains(QStringLiteral("<h1>NOTIZEN TAGESPLAN</h1>")));
    // The part from the head row on must end right after </THEAD>, with no data row in between.
    // The heads use KLASSE and UE where list 41 has KL and the group.
    EXPECT_EQ(
        tp.mid(tp.indexOf(QStringLiteral("<TR class=\"STD_KopfZeile\">"))),
        (QStringList{"<TR class=\"STD_KopfZeile\">", "<TD align='center'>NAME</TD>", "<TD align='center'>KLASSE</TD>",
                     "<TD align='center'>TAG</TD>", "<TD align='center'>UE</TD>", "<TD align='center'>NOTIZ</TD>",
                     "</TR>", "</THEAD>", "</div>", "</div>", "</BODY>", "</HTML>"}));
}

// ---- The dialog ----

namespace {

// The items of a box in their order.
QStringList eintraege(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// Sets the mode in Tag before showing the window and calls Form_Activate directly. Unlike the
// fixture in the typing tests, it does not wait for the window to become active.
frmListeNotizen* oeffnen(const char* tag) {
    frmListeNotizen* w = plat::form<frmListeNotizen>();
    w->Tag = QString::fromLatin1(tag);
    w->show();
    w->Form_Activate();
    return w;
}

}  // namespace

// The class list holds each pupil class once, in upper case. Anna and Cora both give 2A, and Cora
// counts although deactivated.
TEST_F(Notizlisten, DialogFillsItsListsPerModeAndRemembersTheChoice) {
    frmListeNotizen* w = oeffnen("ME_LZ_AG");
    EXPECT_EQ(w->caption(), QStringLiteral("LISTE NOTIZEN"));
    EXPECT_EQ(w->lblME_LZ_AG->text(), QStringLiteral("ME/LZ/AG"));
    EXPECT_EQ(eintraege(w->cmbME_LZ_AG), (QStringList{"Alle", "Mensa", "Lernzeit", "Arbeitsgruppe"}));
    EXPECT_EQ(eintraege(w->cmbTag), (QStringList{"Alle", "MO", "DI", "MI", "DO", "FR"}));
    EXPECT_EQ(eintraege(w->cmbKlasse), (QStringList{"Alle", "1B", "2A", "3C"}));
    EXPECT_TRUE(w->cmbKlasse->isVisibleTo(w));
    // In ME/LZ/AG mode the day list stands at 3960 twips.
    EXPECT_EQ(w->cmbTag->x(), plat::twips(3960));

    // A choice and "BEENDEN": found again at the next opening.
    w->cmbME_LZ_AG->setCurrentIndex(3);
    w->cmbTag->setCurrentIndex(2);
    w->cmbKlasse->setCurrentIndex(2);
    w->cmdBeenden->click();
    EXPECT_FALSE(w->isVisible());
    w = oeffnen("ME_LZ_AG");
    EXPECT_EQ(w->cmbME_LZ_AG->currentText(), QStringLiteral("Arbeitsgruppe"));
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("2A"));

    // Day-plan mode: units instead of groups, the day kept, no class, the lists 400 twips further right.
    w->hide();
    w = oeffnen("TP");
    EXPECT_EQ(w->lblME_LZ_AG->text(), QStringLiteral("Unterrichtseinheit"));
    EXPECT_EQ(eintraege(w->cmbME_LZ_AG), (QStringList{"Alle", "08:00 - 08:45", "10:30 - 11:15"}));
    // The unit list has only indices 0 to 2, so the remembered position 3 falls back to index 0.
    EXPECT_EQ(w->cmbME_LZ_AG->currentIndex(), 0);  // position 3 is not in this list
    // Position 2 of the day list is DI in both modes, so the day carries over.
    EXPECT_EQ(w->cmbTag->currentText(), QStringLiteral("DI"));
    EXPECT_FALSE(w->cmbKlasse->isVisibleTo(w));
    EXPECT_FALSE(w->lblKlasse->isVisibleTo(w));
    // At least 400 twips further right, more where the label's text needs it; no caption is cut.
    EXPECT_GE(w->cmbME_LZ_AG->x(), plat::twips(1600));
    // The day list keeps a fixed distance of 2760 twips from the unit list, wherever the unit list
    // ends up.
    EXPECT_EQ(w->cmbTag->x() - w->cmbME_LZ_AG->x(), plat::twips(2760));
    // Each label's text fits within the label's width, and the unit label ends left of its list.
    for (QLabel* l : {w->lblME_LZ_AG, w->lblTag})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    EXPECT_LT(w->lblME_LZ_AG->geometry().right(), w->cmbME_LZ_AG->x());

    // A typed text counts as no position: the next activation selects "Alle".
    w->cmbTag->setEditText(QStringLiteral("Mo"));
    w->cmdBeenden->click();
    w = oeffnen("ME_LZ_AG");
    EXPECT_EQ(w->cmbTag->currentText(), QStringLiteral("Alle"));
    // Back in ME/LZ/AG mode the day list returns to 3960 twips.
    EXPECT_EQ(w->cmbTag->x(), plat::twips(3960));

    // The close box forgets a class chosen since then, and unloads the window.
    w->cmbKlasse->setCurrentIndex(3);
    w->cmbTag->setCurrentIndex(5);
    w->close();
    // Lets the deletion queued by the close take place before the window is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = oeffnen("ME_LZ_AG");
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("2A"));
    EXPECT_EQ(w->cmbTag->currentText(), QStringLiteral("FR"));
}

// The pupils' classes as older files hold them ("2a", " 2a", "2A ", a class of blanks): the class list offers each
// class once, as every class box does, and none of blanks; the class chosen is found again by what it is when the
// refilled list offers it elsewhere (another workstation gave a pupil a class before it), and the list takes every
// pupil of the class whatever spelling the row holds.
TEST_F(Notizlisten, TheClassListOffersEachClassOnceAndFindsTheChosenOneByWhatItIs) {
    // Uwe's class " 2a" and Vera's "2A " are the same class as Anna's "2a". Willi's class is only
    // blanks.
    const int links = klassenschreibweisen::Schueler_Eintragen(db, "Ufer", "Uwe", " 2a", 2);
    klassenschreibweisen::Schueler_Eintragen(db, "Vogt", "Vera", "2A ", 2);
    klassenschreibweisen::Schueler_Eintragen(db, "Wolf", "Willi", "  ", 2);
    notiz(links, "GR1", "Mensa 1", "MO", "12:00 - 12:30", "Diät");
    frmListeNotizen* w = oeffnen("ME_LZ_AG");
    QStringList klassen = eintraege(w->cmbKlasse);
    ASSERT_EQ(klassen.takeFirst(), QStringLiteral("Alle"));
    klassen.sort();
    // The three spellings of 2a fold into the one entry 2A, and the class of blanks is not
    // offered.
    EXPECT_EQ(klassen, (QStringList{"1B", "2A", "3C"}));

    // Class 2A with Mensa lists Anna and Uwe. Uwe's class cell keeps the leading blank as stored.
    // Vera has no note, so she gives no row.
    w->cmbKlasse->setCurrentIndex(w->cmbKlasse->findText(QStringLiteral("2A")));
    w->cmbME_LZ_AG->setCurrentIndex(1);  // Mensa
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    EXPECT_EQ(sortiert(zeilen(6)), sortiert({QStringLiteral("Berg Anna|2a|MO|Mensa 1|12:00 - 12:30|vegetarisch"),
                                             QStringLiteral("Ufer Uwe| 2a|MO|Mensa 1|12:00 - 12:30|Diät")}));

    // The other workstation adds a pupil of a new class 1a. The refilled class list offers it, and
    // the selection must still land on 2A.
    andererArbeitsplatz([&] { schueler("Abel", "Alf", "1a", true); });
    w = oeffnen("ME_LZ_AG");
    EXPECT_EQ(w->cmbKlasse->currentText(), QStringLiteral("2A"));
}

// With the unit table renamed, reading the lists in day-plan mode fails.
TEST_F(Notizlisten, ListsThatCannotBeReadGiveAGermanSentenceAndTheDetailGoesToTheLog) {
    db.execute("ALTER TABLE Unterrichtseinheiten RENAME TO UnterrichtseinheitenWeg");
    frmListeNotizen* w = oeffnen("TP");
    ASSERT_FALSE(boxen.texts().empty());
    // Every box shown must open with the German sentence and contain no statement text. The table
    // name is to be found only in the error log.
    for (const QString& t : boxen.texts()) {
        EXPECT_TRUE(t.startsWith(QStringLiteral("Die Auswahllisten konnten nicht gelesen werden."))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Anweisung")) || t.contains(QStringLiteral("SELECT")))
            << t.toStdString();
    }
    EXPECT_TRUE(QString::fromUtf8(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad()))
                    .contains(QStringLiteral("Unterrichtseinheiten")));
    // The day list is still filled with its fixed days, and the connection is left closed.
    EXPECT_EQ(eintraege(w->cmbTag), (QStringList{"Alle", "MO", "DI", "MI", "DO", "FR"}));
    EXPECT_FALSE(gConn.isOpen());
}

// OK with Arbeitsgruppe runs list 41, hides the dialog and shows the viewer. Cora's escaped note
// appears there as the literal characters "<b>Attest</b>". Anna's Mensa note is absent.
TEST_F(Notizlisten, OkShowsTheChosenNotesInTheViewerAndHidesTheDialog) {
    frmListeNotizen* w = oeffnen("ME_LZ_AG");
    w->cmbME_LZ_AG->setCurrentIndex(3);  // Arbeitsgruppe
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(angezeigt.size() > 0 || angezeigt.wait(testenv::kSchranke));
    EXPECT_EQ(gListenNr, 41);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(v->isVisible());
    const QString text = seitenText(v);
    EXPECT_TRUE(text.contains(QStringLiteral("NOTIZEN ME/LZ/AG"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Attest</b>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("vegetarisch")));
    EXPECT_TRUE(boxen.shown().empty());

    // Day-plan notes of Tuesday.
    v->hide();
    // Day-plan mode with index 2 (DI). A new spy is needed because the first one already holds a
    // signal. Ben's DI note is listed, and Dora's MO note is not.
    w = oeffnen("TP");
    w->cmbTag->setCurrentIndex(2);
    QSignalSpy wieder(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(wieder.size() > 0 || wieder.wait(testenv::kSchranke));
    EXPECT_EQ(gListenNr, 42);
    const QString tp = seitenText(v);
    EXPECT_TRUE(tp.contains(QStringLiteral("NOTIZEN TAGESPLAN")));
    EXPECT_TRUE(tp.contains(QStringLiteral("Logopädie <b>"))) << tp.toStdString();
    EXPECT_FALSE(tp.contains(QStringLiteral("Arzt")));
}

// ---- The main window's entries ----

TEST_F(Notizlisten, MenuEntriesOpenTheDialogInTheirMode) {
    // Each menu entry must open the one dialog with its mode in Tag and make it the active window.
    frmStart* start = plat::form<frmStart>();
    start->show();
    const std::pair<QAction*, const char*> eintraege[] = {{start->mnuListen_ME_LZ_AG, "ME_LZ_AG"},
                                                          {start->mnuNotizenTP, "TP"}};
    for (const auto& [eintrag, tag] : eintraege) {
        start->activateWindow();  // the user goes back to the main window
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
        eintrag->trigger();
        frmListeNotizen* w = plat::form<frmListeNotizen>();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Tag, QString::fromLatin1(tag));
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // The class list is visible only in ME/LZ/AG mode.
        EXPECT_EQ(w->cmbKlasse->isVisibleTo(w), QLatin1String(tag) == QLatin1String("ME_LZ_AG"));
        w->cmdBeenden->click();
    }
}

// Both note lists of the 2,000-pupil school with every filter at "Alle".
namespace {
using NotizlistenGrosseSchule = berichtstest::BerichtTest;
}

// Replaces the fixture's database file with a generated school at the same path. Both lists are
// then built with every filter at "Alle".
TEST_F(NotizlistenGrosseSchule, BenchmarkSchoolListsEveryNote) {
    db.close();
    QFile::remove(mdlAllgemein::Datenbankdatei());
    const berichtsschule::Schule schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei());
    ListeNotizen::Registrieren();
    gDialogZustand.frmListeNotizen = {QStringLiteral("Alle"), QStringLiteral("Alle"), QStringLiteral("Alle")};
    for (const int code : {41, 42}) {
        gListenNr = code;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        if (code == 41)
            ListeNotizen::Liste_SCH_Notizen_Daten();
        else
            ListeNotizen::Liste_WP_Notizen_Daten();
        HTML_Bericht_Erstellen();
        // List 41 must have one row per note of the school and list 42 one row per day-plan note.
        // The file must hold exactly as many Stammdaten1/Stammdaten2 rows.
        EXPECT_EQ(gBericht.ListeZeile, code == 41 ? schule.notizen : schule.tagesplanNotizen);
        EXPECT_EQ(rumpf().filter(QStringLiteral("<TR class=\"Stammdaten")).size(), gBericht.ListeZeile);
    }
}
