// The pupil window on a real database file: modes and activation, saving with its checks, the record
// lock between two workstations, the list search and sort.
#include "test_frmschuelerin_fixture.h"

#include "app/frmStart.h"
#include "platform/rtf.h"
#include "platform/valuetext.h"
#include "pupils/mdlSchuelerDaten.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace fenstertest;

namespace {

const QString kDoppelt = QStringLiteral("Schüler/Schülerin ist bereits vorhanden!");
const QString kDeaktiviert =
    QStringLiteral("Schüler/Schülerin ist in Datenbank vorhanden, wurde aber deaktiviert/gelöscht!");
const QString kKeinSchueler = QStringLiteral("Kein Schüler bzw. Schülerin ausgewählt!");

QString gesperrt(const QString& pc) {
    return QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von ") + pc +
           QStringLiteral(" bearbeitet!");
}

// ---- Modes and activation ----

TEST_F(SchuelerFenster, ActivationSetsUpEachMode) {
    schueler("Adler", "Tim", "1a", 1);
    slot(1, "MO", "12:00 - 12:30 M1");
    struct Fall {
        Modus modus;
        QString knopf;
        bool ampel;
        bool neu;
        bool kombisGefuellt;
    };
    const Fall faelle[] = {
        {Modus::Loeschen, "LÖSCHEN", false, false, false},  // first: the boxes were never filled
        {Modus::Aktivieren, "AKTIVIEREN", true, false, false}, {Modus::Neu, "NEU", true, true, true},
        {Modus::Korrektur, "KORREKTUR", true, false, true},    {Modus::SA_Neu, "NEU", true, true, true},
        {Modus::SA_Korrektur, "KORREKTUR", true, false, true}, {Modus::SA_Loeschen, "LÖSCHEN", false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf.toStdString());
        frmSchuelerIn* w = oeffnen(f.modus);
        EXPECT_EQ(w->cmdOK->text(), f.knopf);
        EXPECT_EQ(!w->frmAmpel->isHidden(), f.ampel);
        EXPECT_EQ(w->chkNeu->isChecked(), f.neu);
        EXPECT_TRUE(w->lblKZ->isHidden());
        EXPECT_EQ(w->chkNeu->y(), plat::twips(2000));
        EXPECT_TRUE(w->cmdOK->isEnabled() && w->cmdBeenden->isEnabled());
        EXPECT_EQ(w->cmbGR1[0]->count() > 0, f.kombisGefuellt);
        EXPECT_FALSE(w->AktivierungAktiv);
    }
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(SchuelerFenster, ReactivationWithoutDeactivatedPupilsShowsTheNotice) {
    schueler("Adler", "Tim", "1a", 1);
    frmSchuelerIn* w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->lvwStammdaten->itemCount(), 1);
    EXPECT_EQ(w->lvwStammdaten->itemText(1), "Keine deaktivierten Schüler / Schülerinnen vorhanden");
    EXPECT_EQ(w->cmbBaustein->count(), 0);
    EXPECT_EQ(w->gehaltenerSchueler(), 0);  // the notice is no pupil
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(SchuelerFenster, ActivationLoadsTheRememberedPupilExceptForANewOne) {
    schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 2);
    EXPECT_EQ(w->txtSCH[0]->text(), "Berg");
    EXPECT_EQ(w->gehaltenerSchueler(), berg);
    EXPECT_EQ(w->ListenIndex, 2);
    EXPECT_EQ(feld(berg, "PC_Name").toString(), "PC-A");

    // typed but not saved: coming back from another window keeps it, with the pupil held
    w->txtSCH[1]->setText("geändert");
    w->Form_Activate();
    EXPECT_EQ(w->txtSCH[1]->text(), "geändert");
    EXPECT_EQ(w->gehaltenerSchueler(), berg);

    // a remembered position beyond the list loads nothing
    w = oeffnen(Modus::Korrektur, 5);
    EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
    EXPECT_EQ(w->lvwStammdaten->selectedIndex(), 0);

    w = oeffnen(Modus::Neu, 2);
    EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
    EXPECT_TRUE(w->chkNeu->isChecked());
    EXPECT_EQ(w->focusWidget(), w->txtSCH[0]);
}

TEST_F(SchuelerFenster, UserEventsReachTheHandlers) {
    klasse("2b", {0, 1, 2, 3, 4}, "08:00", "12:00");
    const int adler = schueler("Adler", "Tim", "1a", 1);
    schueler("Berg", "Uwe", "2b", 2);
    modusSetzen(Modus::Korrektur);
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->show();
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->cmdOK->text(), "KORREKTUR");  // the platform ran the activation

    // a click on an item loads that pupil
    plat::ListView* l = w->lvwStammdaten;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                      QPoint(20, l->visualItemRect(l->topLevelItem(0)).center().y()));
    EXPECT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(w->txtU_Beginn[0]->text(), "");

    // typing whitens a marked box; leaving the class box reads the class's lesson times
    w->txtSCH[0]->clear();
    w->Eingaben_Ueberpruefen();
    ASSERT_TRUE(istFehler(w->txtSCH[0]));
    QTest::keyClick(w->txtSCH[0], Qt::Key_A);
    EXPECT_FALSE(istFehler(w->txtSCH[0]));
    w->txtSCH[3]->setFocus();
    w->txtSCH[3]->setText("2b");
    QTest::keyClick(w->txtSCH[3], Qt::Key_Tab);
    EXPECT_EQ(w->txtU_Ende[0]->text(), "12:00");

    // the list getting the focus from the keyboard loads the marked pupil again, the input given up
    boxen.answer(plat::mb::Yes);
    l->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->txtSCH[3]->text(), "1a");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
    w->hide();
}

