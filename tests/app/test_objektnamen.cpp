// Every window of the program carries its class name, and its controls and menu entries their names, as
// their objectName: control-array elements as "name(index)", no name twice in one window.
#include "app/frmStart.h"
#include "classes/frmBaustein.h"
#include "classes/frmKlassenNeuLoeschen.h"
#include "classes/frmMsgBox.h"
#include "classes/frmStundenplan.h"
#include "classes/frmUnterrichtseinheiten.h"
#include "classes/frmUnterrichtszeiten.h"
#include "import/frmExcelDaten.h"
#include "import/frmExcelInfo.h"
#include "notes/frmSCH_Notiz.h"
#include "notes/frmWP_Notizen.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "pupils/frmSchuelerIn.h"
#include "reports/ag/frmAG_Anzeigen.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/listentexte/frmListentext.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "reports/notizen/frmListeNotizen.h"
#include "reports/schueler/frmDialog.h"
#include "reports/statistik/frmME_Individuell.h"
#include "reports/statistik/frmME_jeSchueler.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "settings/frmEinstellungen.h"
#include "shell/frmInfo.h"
#include "support/testenv.h"
#include "units/frmBelegungsplan_ME_LZ.h"
#include "units/frmKlassenZuweisung.h"
#include "units/frmME_LZ_AG.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <functional>

namespace {

// Inner parts of a Qt control (the line edit of a combo box, the viewport of a scroll area) are not the
// program's controls.
bool innererTeil(QWidget* w, QWidget* fenster) {
    // The walk starts at the widget's parent and stops before the window itself, so a combo box,
    // scroll area or button lying between widget and window marks the widget as an inner part,
    // while a window that is itself a scroll area does not hide its own controls.
    for (QObject* p = w->parent(); p && p != fenster; p = p->parent())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QAbstractButton*>(p))
            return true;
    // With no such ancestor, a widget is still inner when its name starts with "qt_", the prefix
    // Qt uses for widgets it creates itself.
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Controls that always carry a name; only captions, lines and tab pages may be made without one.
bool brauchtNamen(QWidget* w) {
    // Matched by type: line edits, combo boxes, any button, scroll areas (text editors and list
    // widgets among them), group boxes, tab widgets and the platform list view. The two program
    // classes are matched by their meta-object class name. Any other widget with an empty name is
    // skipped.
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) ||
           qobject_cast<plat::ListView*>(w) || w->inherits("pupils::Bildknopf") || w->inherits("StartButton");
}

}  // namespace

