// Tab order: in every window the Tab key walks the controls in the order they are seen, top to bottom and left
// to right within a row (a frame's controls together, a group of option buttons as one stop), the command
// buttons last, each visible and enabled control once, and comes back to the first; a window with tabs does so
// on each of its pages. Every window is opened as the user opens it, through the main window's menu entries in
// each of their modes, on a database that has a class, units of each kind, lesson units and a pupil; the windows
// no menu entry opens are shown by code.
#include "app/frmStart.h"
#include "classes/frmMsgBox.h"
#include "classes/frmStundenplan.h"
#include "import/frmExcelDaten.h"
#include "import/frmExcelInfo.h"
#include "notes/frmSCH_Notiz.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/testenv.h"
#include "units/mdlEinheiten.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Parts of a Qt control (the line edit of a combo box, the viewport of a list) are not controls of their own.
bool teilEinesSteuerelements(const QWidget* w, const QWidget* fenster) {
    for (const QObject* p = w->parent(); p && p != fenster; p = p->parent())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

// The controls that Tab can reach: visible, enabled, taking focus by Tab.
std::vector<QWidget*> erreichbar(QWidget* fenster) {
    std::vector<QWidget*> v;
    for (QWidget* c : fenster->findChildren<QWidget*>()) {
        if (c->window() != fenster || !c->isVisibleTo(fenster) || !c->isEnabled()) continue;
        if (!(c->focusPolicy() & Qt::TabFocus) || teilEinesSteuerelements(c, fenster)) continue;
        v.push_back(c);
    }
    // A control that hands its focus to another one (a tab widget to its tab bar) is not a stop of its own.
    std::erase_if(
        v, [&v](QWidget* c) { return c->focusProxy() && std::find(v.begin(), v.end(), c->focusProxy()) != v.end(); });
    return v;
}

// The order the user sees. A frame's controls come together, where the frame stands. Within a window or frame the
// controls and frames are read in rows from the top: a row takes in everything whose top lies above the lowest
// bottom of the row so far or touches it, so that a tall list and the fields beside it form one row. A row is read
// left to right in columns (everything whose left edge lies before the right edge of the column so far, or touches
// it), and a column again in rows. The command buttons come after the other controls, in the same order among
// themselves.
struct Stelle {
    QWidget* w;
    QRect r;
};
constexpr int kAbstand = 2;  // pixels between controls that still touch

std::vector<std::vector<Stelle>> teilen(std::vector<Stelle> e, bool zeilen) {
    const auto anfang = [zeilen](const Stelle& s) { return zeilen ? s.r.top() : s.r.left(); };
    const auto ende = [zeilen](const Stelle& s) { return zeilen ? s.r.bottom() : s.r.right(); };
    std::stable_sort(e.begin(), e.end(), [&](const Stelle& a, const Stelle& b) { return anfang(a) < anfang(b); });
    std::vector<std::vector<Stelle>> gruppen;
    int bis = 0;
    for (const Stelle& s : e) {
        if (gruppen.empty() || anfang(s) > bis + kAbstand) {
            gruppen.emplace_back();
            bis = ende(s);
        }
        gruppen.back().push_back(s);
        bis = std::max(bis, ende(s));
    }
    return gruppen;
}

void flaeche(const std::vector<Stelle>& e, bool zeilen, bool gewendet, std::vector<Stelle>& folge) {
    if (e.size() <= 1) {
        folge.insert(folge.end(), e.begin(), e.end());
        return;
    }
    const auto gruppen = teilen(e, zeilen);
    if (gruppen.size() > 1) {
        for (const auto& g : gruppen) flaeche(g, !zeilen, false, folge);
    } else if (!gewendet) {
        flaeche(e, !zeilen, true, folge);
    } else {
        std::vector<Stelle> rest = e;  // overlapping both ways: top to bottom, then left to right
        std::stable_sort(rest.begin(), rest.end(), [](const Stelle& a, const Stelle& b) {
            return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
        });
        folge.insert(folge.end(), rest.begin(), rest.end());
    }
}

void ordnen(QWidget* behaelter, const std::vector<QWidget*>& steuerelemente, std::vector<QWidget*>& folge) {
    const auto istSteuerelement = [&](QWidget* c) {
        return std::find(steuerelemente.begin(), steuerelemente.end(), c) != steuerelemente.end();
    };
    std::vector<Stelle> andere, knoepfe;
    for (QWidget* c : behaelter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool enthaelt = std::any_of(steuerelemente.begin(), steuerelemente.end(),
                                          [c](QWidget* s) { return s != c && c->isAncestorOf(s); });
        if (istSteuerelement(c) && qobject_cast<QPushButton*>(c))
            knoepfe.push_back({c, c->geometry()});
        else if (istSteuerelement(c) || enthaelt)
            andere.push_back({c, c->geometry()});
    }
    std::vector<Stelle> reihe;
    flaeche(andere, true, false, reihe);
    flaeche(knoepfe, true, false, reihe);
    for (const Stelle& x : reihe) {
        if (istSteuerelement(x.w)) folge.push_back(x.w);
        ordnen(x.w, steuerelemente, folge);
    }
}

// A group of option buttons is one stop of Tab (the arrow keys move within it); it stands for its first button.
QWidget* gruppe(QWidget* w) {
    auto* o = qobject_cast<QRadioButton*>(w);
    return o && o->autoExclusive() ? o->parentWidget() : w;
}

std::vector<QWidget*> sichtbareFolge(QWidget* fenster) {
    std::vector<QWidget*> alle, folge;
    ordnen(fenster, erreichbar(fenster), alle);
    std::set<QWidget*> gruppen;
    for (QWidget* w : alle)
        if (gruppe(w) == w || gruppen.insert(gruppe(w)).second) folge.push_back(w);
    return folge;
}

// The control that holds the focus (the combo box whose line edit has it).
QWidget* fokusInhaber(const std::vector<QWidget*>& kandidaten) {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const auto gleich = [w](QWidget* k) { return k == w || (gruppe(w) != w && gruppe(k) == gruppe(w)); };
        if (auto it = std::find_if(kandidaten.begin(), kandidaten.end(), gleich); it != kandidaten.end()) return *it;
    }
    return QApplication::focusWidget();
}