TEST_F(SchuelerFenster, TheMainWindowsEntriesOpenTheWindowInTheirModes) {
    schueler("Adler", "Tim", "1a", 1);
    schueler("Klein", "Mia", "0a", 0);
    frmStart* start = plat::form<frmStart>();  // the start-up finds the database in the root folder
    ASSERT_FALSE(start->datenbankFehlt());
    EXPECT_EQ(plat::form<frmSchuelerIn>()->cmbGR1[0]->width(), plat::twips(1740));
    struct Fall {
        QAction* eintrag;
        QString knopf;
        QString ersterName;
    };
    const Fall faelle[] = {
        {start->mnuSchuelerIn_Neu, "NEU", "Adler"},
        {start->mnuSchuelerIn_Korrektur, "KORREKTUR", "Adler"},
        {start->mnuSchuelerIn_Loeschen, "LÖSCHEN", "Adler"},
        {start->mnuSchuelerInAktivieren, "AKTIVIEREN", ""},
        {start->mnuSchulanfaenger_Neu, "NEU", "Klein"},
        {start->mnuSchulanaenger_Korrektur, "KORREKTUR", "Klein"},
        {start->mnuSchulanfaenger_Loeschen, "LÖSCHEN", "Klein"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag->objectName().toStdString());
        start->show();
        start->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
        f.eintrag->trigger();
        frmSchuelerIn* w = plat::form<frmSchuelerIn>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->cmdOK->text(), f.knopf);
        const QString name = w->lvwStammdaten->columnHeaderCount() > 1 ? w->lvwStammdaten->subItem(1, 1) : QString();
        EXPECT_EQ(name, f.ersterName);
    }
    EXPECT_TRUE(boxen.shown().empty());
    plat::unloadAll();
}

// ---- Saving a new pupil ----

TEST_F(SchuelerFenster, NewPupilWithANewClassIsStoredFoundAgainAndNotStoredTwice) {
    slot(1, "MO", "12:00 - 12:30 M1");
    slot(3, "DI", "14:00 - 15:00 Chor");
    schueler("Adler", "Tim", "1a", 1);
    frmSchuelerIn* w = oeffnen(Modus::Neu);
    eintragen(w, "Neumann", "Lina", "01.02.2015", "5c");
    w->cmbGR1[0]->setCurrentIndex(1);
    w->cmbGR3[1]->setCurrentIndex(1);
    w->txtGV1[0]->setText("Neumann");
    w->txtGV2[4]->setText("Köln");
    w->txtBeitrag[0]->setText("12,50");
    w->txtBeitrag[7]->setText("12,50");
    w->chkSchwimmer->setChecked(true);
    w->cmdOK_Click();

    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 5c wurde erstellt!"});
    ASSERT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Neumann'"), 1);
    const int id = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Neumann'");
    EXPECT_TRUE(feld(id, "aktiv").toBool());
    EXPECT_TRUE(feld(id, "Neu").toBool());
    EXPECT_EQ(feld(id, "Klasse").toString(), "5c");
    EXPECT_EQ(feld(id, "Schulstufe").toLong(), 5);
    EXPECT_EQ(feld(id, "Kl_Nr").toString(), "c");
    EXPECT_EQ(feld(id, "GR1_MO").toString(), "12:00 - 12:30 M1");
    EXPECT_EQ(feld(id, "GR3_DI").toString(), "14:00 - 15:00 Chor");
    EXPECT_EQ(feld(id, "GR1_DI").toString(), "");
    EXPECT_EQ(feld(id, "Ort2").toString(), "Köln");
    EXPECT_EQ(feld(id, "Schwimmer").toString(), "JA");
    EXPECT_EQ(feld(id, "Beitrag_0").currencyTenThousandths(), 125000);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse = '5c'"), 5);

    // found again in the refreshed list and marked, not loaded: the fields wait for the next pupil
    const int pos = w->lvwStammdaten->selectedIndex();
    ASSERT_GT(pos, 0);
    EXPECT_EQ(w->lvwStammdaten->subItem(pos, 1), "Neumann");
    EXPECT_EQ(w->txtSCH[0]->text(), "");
    EXPECT_EQ(w->cmbGR3[1]->currentText(), "");
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(feld(id, "PC_Name").toString(), "");
    EXPECT_FALSE(w->SpeichernAktiv);

    // the same names again: refused, no second row
    eintragen(w, "Neumann", "Lina", "01.02.2015", "5c");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kDoppelt});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Neumann'"), 1);
}

TEST_F(SchuelerFenster, NewPupilWithTheNameOfADeactivatedOneIsRefused) {
    schueler("Alt", "Otto", "3a", 3, false);
    frmSchuelerIn* w = oeffnen(Modus::Neu);
    eintragen(w, "Alt", "Otto", "", "3a");
    const QStringList vorher = abbild();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kDeaktiviert});
    EXPECT_EQ(abbild(), vorher);
}

// ---- Correcting ----

TEST_F(SchuelerFenster, CorrectionStoresApostrophesAndALongRemarkExactly) {
    const int id = schueler("Oneil", "Sam", "2b", 2);
    klasse("2b", {0, 1, 2, 3, 4}, "08:00", "12:00");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);

    w->txtSCH[0]->setText("O'Neil");
    QString lang = QStringLiteral("Grüße an die Eltern. ");
    while (lang.size() < 200) lang += QStringLiteral("Mehr Text über Äpfel, Öl und Süßes. ");
    w->rtfAnmerkung->setPlainText(lang);
    const QString rtf = plat::documentToRtf(w->rtfAnmerkung->document());
    ASSERT_GT(rtf.size(), 255);
    ASSERT_TRUE(rtf.contains("\\'fc"));
    w->cmdOK_Click();

    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(id, "SCH_Name").toString(), "O'Neil");
    EXPECT_EQ(feld(id, "Anmerkung").toString(), rtf);
    // the correction gave the lock back; finding the pupil again took it anew
    EXPECT_EQ(w->txtSCH[0]->text(), "O'Neil");
    EXPECT_EQ(w->rtfAnmerkung->toPlainText(), lang);
    EXPECT_EQ(w->gehaltenerSchueler(), id);
    EXPECT_EQ(feld(id, "PC_Name").toString(), "PC-A");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 5);
}

