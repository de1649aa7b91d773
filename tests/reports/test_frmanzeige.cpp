// The report viewer: a report asked for and an activation that keeps it, load signal, no scripts and no
// network, failures, size and page set-up, opening at the top, the busy state until the page is laid out,
// and closing without a rebuild.
#include "platform/registry.h"
#include "support/berichtstest.h"

#include <csignal>
#include <QApplication>
#include <QPrinter>
#include <QProgressBar>
#include <QTcpServer>
#include <QTest>

using namespace mdlAnzeigeWEB_Browser;

namespace {

class Anzeige : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        Bericht_Registrieren({244}, {.schreiber = [this](HtmlDatei& d) {
                                 if (fehlschlagen) throw plat::DbError(QStringLiteral("Datenbank weg"));
                                 d << QStringLiteral("<BODY>") << inhalt << QStringLiteral("</BODY>")
                                   << QStringLiteral("</HTML>");
                             }});
        gListenNr = 244;
        gBericht.ListeSpalten = 1;
    }
    QString inhalt = QStringLiteral("<p>Bericht eins</p>");
    bool fehlschlagen = false;
};

}  // namespace

TEST_F(Anzeige, RunsNoScriptAndLoadsNothingFromTheNetwork) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    inhalt = QStringLiteral(
                 "<p>Sicher</p><script>document.title = 'Skript lief';</script>"
                 "<img src=\"%1bild.png\"><link rel=\"stylesheet\" href=\"%1stil.css\">")
                 .arg(url);
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->berichtGeladen());
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("Sicher")));
    EXPECT_FALSE(server.waitForNewConnection(300));
    EXPECT_NE(w->WebBrowser1->title(), QStringLiteral("Skript lief"));
}

TEST_F(Anzeige, EachRequestShowsTheCurrentReportAndAFailureShowsNoStaleOne) {
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("Bericht eins")));

    inhalt = QStringLiteral("<p>Bericht zwei</p>");
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    ASSERT_EQ(anzeigen({}), w);
    ASSERT_EQ(angezeigt.size(), 1);
    EXPECT_TRUE(angezeigt[0][0].toBool());
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("Bericht zwei")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bericht eins")));

    // Coming back to the viewer keeps the report it shows.
    const QByteArray datei = testenv::readBytes(Berichtsdatei());
    inhalt = QStringLiteral("<p>Bericht drei</p>");
    w->Form_Activate();
    EXPECT_EQ(angezeigt.size(), 1);
    EXPECT_EQ(testenv::readBytes(Berichtsdatei()), datei);
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("Bericht zwei")));

    fehlschlagen = true;
    anzeigen({});
    EXPECT_FALSE(w->berichtGeladen());
    EXPECT_FALSE(seitenText(w).contains(QStringLiteral("Bericht zwei")));
    EXPECT_FALSE(w->mnuDrucken->isEnabled());
    EXPECT_FALSE(w->mnuExcelExport->isEnabled());
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("Der Bericht konnte nicht erstellt werden.\n\nDatenbank weg"));
    EXPECT_TRUE(testenv::readBytes(root.programData() + QStringLiteral("/fehler.log")).contains("Datenbank weg"));

    fehlschlagen = false;
    anzeigen({});
    EXPECT_TRUE(w->berichtGeladen());
    EXPECT_TRUE(w->mnuDrucken->isEnabled());
}

TEST_F(Anzeige, AReportAskedForWhileAnotherIsBuiltIsBuiltAfterIt) {
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    bool gefragt = false;
    QObject::connect(w->WebBrowser1, &QWebEngineView::loadFinished, w, [&](bool) {
        if (gefragt) return;
        gefragt = true;
        inhalt = QStringLiteral("<p>Bericht zwei</p>");
        Bericht_Anzeigen();
    });
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    ASSERT_NE(anzeigen({}), nullptr);
    ASSERT_TRUE(gefragt);
    if (angezeigt.size() < 2) {
        ASSERT_TRUE(angezeigt.wait(testenv::kSchranke)) << "the second report was not built";
    }
    EXPECT_TRUE(w->berichtGeladen());
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("Bericht zwei")));
}