// Each case loads one window, checks that its objectName is its class name, gathers the names of
// its controls, timers and menu actions, and looks up each sample name in that set.
TEST(Objektnamen, WindowsControlsAndMenuEntriesCarryTheirNames) {
    // klasse is both the expected objectName and the trace label; laden returns the window, fresh
    // from new for frmStart and from plat::form for the others.
    struct Fall {
        const char* klasse;
        std::function<QWidget*()> laden;
        std::vector<const char*> stichproben;  // names that must be found
    };
    // frmStart is built with new rather than through plat::form, which is why its case deletes it
    // at the end.
    const Fall faelle[] = {
        {"frmStart",
         [] { return static_cast<QWidget*>(new frmStart); },
         {"Frame1", "SchuelerNeu", "lblVersion", "mnuDatei", "mnuSchuelerIn_Neu", "mnuBeenden"}},
        {"frmSchuelerIn",
         [] { return static_cast<QWidget*>(plat::form<frmSchuelerIn>()); },
         {"lvwStammdaten", "txtSCH(3)", "cmbGR1(2)", "cmbGR7(4)", "N_GR3(0)", "Y_GR5(1)", "txtGV3(9)", "lblAmpel(4)",
          "txtBeitrag(7)", "cmdOK", "Timer1"}},
        {"frmEinstellungen",
         [] { return static_cast<QWidget*>(plat::form<frmEinstellungen>()); },
         {"chkSchwimmer", "txtKontakt(0)", "txtKontakt(9)", "lstKategorienBearbeiten"}},
        {"frmInfo",
         [] { return static_cast<QWidget*>(plat::form<frmInfo>()); },
         {"rtfKopfzeile(0)", "rtfKopfzeile(1)", "rtfInfo", "Label2"}},
        {"frmUnterrichtszeiten",
         [] { return static_cast<QWidget*>(plat::form<frmUnterrichtszeiten>()); },
         {"lvwKlasse", "Label1(0)", "Label1(1)", "lblUnterrichtsende(1)", "txtUnterrichtsendeNM", "mnuErlaeuterung"}},
        {"frmUnterrichtseinheiten",
         [] { return static_cast<QWidget*>(plat::form<frmUnterrichtseinheiten>()); },
         {"lvwUE", "frmZeiten", "txtZeitVon", "txtZeitBis", "lblText1", "cmdOK"}},
        {"frmKlassenNeuLoeschen",
         [] { return static_cast<QWidget*>(plat::form<frmKlassenNeuLoeschen>()); },
         {"frmKlassen", "lstKlassen", "txtKlasse", "cmdNeu", "cmdLoeschen", "cmdBeenden"}},
        {"frmBaustein",
         [] { return static_cast<QWidget*>(plat::form<frmBaustein>()); },
         {"lblBaustein", "txtBaustein", "lvwBausteine", "cmdOK"}},
        {"frmStundenplan",
         [] { return static_cast<QWidget*>(plat::form<frmStundenplan>()); },
         {"cmbKlasse", "frmStundenplan1", "lblMO", "lbDI", "lblUE(0)", "txtMO(0)", "txtFR(0)", "cmdAbbrechen"}},
        {"frmMsgBox", [] { return static_cast<QWidget*>(plat::form<frmMsgBox>()); }, {"lblMsgBox", "Image1"}},
    };
    // One letter, then letters, digits or underscores, optionally an index in parentheses:
    // "txtSCH(3)" and "cmdOK" match; "txtSCH[3]", "3cmd", "txt SCH" and the empty name do not.
    const QRegularExpression form(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\(\\d+\\))?$"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klasse);
        QWidget* w = f.laden();
        // Events the load posted run before the window is inspected, so anything they create or
        // name is already in place.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->objectName(), QString::fromLatin1(f.klasse));

        QSet<QString> namen;
        // findChildren searches every level, so names must be unique across the whole window, not
        // just among the children of one frame or tab page.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (innererTeil(c, w)) continue;
            const QString n = c->objectName();
            // An unnamed widget passes only when brauchtNamen rejects its type; a named widget is
            // checked whatever its type.
            if (n.isEmpty() && !brauchtNamen(c)) continue;
            // The message names the class, the name and the parent; c is a descendant of w, so
            // parentWidget is never null here.
            EXPECT_TRUE(form.match(n).hasMatch()) << c->metaObject()->className() << " named '" << n.toStdString()
                                                  << "' in " << c->parentWidget()->objectName().toStdString();
            // The check comes before insert, so the second widget with a given name is the one
            // reported.
            EXPECT_FALSE(namen.contains(n)) << n.toStdString() << " twice";
            namen.insert(n);
        }
        // Timers are not widgets, so they are gathered on their own; their names only serve the
        // sample lookup and are checked neither for form nor for repeats.
        for (QObject* o : w->findChildren<QTimer*>()) namen.insert(o->objectName());
        // Only a main window has a menu bar to check; for every other window this block is
        // skipped.
        if (auto* mw = qobject_cast<QMainWindow*>(w)) {
            for (QAction* a : mw->menuBar()->findChildren<QAction*>()) {
                // Separators and entries without text are not checked.
                if (a->isSeparator() || a->text().isEmpty()) continue;
                // Menu entry names go into the same set but are not tested for repeats, so a menu
                // entry may share a name with a control.
                EXPECT_TRUE(form.match(a->objectName()).hasMatch()) << "menu entry " << a->text().toStdString();
                namen.insert(a->objectName());
            }
        }
        // Control, timer and menu names all count as found.
        for (const char* n : f.stichproben) EXPECT_TRUE(namen.contains(QString::fromLatin1(n))) << n;
        // A frmStart that the forms registry holds is left to plat::unloadAll; only one this test
        // built with new is deleted here.
        if (!plat::isLoaded<frmStart>() && qobject_cast<frmStart*>(w)) delete w;  // built without the start-up
    }
    plat::unloadAll();
    // Sending the posted DeferredDelete events destroys every window queued for deletion now, as
    // no event loop runs afterwards to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows of the feature folders: every control that needs a name carries one in the program's form, and no