// A remark an older version stored in colour, written again after a word was added: its colours, bold and
// size stay with their words. The next remark, once the fields are emptied, starts plain.
TEST_F(SchuelerFenster, ARemarkWrittenAgainKeepsItsColoursAndFaces) {
    const QString alt = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\cf1\\b\\f0\\fs17 Allergie\\cf0\\b0 : N\\'fcsse \\fs24 gro\\'df\\fs17\\par\r\n}\r\n");
    const int id = schueler("Rot", "Rita", "2b", 2, true, {{"Anmerkung", alt}});
    klasse("2b", {0, 1, 2, 3, 4}, "08:00", "12:00");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    // Each piece of a remark: text, bold, size, colour.
    auto stuecke = [](const QTextDocument& doc) {
        QStringList out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                out << it.fragment().text() + (f.fontWeight() > QFont::Medium ? "|b|" : "||") +
                           QString::number(f.fontPointSize()) + "|" +
                           (f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "");
            }
        return out;
    };
    EXPECT_EQ(stuecke(*w->rtfAnmerkung->document()),
              (QStringList{"Allergie|b|8.5|#ff0000", ": Nüsse ||8.5|", "groß||12|"}));

    // a word added at the end of the remark, then saved
    w->SSTab1->setCurrentIndex(1);
    QTextCursor ende = w->rtfAnmerkung->textCursor();
    ende.movePosition(QTextCursor::End);
    w->rtfAnmerkung->setTextCursor(ende);
    QTest::keyClicks(w->rtfAnmerkung, " sehr");
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    const QString gespeichert = feld(id, "Anmerkung").toString();
    EXPECT_TRUE(gespeichert.contains("{\\colortbl ;\\red255\\green0\\blue0;}\r\n")) << gespeichert.toStdString();
    QTextDocument doc;
    plat::rtfToDocument(gespeichert, &doc);
    EXPECT_EQ(stuecke(doc), (QStringList{"Allergie|b|8.5|#ff0000", ": Nüsse ||8.5|", "groß sehr||12|"}));

    // emptied fields: the next remark is plain, in the box's own colour
    w = oeffnen(Modus::Neu);
    EXPECT_EQ(w->rtfAnmerkung->toPlainText(), "");
    QTest::keyClicks(w->rtfAnmerkung, "neu");
    EXPECT_EQ(stuecke(*w->rtfAnmerkung->document()), QStringList{"neu||0|"});
}

// A remark of older data whose colour table lost its closing brace: the box shows its text in its colour, a
// correction of another field leaves the stored remark as it is, and a word added is saved with the text shown.
TEST_F(SchuelerFenster, ARemarkWhoseTableLostItsBraceIsShownAndNotWrittenOverInSilence) {
    const QString alt = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\r\n"
        "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs17 Allergie\\cf0 : N\\'fcsse\\par\r\n}\r\n");
    const int id = schueler("Rot", "Rita", "2b", 2, true, {{"Anmerkung", alt}});
    klasse("2b", {0, 1, 2, 3, 4}, "08:00", "12:00");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    EXPECT_EQ(w->rtfAnmerkung->toPlainText(), "Allergie: Nüsse");
    const QTextCharFormat erstes = w->rtfAnmerkung->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(erstes.foreground().color().name(), "#ff0000");

    w->txtSCH[1]->setText("Rita Maria");
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Rita Maria");
    EXPECT_EQ(feld(id, "Anmerkung").toString(), alt);

    // the office adds to the remark it sees
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    w->SSTab1->setCurrentIndex(1);
    QTextCursor ende = w->rtfAnmerkung->textCursor();
    ende.movePosition(QTextCursor::End);
    w->rtfAnmerkung->setTextCursor(ende);
    QTest::keyClicks(w->rtfAnmerkung, " und Eier");
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
    const QString gespeichert = feld(id, "Anmerkung").toString();
    EXPECT_EQ(plat::rtfToPlainText(gespeichert), "Allergie: Nüsse und Eier");
    EXPECT_TRUE(gespeichert.contains("{\\colortbl ;\\red255\\green0\\blue0;}\r\n")) << gespeichert.toStdString();
}

TEST_F(SchuelerFenster, ALoadedLongNameShowsItsBeginning) {
    schueler("Schulze-Oberkirchner-Wüstenhagen", "Charlotte-Sophie Maximiliane", "2b", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    for (QLineEdit* t : {w->txtSCH[0], w->txtSCH[1]}) {
        ASSERT_GT(t->fontMetrics().horizontalAdvance(t->text()), t->width()) << t->text().toStdString();
        EXPECT_EQ(t->cursorPosition(), 0) << t->text().toStdString();
    }
}

TEST_F(SchuelerFenster, AStoredValueThatMatchesNoEntryIsShownAndKept) {
    slot(3, "MO", "14:00 - 15:00 Chor");
    const int id = schueler("Berg", "Ida", "2b", 2, true,
                            {{"GR3_MO", "13:00 - 14:00 Alt"}, {"GR1_MO", "12:00 - 12:30 M1"}, {"Baustein", "Frei"}});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    EXPECT_EQ(w->cmbGR3[0]->currentText(), "13:00 - 14:00 Alt");
    EXPECT_EQ(w->cmbGR1[0]->currentText(), "12:00 - 12:30 M1");
    EXPECT_EQ(w->cmbBaustein->currentText(), "Frei");
    w->txtSCH[1]->setText("Ida Marie");
    w->cmdOK_Click();
    EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Ida Marie");
    EXPECT_EQ(feld(id, "GR3_MO").toString(), "13:00 - 14:00 Alt");
    EXPECT_EQ(feld(id, "GR1_MO").toString(), "12:00 - 12:30 M1");
    EXPECT_EQ(feld(id, "Baustein").toString(), "Frei");
}

// ---- Validation ----

TEST_F(SchuelerFenster, RefusalsComeInTheirOrderAndWriteNothing) {
    schueler("Adler", "Tim", "1a", 1);
    const QString klasseMeldung = QStringLiteral("Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!");
    const QString datumMeldung = QStringLiteral("Feld Geburtsdatum: das Format entspricht nicht der Form TT.MM.JJJJ!");
    struct Fall {
        const char* name;
        QString nn, vn, geb, kl;
        std::vector<QString> meldungen;
        std::vector<int> markiert;  // txtSCH boxes with the error background
        int fokus;                  // txtSCH box with the focus, -1 none checked
    };
    const Fall faelle[] = {
        {"first name and class empty", "Berg", "", "", "", {"Eingabe unvollständig!"}, {1, 3}, 1},
        // A name that shows nothing is no name.
        {"surname of blanks", "   ", "Uwe", "", "2a", {"Eingabe unvollständig!"}, {0}, 0},
        {"surname of a zero-width space", "\u200B", "Uwe", "", "2a", {"Eingabe unvollständig!"}, {0}, 0},
        {"first name of a soft hyphen", "Berg", "\u00AD", "", "2a", {"Eingabe unvollständig!"}, {1}, 1},
        {"first name of a Mongolian selector", "Berg", "\u180F", "", "2a", {"Eingabe unvollständig!"}, {1}, 1},
        // One message for each refusal: the first wrong input is named, the others are marked.
        {"everything at once", "", "Uwe", "1.2.2015", "0a", {"Eingabe unvollständig!"}, {0, 2, 3}, 0},
        {"birth date form", "Berg", "Uwe", "1.2.2015", "2a", {datumMeldung}, {2}, 2},
        {"birth date not in the form", "Berg", "Uwe", "1. Februar", "2a", {datumMeldung}, {2}, 2},
        {"no such date",
         "Berg",
         "Uwe",
         "31.02.2015",
         "2a",
         {"Feld Geburtsdatum: „31.02.2015“ ist kein gültiges Datum!"},
         {2},
         2},
        {"no such month",
         "Berg",
         "Uwe",
         "01.13.2015",
         "2a",
         {"Feld Geburtsdatum: „01.13.2015“ ist kein gültiges Datum!"},
         {2},
         2},
        {"class 0a", "Berg", "Uwe", "01.02.2015", "0a", {klasseMeldung}, {3}, -1},
        {"class 1Ä", "Berg", "Uwe", "", "1Ä", {klasseMeldung}, {3}, -1},
        {"class 100a", "Berg", "Uwe", "", "100a", {klasseMeldung}, {3}, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchuelerIn* w = oeffnen(Modus::Neu);
        const QStringList vorher = abbild();
        eintragen(w, f.nn, f.vn, f.geb, f.kl);
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), f.meldungen);
        for (int i = 0; i < 4; ++i) {
            const bool soll = std::find(f.markiert.begin(), f.markiert.end(), i) != f.markiert.end();
            EXPECT_EQ(istFehler(w->txtSCH[i]), soll) << "txtSCH " << i;
        }
        if (f.fokus >= 0) {
            EXPECT_EQ(w->focusWidget(), w->txtSCH[f.fokus]);
        }
        EXPECT_EQ(abbild(), vorher);
        EXPECT_FALSE(w->SpeichernAktiv);
    }

    // Typing into a marked box makes it white again; a valid class and date pass.
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->txtSCH_KeyPress(3);
    EXPECT_FALSE(istFehler(w->txtSCH[3]));
    eintragen(w, "Berg", "Uwe", "01.02.2015", "12b");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 12b wurde erstellt!"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE SCH_Name = 'Berg'"), 1);
}

