// Another window activated while the pupil window reads: the user (or the window manager) activates the day-plan
// notes window and the pupil window in turn while the pupil window reads its list and slot boxes in a school of
// 3,000 pupils. The notes window's activation reads the lesson units and closes the one connection after it; run
// then, it closed the connection under the reader, which showed "Die Schülerliste konnte nicht aus der Datenbank
// gelesen werden." and left its lists empty. The activations wait for the read: no box, full lists, and the
// window active afterwards has had its activation.
#include "hauptfenster_schule.h"

#include "notes/frmWP_Notizen.h"
#include "platform/listview.h"
#include "pupils/frmSchuelerIn.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

class AktivierungBeimLesen : public HauptfensterSchule {
protected:
    // The school is made once; each test works on a copy in its own root.
    static void SetUpTestSuite() {
        s_vorlage = new QTemporaryDir;
        gDBPfad = s_vorlage->path();
        s_schule = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), 3000);
        gDBPfad.clear();
    }
    static void TearDownTestSuite() {
        delete s_vorlage;
        s_vorlage = nullptr;
    }
    void schuleAnlegen() override {
        ASSERT_TRUE(QFile::copy(s_vorlage->filePath(QStringLiteral("KORVIS_Daten.mdb")),
                                mdlAllgemein::Datenbankdatei()));
    }

    static inline QTemporaryDir* s_vorlage = nullptr;
    static inline berichtsschule::Schule s_schule;
};

TEST_F(AktivierungBeimLesen, AnotherWindowActivatedWhileThePupilWindowReadsWaitsForTheRead) {
    aktivieren(start);
    start->mnuWP_Notizen_Neu->trigger();
    frmWP_Notizen* notizen = plat::form<frmWP_Notizen>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notizen));
    frmSchuelerIn* schueler = plat::form<frmSchuelerIn>();

    // The last window activated while the pupil window reads: the notes window (after 5 activations in turn) or the
    // pupil window again (after 6).
    for (const int aktivierungen : {5, 6}) {
        SCOPED_TRACE(aktivierungen);
        boxen.clear();
        notizen->cmbUE->clear();  // its next activation fills it
        // While the pupil window reads (its activation draws the emptied list and the wait cursor), the notes window
        // and the pupil window are activated in turn, one at each pass through the events.
        int waehrendDesLesens = 0;
        QWidget* zuletzt = nullptr;
        QTimer wechsel;
        wechsel.setInterval(0);
        QObject::connect(&wechsel, &QTimer::timeout, [&] {
            if (!schueler->AktivierungAktiv || waehrendDesLesens == aktivierungen) return;
            zuletzt = waehrendDesLesens++ % 2 == 0 ? static_cast<QWidget*>(notizen) : schueler;
            zuletzt->activateWindow();
        });
        wechsel.start();
        aktivieren(start);
        start->mnuSchuelerIn_Korrektur->trigger();
        QElapsedTimer uhr;
        uhr.start();
        while ((waehrendDesLesens == 0 || schueler->AktivierungAktiv) && uhr.elapsed() < testenv::kSchranke)
            QTest::qWait(10);
        wechsel.stop();
        QTest::qWait(50);
        ASSERT_EQ(waehrendDesLesens, aktivierungen) << "the window read before the activations came";

        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        // Full lists: every active pupil of a class, the canteen's three slots of each weekday, the building blocks.
        EXPECT_EQ(schueler->lvwStammdaten->itemCount(), s_schule.aktive);
        for (int d = 0; d < 5; ++d) EXPECT_EQ(schueler->cmbGR1[d]->count(), 1 + 3) << d;
        EXPECT_EQ(schueler->cmbBaustein->count(), 1 + s_schule.bausteine);
        // Once the pupil window had read, the window activated last had its activation: the notes window read its
        // units then; where that was the pupil window again, the notes window's activation never ran.
        EXPECT_EQ(QApplication::activeWindow(), zuletzt);
        EXPECT_EQ(plat::lastActiveForm(), dynamic_cast<plat::FormBase*>(zuletzt));
        EXPECT_EQ(notizen->cmbUE->count() > 1, zuletzt == notizen);
    }
}

}  // namespace
