// The report viewer: activation, load signal, no scripts and no network, failures, size and page set-up.
#include "platform/registry.h"
#include "support/berichtstest.h"

#include <QPrinter>
#include <QTcpServer>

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

TEST_F(Anzeige, EachActivationShowsTheCurrentReportAndAFailureShowsNoStaleOne) {
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(seitenText(w).contains(QStringLiteral("Bericht eins")));

    inhalt = QStringLiteral("<p>Bericht zwei</p>");
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->Form_Activate();
    ASSERT_EQ(angezeigt.size(), 1);
    EXPECT_TRUE(angezeigt[0][0].toBool());
    const QString text = seitenText(w);
    EXPECT_TRUE(text.contains(QStringLiteral("Bericht zwei")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bericht eins")));

    fehlschlagen = true;
    w->Form_Activate();
    EXPECT_FALSE(w->berichtGeladen());
    EXPECT_FALSE(seitenText(w).contains(QStringLiteral("Bericht zwei")));
    EXPECT_FALSE(w->mnuDrucken->isEnabled());
    EXPECT_FALSE(w->mnuExcelExport->isEnabled());
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("Der Bericht konnte nicht erstellt werden.\n\nDatenbank weg"));
    EXPECT_TRUE(testenv::readBytes(root.programData() + QStringLiteral("/fehler.log")).contains("Datenbank weg"));

    fehlschlagen = false;
    w->Form_Activate();
    EXPECT_TRUE(w->berichtGeladen());
    EXPECT_TRUE(w->mnuDrucken->isEnabled());
}

TEST_F(Anzeige, LandscapeFormatWidensTheViewer) {
    frmAnzeige_WEB_Browser* w = anzeigen({});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WebBrowser1->width(), plat::twips(12495));
    const int hochBreite = gTabellenBreite;
    gDialogZustand.frmDialog.optFormat = 2;
    w->Form_Activate();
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
        w->Form_Activate();  // another activation does not take the printing values for the user's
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