// A birth date in the right form that is no date gets one message, and the box keeps the focus: what
// the user types once the message is closed goes into it, and is saved.
TEST_F(SchuelerFenster, AnImpossibleBirthDateGetsOneMessageAndTheKeysTypedThenReachTheBox) {
    klasse("2a", {0, 1, 2, 3, 4}, "08:00", "11:30");
    const int id = schueler("Berg", "Uwe", "2a", 2, true, {{"SCH_Geb", "01.02.2015"}});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    aktivieren(w);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    QTest::mouseClick(w->txtSCH[2], Qt::LeftButton);
    w->txtSCH[2]->selectAll();
    QTest::keyClicks(w->txtSCH[2], "31.02.2015");
    const QStringList vorher = abbild();
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Feld Geburtsdatum: „31.02.2015“ ist kein gültiges Datum!"});
    EXPECT_EQ(abbild(), vorher);
    EXPECT_TRUE(istFehler(w->txtSCH[2]));

    // The user types on where the message left the focus.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->txtSCH[2]);
    QTest::keyClicks(QApplication::focusWidget(), "28.02.2015");
    EXPECT_EQ(w->txtSCH[2]->text(), "28.02.2015");
    EXPECT_FALSE(istFehler(w->txtSCH[2]));
    boxen.clear();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(feld(id, "SCH_Geb").toString(), "28.02.2015");
}

TEST_F(SchuelerFenster, AFeeThatIsNoAmountBlocksTheSaveWithOneMessage) {
    db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld LIKE 'Beitrag_%'");
    const int id = schueler("Adler", "Tim", "1a", 1, true, {{"Beitrag_0", plat::Value::currency(50000)}});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->txtBeitrag[0]->text(), "5,00");
    w->txtBeitrag[2]->setText("abc");
    w->txtBeitrag[4]->setText("x");
    const QStringList vorher = abbild();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Ungültiger Eintrag!"});
    EXPECT_TRUE(istFehler(w->txtBeitrag[2]));
    EXPECT_EQ(w->focusWidget(), w->txtBeitrag[2]);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(w->gehaltenerSchueler(), id);

    // corrected: the save goes through
    w->txtBeitrag[2]->setText("1,5");
    w->txtBeitrag[4]->clear();
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 1a wurde erstellt!"});
    EXPECT_EQ(feld(id, "Beitrag_2").currencyTenThousandths(), 15000);
}

TEST_F(SchuelerFenster, SchoolBeginnerClassRulesAndNormalisation) {
    const QString saMeldung = QStringLiteral(
        "Bei Schulanfängern sind im Feld KLASSE folgende Eingaben erlautbt: Leer, 0, 0a bis 0z, a bis z !");
    frmSchuelerIn* w = oeffnen(Modus::SA_Neu);
    for (const QString kl : {"1a", "0", "ab"}) {
        eintragen(w, "Klein", "Mia", "", kl);
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{saMeldung}) << kl.toStdString();
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten"), 0);

    eintragen(w, "Klein", "Mia", "", "a");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    const int id = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = 'Klein'");
    EXPECT_EQ(feld(id, "Klasse").toString(), "0a");
    EXPECT_EQ(feld(id, "Schulstufe").toLong(), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 0);
    EXPECT_EQ(w->lvwStammdaten->subItem(w->lvwStammdaten->selectedIndex(), 4), "0a");  // marked in the list
    EXPECT_EQ(w->txtSCH[3]->text(), "");  // the fields wait for the next beginner

    // correcting with an empty class box stores and shows "00"
    w = oeffnen(Modus::SA_Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    w->txtSCH[3]->clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(feld(id, "Klasse").toString(), "00");
    EXPECT_EQ(w->txtSCH[3]->text(), "00");
}

TEST_F(SchuelerFenster, ADatabaseFailureIsReportedAndKeepsTheInput) {
    const int id = schueler("Adler", "Tim", "1a", 1);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), id);
    w->txtSCH[1]->setText("Timo");
    gDBPfad = root.file("fehlt");
    w->cmdOK_Click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_FALSE(boxen.shown()[0].text.isEmpty());
    EXPECT_EQ(w->txtSCH[1]->text(), "Timo");
    EXPECT_FALSE(w->SpeichernAktiv);

    // the activation reports the failure once and leaves the window usable
    boxen.clear();
    w = oeffnen(Modus::Korrektur, 1);
    EXPECT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(w->cmdOK->isEnabled());
    gDBPfad = root.root();
    EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "Tim");
}