TEST_F(Anzeige, LandscapeFormatWidensTheViewer) {
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WebBrowser1->width(), plat::twips(12495));
    const int hochBreite = gTabellenBreite;
    gDialogZustand.frmDialog.optFormat = 2;
    anzeigen({});
    EXPECT_EQ(gDruckAusrichtung, 2);
    EXPECT_EQ(w->WebBrowser1->width(), plat::twips(16495));
    EXPECT_EQ(w->WebBrowser1->height(), plat::twips(9255));
    EXPECT_GT(gTabellenBreite, hochBreite);
}

TEST_F(Anzeige, PageSetUpIsSavedOncePerShowingAndPutBackByEitherWayOfClosing) {
    const QString ps = frmAnzeige_WEB_Browser::kSeiteneinrichtung;
    struct Fall {
        bool schliessbox;
    };
    for (const Fall f : {Fall{false}, Fall{true}}) {
        plat::Reg_Wert_Schreiben(ps, QStringLiteral("footer"), QStringLiteral("Fuss"));
        plat::Reg_Wert_Schreiben(ps, QStringLiteral("margin_bottom"), QStringLiteral("0.75"));
        frmAnzeige_WEB_Browser* w = anzeigen({});
        ASSERT_NE(w, nullptr);
        frmAnzeige_WEB_Browser::Druckdialog = [](QPrinter&, QWidget*) { return false; };  // cancelled
        w->mnuDrucken_Click();
        EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("margin_bottom")), QStringLiteral("0.50000"));
        anzeigen({});  // another report of the same showing does not take the printing values for the user's
        if (f.schliessbox)
            w->close();  // the close box: put back, then the window is unloaded
        else
            w->mnuFensterSchliessen->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("footer")), QStringLiteral("Fuss"));
        EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("margin_bottom")), QStringLiteral("0.75"));
        EXPECT_EQ(plat::isLoaded<frmAnzeige_WEB_Browser>(), !f.schliessbox);
    }
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(Anzeige, EveryReportOpensAtItsTop) {
    QString zeilen;
    for (int i = 1; i <= 400; ++i) zeilen += QStringLiteral("<p>Zeile %1</p>").arg(i);
    inhalt = QStringLiteral("<h1>OBEN</h1>") + zeilen;
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    QWebEnginePage* seite = w->WebBrowser1->page();
    // The user scrolls down (again while the page has not taken the key); the engine reports the new position a
    // little later.
    const bool gescrollt = testenv::warten([&] {
        QWidget* ziel = w->WebBrowser1->focusProxy() ? w->WebBrowser1->focusProxy() : w->WebBrowser1;
        QTest::keyClick(ziel, Qt::Key_End);
        return testenv::warten([&] { return seite->scrollPosition().y() > 0; }, 100);
    });
    ASSERT_TRUE(gescrollt) << "the page could not be scrolled";

    // The same report again, and another one: each at its top (the engine reports the new page's position a little
    // later; one left where the last was would never report the top).
    for (const char* titel : {"OBEN", "NEU"}) {
        inhalt = QStringLiteral("<h1>%1</h1>").arg(QString::fromLatin1(titel)) + zeilen;
        anzeigen({});
        ASSERT_TRUE(w->berichtGeladen());
        EXPECT_TRUE(testenv::warten([&] { return seite->scrollPosition().y() == 0; })) << titel;
        EXPECT_TRUE(seitenText(w).startsWith(QString::fromLatin1(titel)));
    }
}

