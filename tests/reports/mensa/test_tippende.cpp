// When a name typed into a choice box of the canteen windows is taken: when the focus leaves the box for another
// control, whatever moves it (Shift+Tab, a shortcut, the program itself; Tab and a click are tested with the unit box
// of LISTE MENSA), and never for a window hidden meanwhile: BEENDEN of the list-text editor hides it while the end
// of the typing is still to come, and no message about the typed name comes then over no window.
#include "mensa_fixture.h"

#include "reports/listentexte/frmListentext.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace mensatest;

namespace {

class Tippende : public MensaTest {
protected:
    // The office types the text over the box's text (the window the active one, the focus in the box).
    static void tippen(QWidget* fenster, QComboBox* box, const char* text) {
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
        box->setFocus(Qt::MouseFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
};

}  // namespace

// LISTE MENSA for a class: "1b" typed into the class box, then the focus goes elsewhere. The class is taken: the box
// shows the list's "1B" and the texts stored for 1B.
TEST_F(Tippende, ATypedClassIsTakenWhereverTheFocusGoes) {
    mensa1Text("1B", "für 1B");
    struct Fall {
        const char* name;
        std::function<void(frmME_LZ_Anzeigen*)> weiter;
    };
    const Fall faelle[] = {
        {"Shift+Tab", [](frmME_LZ_Anzeigen* w) { QTest::keyClick(w->cmbKlasse, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a shortcut", [](frmME_LZ_Anzeigen* w) { w->rtfVorher->setFocus(Qt::ShortcutFocusReason); }},
        {"the program", [](frmME_LZ_Anzeigen* w) { w->rtfVorher->setFocus(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmME_LZ_Anzeigen* w = oeffnen(3);
        ASSERT_EQ(w->cmbKlasse->currentText(), "1A");
        tippen(w, w->cmbKlasse, "1b");
        f.weiter(w);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->cmbKlasse->hasFocus());
        EXPECT_EQ(w->cmbKlasse->currentText(), "1B");
        EXPECT_EQ(w->rtfVorher->toPlainText(), "für 1B");
        EXPECT_TRUE(boxen.shown().empty());
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The list-text editor for the canteen: "1x" (no class of the list) typed into the class box, then BEENDEN clicked.
// The window is hidden without a word: the typed name is neither taken nor refused behind the office's back.
TEST_F(Tippende, BeendenOfTheListTextEditorEndsNoTypingOfTheHiddenWindow) {
    frmListentext* w = plat::form<frmListentext>();
    w->Tag = QStringLiteral("Mensa");
    w->show();
    w->Form_Activate();
    tippen(w, w->cmbKlasse, "1x");
    boxen.clear();
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(boxen.shown().empty());
}