// ---- Deleting and re-activating ----

TEST_F(SchuelerFenster, DeletingAsksAndDeactivatesWithTheNotes) {
    const int adler = schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2);
    notiz(adler, "GR1", 0, "12:00 - 12:30 M1");
    notiz(berg, "GR1", 0, "12:00 - 12:30 M1");

    frmSchuelerIn* w = oeffnen(Modus::Loeschen);
    w->cmdOK_Click();  // nothing loaded
    EXPECT_EQ(boxen.texts(), std::vector<QString>{kKeinSchueler});

    w = oeffnen(Modus::Loeschen, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    const QStringList vorher = abbild();
    boxen.clear();
    boxen.answer(plat::mb::No);
    w->cmdOK_Click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].title, "Schüler löschen");
    EXPECT_EQ(boxen.shown()[0].text, "Wollen Sie die Daten wirklich löschen?");
    EXPECT_EQ(abbild(), vorher);

    boxen.clear();
    w->cmdOK_Click();  // Yes
    EXPECT_FALSE(feld(adler, "aktiv").toBool());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {adler}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {berg}), 1);
    EXPECT_EQ(w->lvwStammdaten->itemCount(), 1);
    EXPECT_EQ(w->lvwStammdaten->subItem(1, 1), "Berg");

    // re-activation brings the pupil back, without question; her class, missing from the class list, is created
    // as a correction creates it
    w = oeffnen(Modus::Aktivieren, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 1a wurde erstellt!"});
    EXPECT_TRUE(feld(adler, "aktiv").toBool());
    EXPECT_EQ(w->lvwStammdaten->itemText(1), "Keine deaktivierten Schüler / Schülerinnen vorhanden");
}

TEST_F(SchuelerFenster, DeletingASchoolBeginnerRemovesTheRow) {
    const int id = schueler("Klein", "Mia", "0a", 0);
    frmSchuelerIn* w = oeffnen(Modus::SA_Loeschen);
    w->cmdOK_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Kein Schulanfänger ausgewählt!"});
    w = oeffnen(Modus::SA_Loeschen, 1);
    w->txtSCH[3]->setText("1A");  // the checks do not apply to deleting
    boxen.clear();
    w->cmdOK_Click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].title, "Schulanfänger löschen");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID = ?", {id}), 0);
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
}

// ---- Record lock between two workstations ----

TEST_F(SchuelerFenster, APupilLoadedOnOneWorkstationIsRefusedOnTheOther) {
    if (QTime::currentTime() < QTime(0, 6)) GTEST_SKIP() << "a stamp 300 s old would be yesterday's";
    const int id = schueler("Adler", "Tim", "1a", 1, true, {{"GR1_MO", "12:00 - 12:30 M1"}});
    slot(1, "MO", "12:00 - 12:30 M1");
    frmSchuelerIn* a = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(a->gehaltenerSchueler(), id);
    ASSERT_FALSE(a->N_GR1[0]->isHidden());

    // Workstation B: a window of its own on the same file.
    gPCName = QStringLiteral("PC-B");
    frmSchuelerIn* b = zweitesFenster();
    gLvwIndex = 1;
    b->Form_Activate();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{gesperrt("PC-A")});
    EXPECT_EQ(b->gehaltenerSchueler(), 0);
    EXPECT_EQ(gDatensatzID, id);
    EXPECT_TRUE(b->txtSCH[0]->text().isEmpty());
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d) EXPECT_TRUE(b->N_GR(n, d)->isHidden() && b->Y_GR(n, d)->isHidden());

    // B can write nothing for it: correction, deletion, re-activation (each an opening of B's window)
    const QStringList vorher = abbild();
    for (Modus m : {Modus::Korrektur, Modus::Loeschen, Modus::Aktivieren}) {
        if (m != Modus::Korrektur) {
            modusSetzen(m);
            gLvwIndex.neueOeffnung();
            b->Form_Activate();
        }
        eintragen(b, "Fremd", "Eva", "", "1a");
        boxen.clear();
        b->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kKeinSchueler});
    }
    EXPECT_EQ(abbild(), vorher);

    // The stamp blocks until it is 300 seconds old.
    modusSetzen(Modus::Korrektur);
    gLvwIndex.neueOeffnung();
    gLvwIndex = 1;
    b->Form_Activate();
    auto stempel = [&](int sekunden) {
        db.execute("UPDATE Stammdaten SET ZeitStempel = ? WHERE ID = ?",
                   {QDateTime::currentDateTime().addSecs(-sekunden).toString("dd.MM.yyyy hh:mm:ss"), id});
    };
    stempel(295);
    boxen.clear();
    b->ListViewStammdaten_Click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{gesperrt("PC-A")});
    EXPECT_EQ(b->gehaltenerSchueler(), 0);
    stempel(300);
    boxen.clear();
    b->ListViewStammdaten_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(b->gehaltenerSchueler(), id);
    EXPECT_EQ(feld(id, "PC_Name").toString(), "PC-B");
    EXPECT_EQ(b->txtSCH[0]->text(), "Adler");

    // A closes: B's stamp stays.
    gPCName = QStringLiteral("PC-A");
    a->cmdBeenden_Click();
    EXPECT_TRUE(a->isHidden());
    EXPECT_EQ(feld(id, "PC_Name").toString(), "PC-B");

    // B closes: its stamp is given back.
    gPCName = QStringLiteral("PC-B");
    b->cmdBeenden_Click();
    EXPECT_EQ(feld(id, "PC_Name").toString(), "");
    EXPECT_EQ(feld(id, "ZeitStempel").toString(), "");
}

TEST_F(SchuelerFenster, LoadingAnotherPupilGivesTheFirstOneBack) {
    const int adler = schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    w->lvwStammdaten->selectIndex(2);
    w->lvwStammdaten_ItemClick();
    EXPECT_EQ(w->gehaltenerSchueler(), berg);
    EXPECT_EQ(feld(adler, "ZeitStempel").toString(), "");
    EXPECT_EQ(feld(berg, "PC_Name").toString(), "PC-A");
    // choosing the same pupil again renews the stamp without a message
    w->lvwStammdaten_ItemClick();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(w->gehaltenerSchueler(), berg);

    // the close box gives the lock back and unloads the window
    w->close();
    EXPECT_FALSE(plat::isLoaded<frmSchuelerIn>());
    EXPECT_EQ(feld(berg, "PC_Name").toString(), "");
}

