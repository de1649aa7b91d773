// A signal to end (the session ends: SIGTERM, SIGHUP, SIGINT) while a box of the program waits for the user:
// the box closes with its safe answer (Nein, Abbrechen), the program ends with exit status 0 once the box's loop
// has returned, no window is deleted while its box is open, every lock is given back and the temporary folder
// goes. Each case runs the program as main() runs it (its event loop, real boxes) in a child process.
#include "app/app.h"
#include "app/frmStart.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "pupils/frmSchuelerIn.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"
#include "support/programm_als_kind.h"
#include "support/testenv.h"

#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

using programm_als_kind::sobald;

// The pupil window opened for corrections; once it shows its list, the second pupil is loaded (and locked), a
// name typed over, and then weiter runs.
void schuelerGetippt(frmStart* start, std::function<void(frmSchuelerIn*)> weiter) {
    start->mnuSchuelerIn_Korrektur->trigger();
    auto* w = plat::form<frmSchuelerIn>();
    sobald([w] { return w->lvwStammdaten->itemCount() > 1; }, [w, weiter] {
        w->lvwStammdaten->selectIndex(1, true);
        w->ListViewStammdaten_Click();
        w->txtSCH[1]->setText(QStringLiteral("Getippt"));
        weiter(w);
    });
}

// One box: what opens it (it runs its loop there), and the signal sent while it is open.
struct Fall {
    const char* name;
    std::function<void(frmStart*)> oeffnen;
    int signal;
};

const Fall kFaelle[] = {
    {"pupil window: discard the typed input?",
     [](frmStart* s) { schuelerGetippt(s, [](frmSchuelerIn* w) { w->cmdBeenden_Click(); }); }, SIGTERM},
    {"Programm beenden: typed input would be lost",
     [](frmStart* s) { schuelerGetippt(s, [s](frmSchuelerIn*) { s->mnuBeenden_Click(); }); }, SIGHUP},
    {"school-year change: the input box", [](frmStart* s) { s->mnuWechselSchuljahr_Click(); }, SIGINT},
};

// The child: a school of 40 pupils; the case's box is opened from the running event loop, and once it is up the
// signal is sent to this process.
TEST(ProgrammendeMitBox, Child) {
    const QByteArray fall = qgetenv("VELMORA_ENDE_FALL");
    if (fall.isEmpty()) GTEST_SKIP() << "runs only as the child of the test below";
    const Fall& f = kFaelle[fall.toInt()];
    testenv::TempRoot root(QStringLiteral("PC-A"));
    QTemporaryDir programm;
    mdlAllgemein::Programmordner_Setzen(programm.path());
    gDBPfad = root.root();
    berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), 40);
    const QString datei = mdlAllgemein::Datenbankdatei();
    gDBPfad.clear();

    QString offen;              // the box's title when the signal went
    QPointer<QWidget> fenster;  // the window the box belongs to, if any
    bool hatteFenster = false;
    // Once the box is up: the signal. Once its loop has returned: is its window still there?
    auto box = [] {
        QWidget* b = QApplication::activeModalWidget();
        return b && b->isVisible() ? b : nullptr;
    };
    sobald([box] { return box() != nullptr; }, [&, box] {
        offen = box()->windowTitle();
        fenster = box()->parentWidget() ? box()->parentWidget()->window() : nullptr;
        hatteFenster = !fenster.isNull();
        ::kill(::getpid(), f.signal);
    });
    QTimer::singleShot(0, [&] { f.oeffnen(plat::form<frmStart>()); });
    bool fensterNachDerBox = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { fensterNachDerBox = !hatteFenster || fenster; });
    const int rc = velmora::runProgram(*qApp);
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(offen.isEmpty()) << "no box was open";
    EXPECT_TRUE(fensterNachDerBox) << "the window was deleted while its box was open";
    EXPECT_TRUE(plat::loadedForms().empty());
    plat::Connection db;
    db.open(datei);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE PC_Name <> ''")).toLong(), 0);
    // The school-year change was not run: every pupil keeps the level of the school as made.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(Schulstufe) FROM Stammdaten")).toLong(), 4);
    db.close();
    EXPECT_FALSE(QFileInfo::exists(
        QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid()))));
    mdlAllgemein::Programmordner_Setzen(QString());
}

TEST(ProgrammendeMitBox, ASignalClosesTheOpenBoxWithItsSafeAnswerAndTheProgramEndsCleanly) {
    if (qEnvironmentVariableIsSet("VELMORA_ENDE_FALL")) GTEST_SKIP();
    for (size_t i = 0; i < std::size(kFaelle); ++i) {
        SCOPED_TRACE(kFaelle[i].name);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const auto ende = programm_als_kind::ausfuehren(QStringLiteral("ProgrammendeMitBox.Child"), tmp.path(),
                                                        {{QStringLiteral("VELMORA_ENDE_FALL"), QString::number(i)}});
        EXPECT_TRUE(ende.normal) << ende.ausgabe.toStdString();
        EXPECT_EQ(ende.status, 0) << ende.ausgabe.toStdString();
        EXPECT_TRUE(ende.bestanden()) << ende.ausgabe.toStdString();
    }
}

}  // namespace
