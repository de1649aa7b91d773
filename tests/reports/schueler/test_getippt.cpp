// Texts typed key by key into the lists of the pupil-list dialog, where a longer entry that begins with the text
// stands above the entry it names: the list is built for the entry the text names, however the typing ends (Tab,
// Enter, a click on O K straight after the last key), letter case and the blanks around it aside.
#include "schuelerliste_fixture.h"

#include "app/frmStart.h"
#include "support/klassenschreibweisen.h"
#include "support/tippen.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace schuelerliste;

class SchuelerdialogGetippt : public ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        for (const char* k : {"1a", "1b", "2a", "2b"})
            klassenschreibweisen::Klasse_Eintragen(db, QString::fromLatin1(k), QString(QChar(k[0])),
                                                   QString(QChar(k[1])));
        schueler("Adler", "Ben", "1a");
        schueler("Bauer", "Anna", "2a");
        schueler("Fink", "Fritz", "1b");
        schueler("Zorn", "Dora", "2b");
        start = plat::form<frmStart>();  // the start-up reads the class lists of the database
        start->show();
    }

    // The extended list's dialog as the menu opens it, the active window.
    frmDialog* oeffnen() {
        start->mnuListeSchuelerErweiterteListe->trigger();
        frmDialog* d = plat::form<frmDialog>();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        d->Form_Activate();
        return d;
    }

    // Runs the user's steps; true when they showed a list in the viewer.
    static bool listeGezeigt(const std::function<void()>& schritte) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        v->hide();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        schritte();
        if (!v->isVisible()) return false;
        return !angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke);
    }

    static QStringList namen() { return spalteWerte(spalte(QStringLiteral("NAME"))); }

    frmStart* start = nullptr;
};

// "Klassen-NR:" offers "Alles auswählen" above the letters. The letter "a" typed, in any letter case and with
// blanks, lists the pupils of letter a: with Tab and O K, with Enter (the dialog's O K, at once), and with a click
// on O K straight after typing.
TEST_F(SchuelerdialogGetippt, AClassLetterTypedListsThePupilsOfThatLetter) {
    enum class Ende { TabDannOK, Enter, KlickAufOK };
    struct Fall {
        const char* text;
        Ende ende;
    };
    const Fall faelle[] = {{"a", Ende::TabDannOK},  {"a", Ende::Enter},   {"a", Ende::KlickAufOK},
                           {"A ", Ende::TabDannOK}, {" a ", Ende::Enter}, {"A ", Ende::KlickAufOK}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << '"' << f.text << "\" " << static_cast<int>(f.ende));
        frmDialog* d = oeffnen();
        d->optFiltern[2]->click();
        QComboBox* box = d->cmbFiltern[2];
        ASSERT_EQ(box->itemText(0), kAlles);
        ASSERT_EQ(box->currentText(), kAlles);
        const bool gezeigt = listeGezeigt([&] {
            switch (f.ende) {
            case Ende::TabDannOK:
                tippen::MitTab(box, QString::fromLatin1(f.text));
                tippen::Klick(d->cmdOK);
                break;
            case Ende::Enter: tippen::MitEnter(box, QString::fromLatin1(f.text)); break;
            case Ende::KlickAufOK:
                tippen::In(box, QString::fromLatin1(f.text));
                tippen::Klick(d->cmdOK);
                break;
            }
        });
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(namen(), (QStringList{"Adler Ben", "Bauer Anna"}));
        EXPECT_EQ(box->currentText(), QStringLiteral("a"));
        EXPECT_TRUE(boxen.shown().empty());
    }
}

// The contact category "Notfall" typed where "Notfall Arzt" was made first, then O K clicked straight away: the
// list prints the columns of "Notfall".
TEST_F(SchuelerdialogGetippt, AContactCategoryTypedPrintsItsOwnColumns) {
    db.insert(QStringLiteral("KategorieKontakte"), {{"ID", 5}, {"Name", "Notfall Arzt"}});
    db.insert(QStringLiteral("KategorieKontakte"), {{"ID", 6}, {"Name", "Notfall"}});
    db.execute(
        QStringLiteral("UPDATE Einstellungen SET KategorieKontakte = 'Notfall Arzt', Bezeichnung = 'Arzt' "
                       "WHERE Feld = 'Kontakt' AND Nummer = 8"));
    db.execute(
        QStringLiteral("UPDATE Einstellungen SET KategorieKontakte = 'Notfall', Bezeichnung = 'Notruf' "
                       "WHERE Feld = 'Kontakt' AND Nummer = 9"));
    frmDialog* d = oeffnen();
    ASSERT_TRUE(listeGezeigt([&] {
        tippen::In(d->cmbKontakte[0], QStringLiteral("Notfall "));
        tippen::Klick(d->cmdOK);
    }));
    QStringList titel;
    for (int c = 1; c <= gBericht.ListeSpalten; ++c) titel << gBericht.SpalteLesen(c).Titel;
    EXPECT_EQ(titel, (QStringList{"NAME", "Notruf"}));
    EXPECT_EQ(d->cmbKontakte[0]->currentText(), QStringLiteral("Notfall"));
    EXPECT_TRUE(boxen.shown().empty());
}

}  // namespace