QString namen(const std::vector<QWidget*>& v) {
    QStringList n;
    for (QWidget* w : v) n << (w ? (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName()) : "-");
    return n.join(QStringLiteral(" -> "));
}

// Puts the focus on the first control and presses Tab once per control: the focus visits the controls in the
// visual order and comes back to the first.
void tabGang(QWidget* fenster, const QString& wie) {
    SCOPED_TRACE((fenster->objectName() + QStringLiteral(" opened by ") + wie).toStdString());
    QApplication::setActiveWindow(fenster);
    const std::vector<QWidget*> erwartet = sichtbareFolge(fenster);
    if (erwartet.empty()) return;
    erwartet.front()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    std::vector<QWidget*> gesehen{fokusInhaber(erwartet)};
    for (size_t i = 0; i < erwartet.size(); ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f) break;
        QTest::keyClick(f, Qt::Key_Tab);
        gesehen.push_back(fokusInhaber(erwartet));
    }
    std::vector<QWidget*> runde = erwartet;
    runde.push_back(erwartet.front());
    EXPECT_EQ(namen(gesehen).toStdString(), namen(runde).toStdString());
}

// A window with tabs is walked on each of its pages; it is left on the page it showed.
void seitenweise(QWidget* fenster, const QString& wie) {
    auto* reiter = fenster->findChild<QTabWidget*>();
    if (!reiter) {
        tabGang(fenster, wie);
        return;
    }
    const int vorher = reiter->currentIndex();
    for (int i = 0; i < reiter->count(); ++i) {
        if (!reiter->isTabEnabled(i)) continue;
        reiter->setCurrentIndex(i);
        QCoreApplication::processEvents();
        tabGang(fenster, wie + QStringLiteral(", page ") + reiter->tabText(i));
    }
    reiter->setCurrentIndex(vorher);
    QCoreApplication::processEvents();
}

