// The main window's entries that open the unit windows, and the names the unit windows' controls carry.
#include "einheiten_fixture.h"

#include "app/frmStart.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "units/frmBelegungsplan_ME_LZ.h"
#include "units/frmKlassenZuweisung.h"
#include "units/frmME_LZ_AG.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSet>

namespace {

using namespace einheitentest;

// All three unit windows are unloaded after each test, so a window that one menu entry opened does
// not carry over into the next test.
class Menue : public EinheitenTest {
protected:
    void TearDown() override {
        plat::unload<frmME_LZ_AG>();
        plat::unload<frmKlassenZuweisung>();
        plat::unload<frmBelegungsplan_ME_LZ>();
        EinheitenTest::TearDown();
    }
};

// Each action is found by its object name among frmStart's children and triggered; the window that
// plat::form then returns must carry the entry's mode in Tag, its title and be visible.
TEST_F(Menue, EintraegeOeffnenDieFensterMitModusUndTitel) {
    frmStart start;
    struct Fall {
        const char* eintrag;
        const char* tag;
        const char* titel;  // empty: the window keeps its own
    };
    const std::vector<Fall> editor = {
        {"mnuMensaNeu", "MensaNeu", "MENSA NEU"},
        {"mnuMensaKorrektur", "MensaKorrektur", "MENSA KORREKTUR"},
        {"mnuMensaLoeschen", "MensaLöschen", "MENSA LÖSCHEN"},
        {"mnuLernzeitNeu", "LernzeitNeu", "LERNZEIT NEU"},
        {"mnuLernzeitKorrektur", "LernzeitKorrektur", "LERNZEIT KORREKTUR"},
        {"mnuLernzeitLoeschen", "LernzeitLöschen", "LERNZEIT LÖSCHEN"},
        {"mnuArbeitsgruppenNeu", "ArbeitsgruppeNeu", "ARBEITSGRUPPE NEU"},
        {"mnuArbeitsgruppenKorrektur", "ArbeitsgruppeKorrektur", "ARBEITSGRUPPE KORREKTUR"},
        {"mnuArbeitsgruppenLoeschen", "ArbeitsgruppeLöschen", "ARBEITSGRUPPE LÖSCHEN"},
    };
    // A failed ASSERT here only leaves the lambda, so the loop still goes on to read the window
    // and reports its own failures for that entry.
    auto ausloesen = [&](const char* name) {
        auto* a = start.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    };
    for (const Fall& f : editor) {
        ausloesen(f.eintrag);
        frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
        EXPECT_EQ(w->Tag, QString::fromUtf8(f.tag));
        EXPECT_EQ(w->caption(), QString::fromUtf8(f.titel));
        EXPECT_TRUE(w->isVisible()) << f.eintrag;
    }
    const std::vector<Fall> zuweisung = {
        {"mnuZuweisungMensa", "Mensa", "Klassen-Zuweisung MENSA"},
        {"mnuZuweisungLernzeiten", "Lernzeit", "Klassen-Zuweisung LERNZEIT"},
        {"mnuZuweisungArbeitsgruppen", "Arbeitsgruppe", "Klassen-Zuweisung ARBEITSGRUPPE"},
    };
    for (const Fall& f : zuweisung) {
        ausloesen(f.eintrag);
        frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
        EXPECT_EQ(w->Tag, QString::fromUtf8(f.tag));
        EXPECT_EQ(w->caption(), QString::fromUtf8(f.titel));
        EXPECT_TRUE(w->isVisible()) << f.eintrag;
    }
    // These two entries have no title of their own: the plan window is checked for its fixed
    // caption "Belegungsplan".
    for (const Fall& f :
         std::vector<Fall>{{"mnuBelegungplanME", "BelegungME", ""}, {"mnuBelegungsplanLZ", "BelegungLZ", ""}}) {
        ausloesen(f.eintrag);
        frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
        EXPECT_EQ(w->Tag, QString::fromUtf8(f.tag));
        EXPECT_EQ(w->caption(), "Belegungsplan");
        EXPECT_TRUE(w->isVisible()) << f.eintrag;
    }
    // Opening every window through its entry must not pop up any message box.
    EXPECT_TRUE(boxen.shown().empty());
}

// Two Monday canteen units are stored and the plan is activated before its names are collected;
// its samples ask for controls numbered (1). Every control counted must have a non-empty name that
// no other control of its window carries.
TEST_F(Menue, JedesBedienelementTraegtSeinenNamenEinmal) {
    einheit("GR1", "A", "Anfang", "MO", "11:30", "12:15");
    einheit("GR1", "B", "Beginn", "MO", "12:30", "13:15");
    frmBelegungsplan_ME_LZ* b = plat::form<frmBelegungsplan_ME_LZ>();
    b->Tag = "BelegungME";
    b->Form_Activate();
    const std::vector<std::pair<QWidget*, QStringList>> fenster = {
        {plat::form<frmME_LZ_AG>(),
         {"lvwME_LZ_AG", "txtME_LZ_AG(0)", "txtME_LZ_AG(6)", "cmbUE", "lstME_LZ_AG", "imgAuswahlAlle",
          "imgAuswahlKeine", "cmdOK", "cmdBeenden"}},
        {plat::form<frmKlassenZuweisung>(), {"cmbKlasse", "cmbEinheitTag", "cmbEinheit", "frmEinheit", "comBeenden"}},
        {b, {"frmBelegungMax", "txtPlaetze_A(0)", "txtPlaetze_G(1)", "txtPlaetze_D(1)", "cmdOK"}},
    };
    for (const auto& [w, stichproben] : fenster) {
        QSet<QString> namen;
        // findChildren searches recursively, so controls placed inside group boxes and scroll
        // areas are reached too.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const bool bedienelement = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                                       qobject_cast<QAbstractButton*>(c) || qobject_cast<QGroupBox*>(c) ||
                                       qobject_cast<QListWidget*>(c) || qobject_cast<plat::ListView*>(c);
            bool innen = false;  // the line edit of a combo box and the like
            // Only parents below the window itself are checked; the window is where the walk
            // stops.
            for (QObject* p = c->parent(); p && p != w; p = p->parent())
                // (a plain scroll area of the window holds controls of its own, not the parts of one)
                if (qobject_cast<QComboBox*>(p) ||
                    (qobject_cast<QAbstractScrollArea*>(p) && !qobject_cast<QScrollArea*>(p)))
                    innen = true;
            // Children whose names begin with "qt_" are Qt's own internal widgets and are skipped
            // together with the inner parts.
            if (!bedienelement || innen || c->objectName().startsWith("qt_")) continue;
            EXPECT_FALSE(c->objectName().isEmpty()) << w->objectName().toStdString();
            EXPECT_FALSE(namen.contains(c->objectName())) << c->objectName().toStdString();
            namen.insert(c->objectName());
        }
        // The samples make sure that the names the code reaches the controls by are really among
        // them.
        for (const QString& n : stichproben) EXPECT_TRUE(namen.contains(n)) << n.toStdString();
    }
}

}  // namespace
