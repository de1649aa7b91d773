// The report viewer keeps showing its report while the user works in other windows: the canteen list is
// shown through its menu entry and O K, then the main window opens another window (one whose opener
// clears the list code and the report table, or a list dialog that sets its own code), and the user
// clicks back on the viewer. The report file, the page, the export and the print stay those of the shown
// list; a new report asked for afterwards is built.
#include "app/frmStart.h"
#include "app/hauptfenster_schule.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "pupils/frmSchuelerIn.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlExcel.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "reports/schueler/frmDialog.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"
#include "support/xlsxblatt.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <string>

namespace {

class AnzeigeAktivierung : public HauptfensterSchule {
protected:
    void SetUp() override {
        HauptfensterSchule::SetUp();
        mdlExcel::gTabellenprogrammOeffnen = [this](const QString& pfad) {
            mappe = pfad;
            return true;
        };
    }
    void TearDown() override {
        mdlExcel::gTabellenprogrammOeffnen = nullptr;
        HauptfensterSchule::TearDown();
    }
    // Runs the request and waits until the viewer has written and shown the report.
    static void angezeigtNach(const std::function<void()>& anfrage) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        anfrage();
        if (angezeigt.isEmpty()) {
            EXPECT_TRUE(angezeigt.wait(testenv::kSchranke)) << "no report shown";
        }
        EXPECT_TRUE(v->berichtGeladen());
    }
    static QByteArray datei() { return testenv::readBytes(mdlAnzeigeWEB_Browser::Berichtsdatei()); }
    static QString seitenText(frmAnzeige_WEB_Browser* w) {
        QString text;
        QEventLoop schleife;
        w->WebBrowser1->page()->toPlainText([&](const QString& t) {
            text = t;
            schleife.quit();
        });
        QTimer::singleShot(testenv::kSchranke, &schleife, &QEventLoop::quit);
        schleife.exec();
        return text;
    }
    // The exported sheet's texts, a line per row, cells apart by "|".
    std::string exportiert(frmAnzeige_WEB_Browser* v) {
        mappe.clear();
        v->mnuExcelExport->trigger();
        EXPECT_FALSE(mappe.isEmpty()) << "nothing exported";
        QStringList zeilen;
        if (mappe.isEmpty()) return {};
        const xlsxblatt::Blatt blatt = xlsxblatt::lesen(mappe);
        for (auto z = blatt.zeilen.cbegin(); z != blatt.zeilen.cend(); ++z) {
            QStringList zellen;
            for (auto c = z.value().cbegin(); c != z.value().cend(); ++c) zellen << c.value().text;
            zeilen << zellen.join(QLatin1Char('|'));
        }
        return zeilen.join(QLatin1Char('\n')).toStdString();
    }

    QString mappe;
};

TEST_F(AnzeigeAktivierung, TheViewerKeepsItsReportWhenActivatedAgainAndBuildsANewRequest) {
    struct Fall {
        const char* name;
        std::function<void()> zwischen;  // the user opens another window through the main window
        std::function<void()> neu;       // then asks for another report
        const char* neuerTitel;          // in the new report's file
    };
    const Fall faelle[] = {
        {"the pupil window",
         [this] {
             imHauptfenster(start->mnuSchuelerIn_Korrektur);
             ASSERT_TRUE(plat::form<frmSchuelerIn>()->isVisible());
             ASSERT_EQ(gListenNr, 0);
         },
         [this] { imHauptfenster(start->mnuListeBausteine); }, "<h1>LISTE BAUSTEINE</h1>"},
        {"the extended pupil list dialog",
         [this] {
             imHauptfenster(start->mnuListeSchuelerErweiterteListe);
             ASSERT_TRUE(plat::form<frmDialog>()->isVisible());
             ASSERT_EQ(gListenNr, 115);
         },
         [] {
             frmDialog* d = plat::form<frmDialog>();
             aktivieren(d);
             QTest::mouseClick(d->cmdOK, Qt::LeftButton);
         },
         "<h1>STAMMDATEN</h1>"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The canteen list of class 1B, first slot, through its menu entry and O K.
        imHauptfenster(start->mnuListeMensaKlasse);
        frmME_LZ_Anzeigen* w = plat::form<frmME_LZ_Anzeigen>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        const int m1 = w->cmbME_LZ->findText(QStringLiteral("Mensa 1"));
        ASSERT_GE(m1, 0);
        w->cmbME_LZ->setCurrentIndex(m1);
        w->cmbME_LZ_Click();
        const int klasse = w->cmbKlasse->findText(QStringLiteral("1B"));
        ASSERT_GE(klasse, 0);
        w->cmbKlasse->setCurrentIndex(klasse);
        w->cmbKlasse_Click();
        boxen.clear();
        angezeigtNach([w] { QTest::mouseClick(w->cmdOK, Qt::LeftButton); });
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        ASSERT_TRUE(v->isVisible());
        const QByteArray liste = datei();
        ASSERT_TRUE(liste.contains("MENSA 1 - Klasse: 1B"));
        const std::string seite = seitenText(v).toStdString();
        const std::string blatt = exportiert(v);
        ASSERT_NE(blatt.find("Ben N."), std::string::npos) << blatt;  // its pupils
        w->cmdBeenden->click();

        f.zwischen();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        aktivieren(v);
        QTest::qWait(100);
        EXPECT_TRUE(angezeigt.isEmpty());
        EXPECT_TRUE(datei() == liste);  // printing prints this file
        EXPECT_EQ(seitenText(v).toStdString(), seite);
        EXPECT_TRUE(v->berichtGeladen());
        EXPECT_TRUE(v->mnuDrucken->isEnabled());
        EXPECT_EQ(exportiert(v), blatt);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();

        angezeigtNach(f.neu);
        EXPECT_TRUE(datei().contains(f.neuerTitel));
        EXPECT_NE(seitenText(v).toStdString(), seite);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        v->mnuFensterSchliessen->trigger();
        for (QWidget* fenster : QApplication::topLevelWidgets())
            if (fenster != start) fenster->hide();
    }
}

}  // namespace