class TabFolge : public ::testing::Test {
protected:
    void SetUp() override {
        gDBPfad = root.root();
        mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
        plat::writeLines(root.programData() + QStringLiteral("/einstellungen.txt"),
                         {QStringLiteral("Datenbankpfad;") + root.root()});
        plat::Connection db;
        db.open(mdlAllgemein::Datenbankdatei());
        for (const char* tag : {"MO", "DI", "MI", "DO", "FR"})
            db.insert("Klassen", {{"Klasse", "1a"}, {"Tag", tag}, {"Schulstufe", "1"}, {"KlassenNR", "a"}});
        const auto einheit = [&](const char* tabelle, const char* k, const char* von, const char* bis) {
            return db.insert(tabelle, {{"K_Name", k},
                                       {"L_Name", "Einheit"},
                                       {"Tag", "MO"},
                                       {"Zeit_Von", mdlEinheiten::Zeit_Wert(von)},
                                       {"Zeit_Bis", mdlEinheiten::Zeit_Wert(bis)},
                                       {"Zeit", mdlEinheiten::Zeit_Text(von, bis)},
                                       {"Zeit_K_Name", mdlEinheiten::Slot_Text(von, bis, k)}});
        };
        einheit("GR1", "M1", "12:00", "12:30");
        einheit("GR2", "L1", "13:00", "14:00");
        const std::int64_t ag = einheit("GR3", "A1", "14:00", "15:00");
        db.execute(QStringLiteral("INSERT INTO GR4 SELECT * FROM GR3 WHERE ID = ?"), {ag});
        db.insert("Unterrichtseinheiten", {{"ID", 1}, {"Zeit", "08:00 - 08:45"}, {"Sort_NR", 1}});
        db.insert("Bausteine", {{"ID", 1}, {"Bausteine", "B1"}});
        db.insert("Stammdaten", {{"SCH_Name", "Adler"},
                                 {"SCH_Vorname", "Tim"},
                                 {"Klasse", "1a"},
                                 {"Schulstufe", 1},
                                 {"aktiv", true},
                                 {"Neu", false},
                                 {"NichtOG", false},
                                 {"GR1_MO", "12:00 - 12:30 M1"}});
        db.close();
        start = plat::form<frmStart>();
        start->show();
    }
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlAllgemein::Datenbank_Schliessen();
    }

    // The program's windows now shown, the main window aside.
    std::vector<QWidget*> offeneFenster() const {
        std::vector<QWidget*> v;
        for (plat::FormBase* f : plat::loadedForms())
            if (f->widget() != start && f->widget()->isVisible()) v.push_back(f->widget());
        return v;
    }

    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    mdlFileOpenSave::ScriptedDialogs dialoge{[](const mdlFileOpenSave::DialogRequest&) { return QString(); }};
    frmStart* start = nullptr;
};

// Menu entries that open no window to walk: the end of the program, the school-year change, the backup and
// restore, the import (their file choices are answered with Cancel here anyway).
const std::set<QString> kOhneFenster = {QStringLiteral("mnuBeenden"), QStringLiteral("mnuWechselSchuljahr"),
                                        QStringLiteral("mnuDatensicherungTXTerstellen"),
                                        QStringLiteral("mnuDatenTXTwiederherstellen"), QStringLiteral("mnuExcelDaten")};

void blaetter(QMenu* m, std::vector<QAction*>& v) {
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu())
            blaetter(a->menu(), v);
        else if (a->isEnabled() && !kOhneFenster.count(a->objectName()))
            v.push_back(a);
    }
}

TEST_F(TabFolge, TabWalksEveryWindowInVisualOrderButtonsLast) {
    std::vector<QAction*> eintraege;
    for (QAction* a : start->menuBar()->actions())
        if (a->menu()) blaetter(a->menu(), eintraege);
    ASSERT_GT(eintraege.size(), 40u);
    std::set<QString> gesehen;
    for (QAction* a : eintraege) {
        a->trigger();
        QCoreApplication::processEvents();
        for (QWidget* w : offeneFenster()) {
            gesehen.insert(w->objectName());
            seitenweise(w, a->objectName());
            w->hide();
        }
        QCoreApplication::processEvents();
    }
    // The windows no menu entry opens.
    for (QWidget* w :
         {static_cast<QWidget*>(plat::form<frmStundenplan>()), static_cast<QWidget*>(plat::form<frmSCH_Notiz>()),
          static_cast<QWidget*>(plat::form<frmMsgBox>()), static_cast<QWidget*>(plat::form<frmExcelInfo>()),
          static_cast<QWidget*>(plat::form<frmExcelDaten>())}) {
        w->show();
        QCoreApplication::processEvents();
        seitenweise(w, QStringLiteral("code"));
        w->hide();
    }
    for (const char* n :
         {"frmME_LZ_AG", "frmKlassenNeuLoeschen", "frmUnterrichtszeiten", "frmUnterrichtseinheiten", "frmBaustein",
          "frmKlassenZuweisung", "frmBelegungsplan_ME_LZ", "frmListentext", "frmWP_Notizen", "frmDialog",
          "frmME_LZ_Anzeigen", "frmAG_Anzeigen", "frmWochenplan", "frmListeNotizen", "frmME_Individuell",
          "frmME_jeSchueler", "frmEinstellungen", "frmInfo", "frmAnzeige_WEB_Browser"})
        EXPECT_TRUE(gesehen.count(QString::fromLatin1(n))) << n << " was not opened";
}

}  // namespace