// name stands twice in one window.
TEST(Objektnamen, EveryFeatureWindowNamesItsControls) {
    plat::ScriptedMsgBox boxen;  // a window that reads the database at its load reports the missing file here
    testenv::TempRoot root;      // and writes the detail into the error log of this root
    // Each entry pairs the expected class name with a loader; all come from plat::form, so no
    // window is deleted inside the loop.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> fenster = {
        {"frmME_LZ_AG", [] { return static_cast<QWidget*>(plat::form<frmME_LZ_AG>()); }},
        {"frmKlassenZuweisung", [] { return static_cast<QWidget*>(plat::form<frmKlassenZuweisung>()); }},
        {"frmBelegungsplan_ME_LZ", [] { return static_cast<QWidget*>(plat::form<frmBelegungsplan_ME_LZ>()); }},
        {"frmSCH_Notiz", [] { return static_cast<QWidget*>(plat::form<frmSCH_Notiz>()); }},
        {"frmWP_Notizen", [] { return static_cast<QWidget*>(plat::form<frmWP_Notizen>()); }},
        {"frmExcelDaten", [] { return static_cast<QWidget*>(plat::form<frmExcelDaten>()); }},
        {"frmExcelInfo", [] { return static_cast<QWidget*>(plat::form<frmExcelInfo>()); }},
        {"frmAnzeige_WEB_Browser", [] { return static_cast<QWidget*>(plat::form<frmAnzeige_WEB_Browser>()); }},
        {"frmDialog", [] { return static_cast<QWidget*>(plat::form<frmDialog>()); }},
        {"frmListentext", [] { return static_cast<QWidget*>(plat::form<frmListentext>()); }},
        {"frmME_LZ_Anzeigen", [] { return static_cast<QWidget*>(plat::form<frmME_LZ_Anzeigen>()); }},
        {"frmAG_Anzeigen", [] { return static_cast<QWidget*>(plat::form<frmAG_Anzeigen>()); }},
        {"frmListeNotizen", [] { return static_cast<QWidget*>(plat::form<frmListeNotizen>()); }},
        {"frmME_Individuell", [] { return static_cast<QWidget*>(plat::form<frmME_Individuell>()); }},
        {"frmME_jeSchueler", [] { return static_cast<QWidget*>(plat::form<frmME_jeSchueler>()); }},
        {"frmWochenplan", [] { return static_cast<QWidget*>(plat::form<frmWochenplan>()); }},
    };
    // Same name form as in the test above.
    const QRegularExpression form(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\(\\d+\\))?$"));
    for (const auto& [klasse, laden] : fenster) {
        SCOPED_TRACE(klasse);
        QWidget* w = laden();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->objectName(), QString::fromLatin1(klasse));
        QSet<QString> namen;
        // Same form and uniqueness checks as above, without timers, menu entries or sample names.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (innererTeil(c, w)) continue;
            const QString n = c->objectName();
            if (n.isEmpty() && !brauchtNamen(c)) continue;
            EXPECT_TRUE(form.match(n).hasMatch()) << c->metaObject()->className() << " named '" << n.toStdString()
                                                  << "' in " << c->parentWidget()->objectName().toStdString();
            EXPECT_FALSE(namen.contains(n)) << n.toStdString() << " twice";
            namen.insert(n);
        }
    }
    // Unloading and then flushing deferred deletes leaves no window of this test behind for the
    // next one.
    plat::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