// ---- A save reaches the pupil the user sees, or says why not ----

// Opening the window anew empties the fields: the pupil loaded before is no longer held, so typed
// names are not written over it, in any mode that writes to a loaded pupil.
TEST_F(SchuelerFenster, AfterTheFieldsWereEmptiedNothingIsWrittenToThePupilShownBefore) {
    for (const Modus m : {Modus::Korrektur, Modus::Loeschen}) {
        const int x = schueler("Xaver", "Alt", "1a", 1);
        frmSchuelerIn* w = oeffnen(m);
        w->lvwStammdaten->selectIndex(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(x)));
        w->lvwStammdaten_ItemClick();
        ASSERT_EQ(w->gehaltenerSchueler(), x);
        w = oeffnen(m);  // opened again from the main window
        EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
        EXPECT_EQ(w->gehaltenerSchueler(), 0);

        eintragen(w, "Neu", "Getippt", "", "2b");
        const QStringList vorher = abbild();
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kKeinSchueler});
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(w->txtSCH[1]->text(), "Getippt");

        // The stamp it carried is given back when the window closes, the typed names given up.
        boxen.clear();
        boxen.answer(plat::mb::Yes);
        w->cmdBeenden_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
        EXPECT_EQ(feld(x, "PC_Name").toString(), "");
        db.execute("DELETE FROM Stammdaten");
    }
}

// After a deletion the window holds no pupil, not even one with the same names.
TEST_F(SchuelerFenster, AfterADeletionTheWindowHoldsNoPupil) {
    const int erster = schueler("Adler", "Tim", "1a", 1);
    schueler("Adler", "Tim", "2a", 2);
    frmSchuelerIn* w = oeffnen(Modus::Loeschen, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), erster);
    w->cmdOK_Click();  // Yes
    EXPECT_FALSE(feld(erster, "aktiv").toBool());
    EXPECT_EQ(feld(erster, "PC_Name").toString(), "");
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_TRUE(w->txtSCH[0]->text().isEmpty());
    EXPECT_EQ(gLvwIndex, 0);
}

// A save finds the pupil it saved by its ID, not by a name that another pupil's name contains.
TEST_F(SchuelerFenster, AfterASaveTheWindowLoadsThePupilItSaved) {
    const int ackermann = schueler("Ackermann", "Timo", "1a", 1);
    const int hermann = schueler("Hermann", "Tomas", "0a", 0);
    struct Fall {
        Modus modus;
        QString vorname, klasse;
        int andere;  // listed before, with both names inside its own
    };
    for (const Fall& f : {Fall{Modus::Neu, "Tim", "1a", ackermann}, Fall{Modus::SA_Neu, "Tom", "a", hermann}}) {
        frmSchuelerIn* w = oeffnen(f.modus);
        eintragen(w, "Mann", f.vorname, "", f.klasse);
        w->cmdOK_Click();
        const int mann = anzahl("SELECT ID FROM Stammdaten WHERE SCH_Vorname = ?", {f.vorname});
        ASSERT_GT(mann, 0);
        // a new pupil is marked, not loaded
        EXPECT_EQ(w->lvwStammdaten->selectedIndex(),
                  w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(mann)));
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(feld(f.andere, "PC_Name").toString(), "");
        w->cmdBeenden_Click();
    }
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), ackermann);
    w->txtSCH[1]->setText("Timo Felix");
    boxen.clear();
    w->cmdOK_Click();
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(w->gehaltenerSchueler(), ackermann);
    EXPECT_EQ(w->txtSCH[1]->text(), "Timo Felix");
}

// A correction of a pupil removed elsewhere since it was loaded: said, and the input stays.
TEST_F(SchuelerFenster, ACorrectionOfAPupilDeletedElsewhereSaysSoAndKeepsTheInput) {
    schueler("Adler", "Tim", "1a", 1);
    schueler("Klein", "Mia", "0a", 0);
    for (const Modus m : {Modus::Korrektur, Modus::SA_Korrektur}) {
        frmSchuelerIn* w = oeffnen(m, 1);
        const int id = w->gehaltenerSchueler();
        ASSERT_GT(id, 0);
        db.execute("DELETE FROM Stammdaten WHERE ID = ?", {id});  // on another workstation
        w->txtSCH[1]->setText("Getippt");
        boxen.clear();
        w->cmdOK_Click();
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!"});
        EXPECT_EQ(w->txtSCH[1]->text(), "Getippt");
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE ID = ?", {id}), 0);
    }
}

// Workstation A's stamp ages past 300 s, B loads and edits the pupil; A's save must not overwrite it.
TEST_F(SchuelerFenster, AnAgedLockTakenOverByAnotherWorkstationIsNotSavedOver) {
    if (QTime::currentTime() < QTime(0, 6)) GTEST_SKIP() << "a stamp 300 s old would be yesterday's";
    const int id = schueler("Adler", "Tim", "1a", 1);
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    for (const Modus m : {Modus::Korrektur, Modus::Loeschen}) {
        gPCName = QStringLiteral("PC-A");
        frmSchuelerIn* a = oeffnen(m, 1);
        ASSERT_EQ(a->gehaltenerSchueler(), id);
        db.execute("UPDATE Stammdaten SET ZeitStempel = ? WHERE ID = ?",
                   {QDateTime::currentDateTime().addSecs(-301).toString("dd.MM.yyyy hh:mm:ss"), id});

        gPCName = QStringLiteral("PC-B");
        frmSchuelerIn* b = zweitesFenster();
        modusSetzen(Modus::Korrektur);
        gLvwIndex = 1;
        b->Form_Activate();
        ASSERT_EQ(b->gehaltenerSchueler(), id);
        b->txtSCH[1]->setText("von B");

        gPCName = QStringLiteral("PC-A");
        modusSetzen(m);
        a->txtSCH[1]->setText("von A");
        const QStringList vorher = abbild();
        boxen.clear();
        a->cmdOK_Click();  // a deletion asks first: Yes
        // The refusal names the workstation that holds the pupil and what was not done.
        EXPECT_EQ(boxen.texts().back(),
                  m == Modus::Korrektur
                      ? "Der Datensatz wird gerade von PC-B bearbeitet. Die Änderungen wurden nicht gespeichert! Ihre "
                        "Eingaben bleiben erhalten; bitte speichern Sie später erneut."
                      : "Der Datensatz wurde nicht gelöscht. Er wird gerade von PC-B bearbeitet! Bitte versuchen Sie "
                        "es später erneut.");
        EXPECT_EQ(feld(id, "PC_Name").toString(), "PC-B");
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(a->txtSCH[1]->text(), "von A");

        // B saves its own input.
        gPCName = QStringLiteral("PC-B");
        modusSetzen(Modus::Korrektur);
        boxen.clear();
        b->cmdOK_Click();
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_EQ(feld(id, "SCH_Vorname").toString(), "von B");
        EXPECT_TRUE(feld(id, "aktiv").toBool());
        b->cmdBeenden_Click();
        gPCName = QStringLiteral("PC-A");
        boxen.clear();
        boxen.answer(plat::mb::Yes);  // "von A" is given up
        a->cmdBeenden_Click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{kVerwerfen});
        EXPECT_TRUE(a->isHidden());
    }
}

