// What the user typed into a list dialog and has not saved stays when the user opens another window from the
// main window and comes back: the box keeps the typing, the dialog keeps the group, unit and class the user
// chose. Once the box again holds what the dialog itself put there, coming back reads everything again.
#include "app/frmStart.h"
#include "app/hauptfenster_schule.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "reports/ag/frmAG_Anzeigen.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

class FensterTexte : public HauptfensterSchule {
protected:
};

// A box the user types into: its text as shown, and the typing.
struct Box {
    std::function<QString()> lesen;
    std::function<void(const QString&)> setzen;
};
Box box(QTextEdit* t) {
    return {[t] { return t->toPlainText(); },
            [t](const QString& s) {
                if (s.isEmpty())
                    t->clear();
                else
                    t->setPlainText(s);
            }};
}
Box box(QLineEdit* t) {
    return {[t] { return t->text(); }, [t](const QString& s) { t->setText(s); }};
}

// The dialog as one case sees it: the window, what it shows chosen, the user's own choice and the box.
struct Dialog {
    QWidget* fenster;
    std::function<QString()> auswahl;  // group, unit and class shown
    std::function<void()> waehlen;     // the user chooses other ones
    Box feld;
};

Dialog agDialog(frmAG_Anzeigen* w, Box feld) {
    return {w, [w] { return w->cmbAG->currentText() + '|' + w->txtTag->text() + '|' + w->txtZeit->text(); },
            [w] {
                w->cmbAG->setCurrentIndex(2);
                w->cmbAG_Click();
            },
            feld};
}

Dialog mensaDialog(frmME_LZ_Anzeigen* w, Box feld) {
    return {w,
            [w] { return w->cmbME_LZ->currentText() + '|' + w->txtZeit->text() + '|' + w->cmbKlasse->currentText(); },
            [w] {
                w->cmbME_LZ->setCurrentIndex(1);
                w->cmbME_LZ_Click();
                w->cmbKlasse->setCurrentIndex(1);
                w->cmbKlasse_Click();
            },
            feld};
}

TEST_F(FensterTexte, TypingNotSavedStaysWhenTheUserComesBackFromTheMainWindow) {
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        std::function<Dialog()> dialog;  // the window the entry opened
        const char* getippt;
    };
    const Fall faelle[] = {
        {"AG Text vor Tabelle", &frmStart::mnuListeArbeitsgruppen,
         [] {
             auto* w = plat::form<frmAG_Anzeigen>();
             return agDialog(w, box(w->rtfVorher));
         },
         "getippt"},
        {"AG Text nach Tabelle", &frmStart::mnuListeArbeitsgruppen,
         [] {
             auto* w = plat::form<frmAG_Anzeigen>();
             return agDialog(w, box(w->rtfNachher));
         },
         "Viele Grüße"},
        {"AG Datum WO 3", &frmStart::mnuListeArbeitsgruppen,
         [] {
             auto* w = plat::form<frmAG_Anzeigen>();
             return agDialog(w, box(w->txtDatum[2]));
         },
         "24.12.2026"},
        {"AG Montag 1. WO", &frmStart::mnuListeArbeitsgruppen,
         [] {
             auto* w = plat::form<frmAG_Anzeigen>();
             return agDialog(w, box(w->txtMO1WO));
         },
         "07.09.2026"},
        {"Mensa Text vor Tabelle", &frmStart::mnuListeMensaKlasse,
         [] {
             auto* w = plat::form<frmME_LZ_Anzeigen>();
             return mensaDialog(w, box(w->rtfVorher));
         },
         "getippt"},
        {"Mensa Text nach Tabelle", &frmStart::mnuListeMensaKlasse,
         [] {
             auto* w = plat::form<frmME_LZ_Anzeigen>();
             return mensaDialog(w, box(w->rtfNachher));
         },
         "Guten Appetit"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        imHauptfenster(start->*f.eintrag);
        const Dialog d = f.dialog();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.fenster));
        const QString geoeffnet = d.auswahl();
        const QString beiOeffnung = d.feld.lesen();
        d.waehlen();
        const QString gewaehlt = d.auswahl();
        ASSERT_NE(gewaehlt, geoeffnet);
        const QString vorher = d.feld.lesen();
        d.feld.setzen(QString::fromUtf8(f.getippt));

        // Another window from the main window, then back: the typing and the choice are still there.
        imHauptfenster(start->mnuTagesplan);
        aktivieren(d.fenster);
        EXPECT_EQ(d.feld.lesen(), QString::fromUtf8(f.getippt));
        EXPECT_EQ(d.auswahl(), gewaehlt);
        EXPECT_TRUE(boxen.texts().empty());

        // The typing taken back: coming back reads the window again as at its opening.
        d.feld.setzen(vorher);
        imHauptfenster(start->mnuTagesplan);
        aktivieren(d.fenster);
        EXPECT_EQ(d.auswahl(), geoeffnet);
        EXPECT_EQ(d.feld.lesen(), beiOeffnung);

        d.fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A unit or group that another workstation deleted is refused at OK; the typed text stays also when the user
// opens another window from the main window and comes back, so that the next OK can store it.
TEST_F(FensterTexte, TypingStaysAfterARefusalWhenTheUserComesBack) {
    struct Fall {
        const char* name;
        QAction* frmStart::*eintrag;
        std::function<QWidget*()> fenster;
        std::function<QTextEdit*()> text;
        std::function<QComboBox*()> einheit;  // the chosen unit or group
        std::function<QString()> loeschen;    // the statement of the other workstation
    };
    const Fall faelle[] = {
        {"Arbeitsgruppe", &frmStart::mnuListeArbeitsgruppen, [] { return plat::form<frmAG_Anzeigen>(); },
         [] { return plat::form<frmAG_Anzeigen>()->rtfVorher; }, [] { return plat::form<frmAG_Anzeigen>()->cmbAG; },
         [] {
             return QStringLiteral("DELETE FROM GR3 WHERE L_Name = '%1'")
                 .arg(plat::form<frmAG_Anzeigen>()->cmbAG->currentText());
         }},
        {"Mensa", &frmStart::mnuListeMensaKlasse, [] { return plat::form<frmME_LZ_Anzeigen>(); },
         [] { return plat::form<frmME_LZ_Anzeigen>()->rtfVorher; },
         [] { return plat::form<frmME_LZ_Anzeigen>()->cmbME_LZ; },
         [] {
             return QStringLiteral("DELETE FROM GR1 WHERE Zeit_K_Name = '%1'")
                 .arg(plat::form<frmME_LZ_Anzeigen>()->txtZeit_K_Name->text());
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        imHauptfenster(start->*f.eintrag);
        QWidget* w = f.fenster();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        f.text()->setPlainText(QStringLiteral("Bitte pünktlich sein"));
        db.execute(f.loeschen());
        boxen.clear();
        w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        ASSERT_EQ(boxen.texts().size(), 1u);
        ASSERT_EQ(f.einheit()->currentText(), QString());

        imHauptfenster(start->mnuTagesplan);
        aktivieren(w);
        EXPECT_EQ(f.text()->toPlainText(), QStringLiteral("Bitte pünktlich sein"));
        EXPECT_EQ(f.einheit()->currentText(), QString());
        EXPECT_EQ(boxen.texts().size(), 1u);

        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