TEST_F(Anzeige, PrintAndExportComeOnOnlyOnceTheLoadedPageIsLaidOut) {
    QString zeilen;
    for (int i = 1; i <= 3000; ++i) zeilen += QStringLiteral("<TR><TD>Name%1</TD><TD>Klasse</TD></TR>").arg(i);
    inhalt = QStringLiteral("<TABLE>") + zeilen + QStringLiteral("<TR><TD>LETZTE ZEILE</TD></TR></TABLE>");
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    struct Stand {
        bool drucken, export_, fortschritt, beschaeftigt;
        QString tag;
    };
    std::vector<Stand> beimLaden;
    QObject::connect(w->WebBrowser1, &QWebEngineView::loadFinished, w, [&](bool) {
        beimLaden.push_back(
            {w->mnuDrucken->isEnabled(), w->mnuExcelExport->isEnabled(), w->prgLaden->isVisible(),
             QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor,
             w->BrowserTag});
    });
    ASSERT_NE(anzeigen({}), nullptr);
    ASSERT_EQ(beimLaden.size(), 1u);
    // Loaded, not yet laid out: still working, nothing to print yet.
    EXPECT_FALSE(beimLaden[0].drucken);
    EXPECT_FALSE(beimLaden[0].export_);
    EXPECT_TRUE(beimLaden[0].fortschritt);
    EXPECT_TRUE(beimLaden[0].beschaeftigt);
    EXPECT_EQ(beimLaden[0].tag, QStringLiteral("Layout"));
    // Complete: the whole table is there, the entries on, the bar and the busy pointer gone.
    EXPECT_TRUE(w->berichtGeladen());
    EXPECT_TRUE(w->mnuDrucken->isEnabled());
    EXPECT_TRUE(w->mnuExcelExport->isEnabled());
    EXPECT_FALSE(w->prgLaden->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("LETZTE ZEILE")));
}

TEST_F(Anzeige, ClosingThroughTheMenuBuildsNothingAndKeepsTheUsersLaterPageSetUp) {
    const QString ps = frmAnzeige_WEB_Browser::kSeiteneinrichtung;
    plat::Reg_Wert_Schreiben(ps, QStringLiteral("footer"), QStringLiteral("Erster Fuss"));
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    const QByteArray datei = testenv::readBytes(Berichtsdatei());
    inhalt = QStringLiteral("<p>Bericht zwei</p>");
    w->mnuFensterSchliessen->trigger();
    // The activation that the closed menu hands back to the window arrives after it was hidden.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(w, &aktiv);
    QCoreApplication::processEvents();
    EXPECT_TRUE(angezeigt.isEmpty());
    EXPECT_EQ(testenv::readBytes(Berichtsdatei()), datei);  // nothing rebuilt

    // The user sets another footer before the next showing; printing and closing then put that one back.
    plat::Reg_Wert_Schreiben(ps, QStringLiteral("footer"), QStringLiteral("Zweiter Fuss"));
    ASSERT_NE(anzeigen({}), nullptr);
    frmAnzeige_WEB_Browser::Druckdialog = [](QPrinter&, QWidget*) { return false; };
    w->mnuDrucken_Click();
    w->mnuFensterSchliessen->trigger();
    EXPECT_EQ(plat::Reg_Wert_Lesen(ps, QStringLiteral("footer")), QStringLiteral("Zweiter Fuss"));
}

// The wait for a report being loaded has no clock; it ends when the page's process dies (a message, no stale
// report) and when the viewer is unloaded meanwhile (the program ends), without a message.
TEST_F(Anzeige, TheWaitForAReportEndsWhenItsProcessDiesOrTheViewerIsUnloaded) {
    for (const bool entladen : {false, true}) {
        SCOPED_TRACE(entladen ? "unloaded" : "process killed");
        boxen.clear();
        frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
        QPointer<frmAnzeige_WEB_Browser> fenster(w);
        QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        bool getan = false;
        QTimer blick;
        QObject::connect(&blick, &QTimer::timeout, w, [&] {
            const qint64 pid = w->WebBrowser1 ? w->WebBrowser1->page()->renderProcessPid() : 0;
            if (getan || w->BrowserTag != QLatin1String("Load") || pid <= 0) return;
            getan = true;
            if (entladen)
                plat::unload<frmAnzeige_WEB_Browser>();
            else
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
        blick.start(1);
        ASSERT_TRUE(Bericht_Anzeigen());
        EXPECT_TRUE(testenv::warten([&] { return entladen ? fenster == nullptr : !angezeigt.isEmpty(); }));
        blick.stop();
        EXPECT_TRUE(getan);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (entladen) {
            EXPECT_EQ(fenster, nullptr);
            EXPECT_TRUE(boxen.shown().empty());
        } else {
            ASSERT_EQ(angezeigt.size(), 1);
            EXPECT_FALSE(w->berichtGeladen());
            EXPECT_EQ(boxen.texts(), (std::vector<QString>{QStringLiteral(
                                         "Der Bericht konnte nicht erstellt werden.\n\n"
                                         "Die Berichtsdatei konnte nicht angezeigt werden.")}));
            plat::unload<frmAnzeige_WEB_Browser>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