// "abc" in a fee box and a click on the save button straight away: one message, not two.
TEST_F(SchuelerFenster, ABadFeeLeftForTheSaveButtonIsReportedOnce) {
    const int id = schueler("Adler", "Tim", "1a", 1);
    frmSchuelerIn* w = aufDenBeitraegen(id);
    ASSERT_FALSE(HasFailure());
    w->txtBeitrag[1]->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->txtBeitrag[1], "abc");
    const QStringList vorher = abbild();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Ungültiger Eintrag!"});
    EXPECT_TRUE(istFehler(w->txtBeitrag[1]));
    EXPECT_EQ(abbild(), vorher);

    // leaving the box elsewhere still reports it
    boxen.clear();
    w->txtBeitrag[1]->setFocus(Qt::MouseFocusReason);
    w->txtNotfallRN->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Ungültiger Eintrag!"});
    w->hide();
}

// ---- Handling on a real screen ----

// Tab runs down one contact and then to the next, on to the emergency number and the remark, and leaves the
// remark for the buttons without typing a tab into it.
TEST_F(SchuelerFenster, TabRunsDownOneContactAndThenToTheNext) {
    modusSetzen(Modus::Korrektur);
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->SSTab1->setCurrentIndex(1);
    w->txtGV1[0]->setFocus(Qt::MouseFocusReason);
    std::vector<QWidget*> erwartet;
    for (QLineEdit** kontakt : {w->txtGV1, w->txtGV2, w->txtGV3})
        for (int i = 0; i < 10; ++i) erwartet.push_back(kontakt[i]);
    erwartet.push_back(w->txtNotfallRN);
    erwartet.push_back(w->rtfAnmerkung);
    erwartet.push_back(w->cmdOK);
    for (size_t k = 1; k < erwartet.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), erwartet[k]) << k;
    }
    EXPECT_TRUE(w->rtfAnmerkung->toPlainText().isEmpty());
    w->hide();
}

// On the smallest screen the program is made for, the whole window shows below the main window's menu bar:
// no scrolling, the buttons in view.
TEST_F(SchuelerFenster, OnA1366x768ScreenTheWholeWindowShowsBelowTheMenuBar) {
    modusSetzen(Modus::Korrektur);
    NiedrigesHauptmenue menue(0);
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_EQ(w->screen()->geometry().size(), QSize(1366, 768));
    EXPECT_EQ(w->findChild<QScrollArea*>("Rollbereich"), nullptr);
    EXPECT_GT(w->geometry().top(), menue.haupt.menuBar()->mapToGlobal(QPoint(0, 0)).y());
    for (QWidget* b : {static_cast<QWidget*>(w->cmdOK), static_cast<QWidget*>(w->cmdBeenden)})
        EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << b->objectName().toStdString();
    w->hide();
}

// A window taller or wider than the screen scrolls: it fits the screen and its buttons can be reached.
TEST_F(SchuelerFenster, OnASmallScreenTheWindowScrollsAndItsButtonsStayReachable) {
    schueler("Adler", "Tim", "1a", 1);
    klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
    modusSetzen(Modus::Korrektur);
    gLvwIndex = 1;
    NiedrigesHauptmenue menue;
    frmSchuelerIn* w = plat::form<frmSchuelerIn>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QRect frei = w->screen()->availableGeometry();
    auto* rolle = w->findChild<QScrollArea*>("Rollbereich");
    ASSERT_NE(rolle, nullptr) << "the free area below the menu bar is large enough for the whole window";
    EXPECT_GE(w->geometry().top(), menue.haupt.menuBar()->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_LE(w->geometry().bottom(), frei.bottom());
    EXPECT_LE(w->width(), frei.width());
    EXPECT_LE(w->width(), frei.width());

    // Tabbing to a button scrolls it into view; a click on it saves.
    w->cmdOK->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(w->cmdOK->visibleRegion().isEmpty());
    EXPECT_FALSE(w->cmdBeenden->visibleRegion().isEmpty());
    w->txtSCH[1]->setText("Timo");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(feld(1, "SCH_Vorname").toString(), "Timo");

    // Tab runs through the controls and never stops on the scroll area itself.
    w->txtSCH[0]->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 150; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), rolle) << "after " << i + 1 << " tabs";
    }
    w->hide();
}

TEST_F(SchuelerFenster, TheSharedRecordIdNamesOnlyAPupilTheWindowHolds) {
    const int adler = schueler("Adler", "Tim", "1a", 1);
    const int berg = schueler("Berg", "Uwe", "2a", 2);
    db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-X' WHERE ID = ?",
               {QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss"), berg});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(gDatensatzID, adler);

    // a refused pupil is not named; the one given back for it no longer either
    w->lvwStammdaten->selectIndex(2);
    w->lvwStammdaten_ItemClick();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{gesperrt("PC-X")});
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    EXPECT_EQ(gDatensatzID, 0);

    w->lvwStammdaten->selectIndex(1);
    w->lvwStammdaten_ItemClick();
    EXPECT_EQ(gDatensatzID, adler);
    w->cmdBeenden_Click();
    EXPECT_EQ(gDatensatzID, 0);
}

// ---- The list: search and sort ----

