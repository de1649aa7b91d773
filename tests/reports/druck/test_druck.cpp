// Printing a report: the printed PDF keeps its text as text, laid out by the print rules (the fonts and
// the centred title of the screen), with today's date at the foot of every page and no images; and the
// viewer runs for the root user without the environment's sandbox switch.
#include "druck_fixture.h"

#include "platform/registry.h"

#include <unistd.h>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

using Druck = druck::DruckTest;

// The centre of the first occurrence of text on the page, in points from the left; -1 when it is not there.
double mitteVon(QPdfDocument& doc, int seite, const QString& text) {
    const QString alles = doc.getAllText(seite).text();
    const qsizetype i = alles.indexOf(text);
    if (i < 0) return -1;
    return doc.getSelectionAtIndex(seite, static_cast<int>(i), static_cast<int>(text.size()))
        .boundingRectangle()
        .center()
        .x();
}

}  // namespace

TEST_F(Druck, PrintedPupilListIsTextInThePrintRulesWithTheDateOnEveryPage) {
    schuleAnlegen(300);
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());
    const QString titel = rumpf()
                              .filter(QStringLiteral("<h1>"))
                              .value(0)
                              .section(QStringLiteral("<h1>"), 1)
                              .section(QStringLiteral("</h1>"), 0, 0);
    ASSERT_FALSE(titel.isEmpty());
    const QString name = gBericht.ZelleLesen(1, 1).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('<'), 0, 0);
    ASSERT_FALSE(name.isEmpty());

    const QString pdf = druckenInPdf(w);
    EXPECT_TRUE(boxen.shown().empty()) << (boxen.shown().empty() ? std::string() : boxen.shown()[0].text.toStdString());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(doc.pageCount(), 3);

    const QString erste = doc.getAllText(0).text();
    EXPECT_TRUE(erste.contains(titel)) << titel.toStdString();
    EXPECT_TRUE(erste.contains(QStringLiteral("Ganztagsschule am Lindenhof")));
    EXPECT_TRUE(erste.contains(name)) << name.toStdString();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString text = doc.getAllText(i).text();
        EXPECT_TRUE(text.trimmed().endsWith(heute())) << "page " << i + 1 << ": " << text.right(80).toStdString();
        EXPECT_NEAR(doc.pagePointSize(i).width(), 595, 1);  // A4 portrait, the page format of the list
    }
    // The title and the school block stand in the middle of the page, as on screen.
    const double breite = doc.pagePointSize(0).width();
    EXPECT_NEAR(mitteVon(doc, 0, titel), breite / 2, breite * 0.1);
    EXPECT_NEAR(mitteVon(doc, 0, QStringLiteral("Ganztagsschule am Lindenhof")), breite / 2, breite * 0.1);

    // Only the sans-serif font of the print rules, regular and bold; no page drawn as an image.
    // (Without the print rules the engine takes its default serif font.)
    const QSet<QString> fonts = schriften(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts) EXPECT_FALSE(f.contains(QStringLiteral("Serif"))) << f.toStdString();
    EXPECT_TRUE(
        std::any_of(fonts.begin(), fonts.end(), [](const QString& f) { return f.contains(QStringLiteral("Bold")); }));
    EXPECT_FALSE(hatBilder(pdf));
    EXPECT_LT(QFileInfo(pdf).size(), doc.pageCount() * 100 * 1024);
}