TEST_F(SchuelerFenster, SurnameSearchMarksAndLoadsTheFirstMatch) {
    schueler("Adler", "Tim", "1a", 1, true, {{"Ort", "Bergheim"}});
    const int berg = schueler("Berger", "Uwe", "2a", 2);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);

    struct Fall {
        QString suche;
        int position;
    };
    // the town column of Adler holds "berg" too; an empty text finds the first item
    // a search compares what it shows: a character that shows nothing hides nothing
    for (const Fall& f : {Fall{"ADL", 1}, Fall{"berg", 1}, Fall{"", 1}, Fall{"BERGER", 2}, Fall{"Zander", 0},
                          Fall{"Ber\u200Bger", 2}, Fall{" berger\u00AD", 2}, Fall{"\u200B", 1}}) {
        w->txtSCH[0]->setText(f.suche);
        const int vorher = w->lvwStammdaten->selectedIndex();
        w->Image1_Click();
        EXPECT_EQ(gLvwIndex, f.position) << f.suche.toStdString();
        EXPECT_EQ(w->lvwStammdaten->selectedIndex(), f.position > 0 ? f.position : vorher);
    }
    // the last hit was loaded
    w->txtSCH[0]->setText("Berger");
    w->Image1_Click();
    EXPECT_EQ(w->gehaltenerSchueler(), berg);
    EXPECT_EQ(w->txtSCH[1]->text(), "Uwe");

    // surname, then first name in the same or a later column
    EXPECT_EQ(frmSchuelerIn::lvw_Search_NN_VN(*w->lvwStammdaten, "berger", "UWE", 1), 2);
    EXPECT_EQ(frmSchuelerIn::lvw_Search_NN_VN(*w->lvwStammdaten, "uwe", "berger", 1), 0);
    EXPECT_EQ(frmSchuelerIn::lvw_Search_NN_VN(*w->lvwStammdaten, "ber\u00ADger", "U\u200BWE ", 1), 2);

    // the icon lies right of the surname box, where it can be clicked
    w->SchuelerIn_GR_Combos_Breite();
    EXPECT_GE(w->Image1->x(), w->txtSCH[0]->x() + w->txtSCH[0]->width());
}

TEST_F(SchuelerFenster, ColumnClickSortsByTheColumnsKind) {
    schueler("Adler", "Tim", "1a", 1, true, {{"SCH_Geb", "05.03.2014"}, {"PLZ", "10"}});
    schueler("Berg", "Uwe", "2a", 2, true, {{"SCH_Geb", "01.12.2013"}, {"PLZ", "9"}, {"Neu", true}});
    schueler("Cesar", "Ina", "3a", 3, true, {{"SCH_Geb", "20.01.2015"}, {"PLZ", "100"}});
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    plat::ListView& l = *w->lvwStammdaten;
    auto spalte = [&](const QString& kopf) {
        for (int c = 0; c < l.columnHeaderCount(); ++c)
            if (l.columnHeaderText(c) == kopf) return c;
        return -1;
    };
    auto namen = [&] {
        QStringList n;
        for (int i = 1; i <= l.itemCount(); ++i) n << l.subItem(i, 1);
        return n.join(',');
    };
    w->lvwStammdaten_ColumnClick(spalte("Geb. Datum"));
    const QString erst = namen();
    w->lvwStammdaten_ColumnClick(spalte("Geb. Datum"));
    const QString dann = namen();
    EXPECT_TRUE((erst == "Berg,Adler,Cesar" && dann == "Cesar,Adler,Berg") ||
                (erst == "Cesar,Adler,Berg" && dann == "Berg,Adler,Cesar"))
        << erst.toStdString() << " / " << dann.toStdString();

    w->lvwStammdaten_ColumnClick(spalte("PLZ"));
    const QString plz = namen();
    EXPECT_TRUE(plz == "Berg,Adler,Cesar" || plz == "Cesar,Adler,Berg") << plz.toStdString();

    const QString vorher = namen();
    w->lvwStammdaten_ColumnClick(spalte("Neu"));
    w->lvwStammdaten_ColumnClick(spalte("3.AG-MO"));
    EXPECT_EQ(namen(), vorher);
}

// ---- Not-in-the-programme box ----

TEST_F(SchuelerFenster, NichtOGAsksBeforeItEmptiesCanteenAndStudyTime) {
    schueler("Adler", "Tim", "1a", 1, true, {{"GR1_MO", "12:00 - 12:30 M1"}, {"GR3_MO", "14:00 - 15:00 AG"}});
    slot(1, "MO", "12:00 - 12:30 M1");
    slot(3, "MO", "14:00 - 15:00 AG");
    frmSchuelerIn* w = oeffnen(Modus::Korrektur, 1);
    ASSERT_EQ(w->cmbGR1[0]->currentText(), "12:00 - 12:30 M1");

    boxen.answer(plat::mb::No);
    w->chkNichtOG->setChecked(true);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].title, "Ändern auf Nicht OG-Schüler");
    EXPECT_FALSE(w->chkNichtOG->isChecked());
    EXPECT_TRUE(w->frmGR1->isEnabled() && w->frmGR2->isEnabled());
    EXPECT_EQ(w->cmbGR1[0]->currentText(), "12:00 - 12:30 M1");

    w->chkNichtOG->setChecked(true);  // Yes
    EXPECT_FALSE(w->frmGR1->isEnabled() || w->frmGR2->isEnabled());
    EXPECT_TRUE(w->frmGR3->isEnabled());
    EXPECT_EQ(w->cmbGR1[0]->currentText(), "");
    EXPECT_EQ(w->cmbGR3[0]->currentText(), "14:00 - 15:00 AG");

    w = oeffnen(Modus::Neu);
    boxen.clear();
    w->chkNichtOG->setChecked(true);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_FALSE(w->frmGR1->isEnabled());
    w->chkNichtOG->setChecked(false);
    EXPECT_TRUE(w->frmGR1->isEnabled());
}

// ---- Print icon ----

TEST_F(SchuelerFenster, ThePrintIconWithoutASurnameSaysSo) {
    schueler("Adler", "Tim", "1a", 1);
    frmSchuelerIn* w = oeffnen(Modus::Korrektur);
    w->imgPrinter_Click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, "Es wurde kein Schüler, keine Schülerin ausgewählt!");
    EXPECT_EQ(boxen.shown()[0].style, plat::mb::OKOnly);

    // the sheet is built from what the fields show, loaded or not: no message
    boxen.clear();
    w->txtSCH[0]->setText("Adler");
    w->imgPrinter_Click();
    EXPECT_TRUE(boxen.shown().empty());
}

}  // namespace