TEST_F(Druck, PageTextsTakeTheStoresHeaderFontAndMarginsAndStayOutOfTheTable) {
    schuleAnlegen(120);
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    // Printing writes its own values into the store; the print itself then reads them. A header set
    // afterwards (as the store allows) is printed as well, in the store's font.
    frmAnzeige_WEB_Browser::Druckdialog = [](QPrinter&, QWidget*) { return false; };
    w->mnuDrucken_Click();
    const QString ps = frmAnzeige_WEB_Browser::kSeiteneinrichtung;
    plat::Reg_Wert_Schreiben(ps, QStringLiteral("header"), QStringLiteral("Kopf & <Zeile> Grüße"));
    plat::Reg_Wert_Schreiben(frmAnzeige_WEB_Browser::kSchrift, QStringLiteral("IEPropFontName"),
                             QStringLiteral("DejaVu Serif"));
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = root.file(QStringLiteral("kopf.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(w->Drucken(printer));
    aufheben(pdf);

    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(doc.pageCount(), 2);
    const QString kopfText = QString::fromUtf8("Kopf & <Zeile> Grüße");
    auto rechteck = [&doc](int seite, qsizetype von, qsizetype laenge) {
        return doc.getSelectionAtIndex(seite, static_cast<int>(von), static_cast<int>(laenge)).boundingRectangle();
    };
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString text = doc.getAllText(i).text();
        // The page's own text comes first, then the two page texts.
        const qsizetype k = text.indexOf(kopfText), f = text.lastIndexOf(heute());
        ASSERT_GT(k, 0) << "page " << i + 1;
        ASSERT_GT(f, k) << "page " << i + 1;
        const QRectF kopf = rechteck(i, k, kopfText.size()), fuss = rechteck(i, f, heute().size());
        const QRectF rest = rechteck(i, 0, k);
        // Header and footer lie in the margins: above and below every row of the page.
        EXPECT_LE(kopf.bottom(), rest.top()) << "page " << i + 1;
        EXPECT_GE(fuss.top(), rest.bottom()) << "page " << i + 1;
        EXPECT_LT(kopf.top(), 0.5 * 72) << "page " << i + 1;
        EXPECT_GT(fuss.bottom(), doc.pagePointSize(i).height() - 0.5 * 72) << "page " << i + 1;
    }
    EXPECT_TRUE(schriften(pdf).contains(QStringLiteral("DejaVuSerif")));
    // The report file itself is untouched by printing.
    EXPECT_FALSE(testenv::readBytes(mdlAnzeigeWEB_Browser::Berichtsdatei()).contains("velmora_"));
}

// The child half of the next test: runs only in the process that test starts.
TEST(BrowserSandbox, ChildShowsAReport) {
    if (!qEnvironmentVariableIsSet("VELMORA_SANDBOX_KIND")) GTEST_SKIP() << "runs only as the child of the test below";
    testenv::TempRoot root;
    gDBPfad = root.root();
    mdlDatenbank::Neue_Datenbank_Anlegen(mdlAllgemein::Datenbankdatei());
    mdlAnzeigeWEB_Browser::Bericht_Registrieren({245}, {.schreiber = [](mdlAnzeigeWEB_Browser::HtmlDatei& d) {
                                                    d << QStringLiteral("<BODY><p>Als root</p></BODY></HTML>");
                                                }});
    gListenNr = 245;
    gBericht.ListeSpalten = 1;
    frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    ASSERT_TRUE(Bericht_Anzeigen());
    if (angezeigt.isEmpty()) {
        ASSERT_TRUE(angezeigt.wait(20000));
    }
    EXPECT_TRUE(w->berichtGeladen());
    plat::unload<frmAnzeige_WEB_Browser>();
    mdlAllgemein::Datenbank_Schliessen();
}

TEST(BrowserSandbox, AsRootTheViewerShowsReportsWithoutTheEnvironmentsSwitch) {
    if (qEnvironmentVariableIsSet("VELMORA_SANDBOX_KIND")) GTEST_SKIP();
    if (::geteuid() != 0) GTEST_SKIP() << "only the root user needs the sandbox off";
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    env.insert(QStringLiteral("VELMORA_SANDBOX_KIND"), QStringLiteral("1"));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=BrowserSandbox.ChildShowsAReport")});
    ASSERT_TRUE(kind.waitForFinished(60000));
    const QByteArray ausgabe = kind.readAll();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
}
