// Printing a report: the printed PDF keeps its text as text, laid out by the print rules (the fonts and
// the centred title of the screen), with today's date at the foot of every page and no images; and the
// viewer runs for the root user without the environment's sandbox switch.
#include "druck_fixture.h"

#include "platform/registry.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"

#include <sys/stat.h>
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

// The left (or right) edge of every occurrence of text on the page, in points.
QList<double> kantenVon(QPdfDocument& doc, int seite, const QString& text, bool links) {
    const QString alles = doc.getAllText(seite).text();
    QList<double> kanten;
    for (qsizetype i = alles.indexOf(text); i >= 0; i = alles.indexOf(text, i + text.size())) {
        const QRectF r =
            doc.getSelectionAtIndex(seite, static_cast<int>(i), static_cast<int>(text.size())).boundingRectangle();
        kanten << (links ? r.left() : r.right());
    }
    return kanten;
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
        ASSERT_TRUE(angezeigt.wait(testenv::kSchranke));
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
    ASSERT_TRUE(kind.waitForFinished(testenv::kSchranke));
    const QByteArray ausgabe = kind.readAll();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
}

namespace {

// The text of every page of a PDF.
QStringList seitenTexte(const QString& pdf) {
    QPdfDocument doc;
    EXPECT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    QStringList seiten;
    for (int i = 0; i < doc.pageCount(); ++i) seiten << doc.getAllText(i).text();
    return seiten;
}

}  // namespace

// Contacts with long words that cannot break (phone numbers with a slash, a long street name) widen the
// columns of the widest list far beyond the page: the print is scaled until every column is on paper.
TEST_F(Druck, WidestPupilListInPortraitHoldsEveryAmountAndTheTotal) {
    schuleAnlegen(120);
    db.execute(
        QStringLiteral("UPDATE Stammdaten SET Strasse1 = 'Schwarzwaldhochstraße', Tel_privat1 = "
                       "'+49(0)7221/123456789', Tel_Dienst1 = '+49(0)7221/987654321', Mobil1 = "
                       "'0170/1234567890', Beitrag_1 = 17.25 + (ID % 9) WHERE ID % 4 = 0"));
    frmAnzeige_WEB_Browser* w = anzeigen(breitesteListe);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());
    const int spalte = gBericht.ListeSpalten;
    ASSERT_EQ(gBericht.SpalteLesen(spalte).Name, QStringLiteral("Betreuungsbeitrag"));
    QMap<QString, int> betraege;  // amount -> how often the list holds it
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        if (!gBericht.ZelleLesen(r, spalte).isEmpty()) ++betraege[gBericht.ZelleLesen(r, spalte)];
    ASSERT_GT(betraege.size(), 5);
    const QStringList zeilen = rumpf();
    const qsizetype summe = zeilen.indexOf(QStringLiteral("<TR class=\"STD_Summe\">"));
    ASSERT_GT(summe, 0);
    const QString gesamt = zellTexte(zeilen, summe, spalte).value(spalte - 1);
    ASSERT_TRUE(gesamt.contains(QLatin1Char(','))) << gesamt.toStdString();

    const QString pdf = druckenInPdf(w);
    EXPECT_TRUE(boxen.shown().empty());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    QString alles;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString text = doc.getAllText(i).text();
        // The heading stands whole: its column is as wide as its longest word.
        EXPECT_TRUE(text.contains(QStringLiteral("Betreuungsbeitrag"))) << "page " << i + 1;
        EXPECT_NEAR(doc.pagePointSize(i).width(), 595, 1);
        // The last column ends inside the printable width (0.5 in margins).
        const QList<double> rechts = kantenVon(doc, i, QStringLiteral("ag"), false);
        ASSERT_FALSE(rechts.isEmpty()) << "page " << i + 1;
        EXPECT_LE(*std::max_element(rechts.begin(), rechts.end()), 595 - 36 + 1) << "page " << i + 1;
        alles += text + QLatin1Char('\n');
        // A pupil printed together with the further contacts keeps the columns of the other pupils: the
        // phone numbers start and the amounts end at one edge in every row.
        for (const auto& [wert, links] :
             {std::pair{QStringLiteral("0123"), true}, std::pair{QStringLiteral("12,50"), false}}) {
            const QList<double> kanten = kantenVon(doc, i, wert, links);
            if (i == 0) {
                EXPECT_GT(kanten.size(), 5) << wert.toStdString();
            }
            if (kanten.isEmpty()) continue;
            const auto [min, max] = std::minmax_element(kanten.begin(), kanten.end());
            EXPECT_LT(*max - *min, 0.5) << "page " << i + 1 << ", " << wert.toStdString();
        }
    }
    for (auto it = betraege.cbegin(); it != betraege.cend(); ++it)
        EXPECT_GE(alles.count(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(alles.contains(gesamt)) << gesamt.toStdString();
    // Fitted, not more than needed: the scale that fits, below 100 % for this width.
    EXPECT_TRUE(w->letzteEinpassung().contains(QStringLiteral("\"massstab\":0.")))
        << w->letzteEinpassung().toStdString();
}

// A narrow report fits the page as it is: printed at 100 %.
TEST_F(Druck, AReportThatFitsIsPrintedAtFullSize) {
    mdlAnzeigeWEB_Browser::Bericht_Registrieren(
        {245}, {.schreiber = [](mdlAnzeigeWEB_Browser::HtmlDatei& d) {
            d << QStringLiteral(
                "<BODY><div id='box_table'><TABLE class=STD_Basic><TR class=\"STD_1\">"
                "<TD>Schmal</TD></TR></TABLE></div></BODY></HTML>");
        }});
    frmAnzeige_WEB_Browser* w = anzeigen([] {
        gListenNr = 245;
        gBericht.ListeSpalten = 1;
    });
    ASSERT_NE(w, nullptr);
    const QString pdf = druckenInPdf(w);
    EXPECT_TRUE(w->letzteEinpassung().contains(QStringLiteral("\"massstab\":1,")))
        << w->letzteEinpassung().toStdString();
    EXPECT_TRUE(seitenTexte(pdf).value(0).contains(QStringLiteral("Schmal")));
}

// Multi-page tables: every page that continues a table starts with its headings, and no row is split
// over a page end: where the page's text follows its cells in order, the first row after the headings
// starts with its first cell (in the pupil list: a pupil, not one of the pupil's contact rows).
TEST_F(Druck, EveryPageOfATableStartsWithItsHeadingsAndAWholeRow) {
    struct Fall {
        const char* name;
        int schueler;
        std::function<void()> vorbereiten;
        // Matched against the page's text without white space (the PDF's text breaks lines of small
        // text between its letters).
        QRegularExpression seitenAnfang;  // the first text of every page after the first
        QString kopfEnde;                 // the last heading cell
        QRegularExpression zeilenAnfang;  // the first text after the headings; empty: not checked
    };
    const Fall faelle[] = {
        {"time overlaps", 300,
         [] {
             gListenNr = 7;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
         },
         QRegularExpression(QStringLiteral("^NAMEKLTAG")), QStringLiteral("AG5"),
         QRegularExpression(QStringLiteral("^Name\\d{4}\\D"))},
        // A pupil's further contacts are rows of their own, printed on the pupil's page: every page
        // starts with a pupil, never with a contact ("OmaMüller", "Nachbar").
        {"pupil list with contacts", 300, [] { listeMitKontakten(); },
         QRegularExpression(QStringLiteral("^NAME(GEB\\.DAT\\.)?KL")), QStringLiteral("Arbeit"),
         QRegularExpression(QStringLiteral("^Name\\d{4}\\D"))},
        {"day plan",
         1000,
         [] { tagesplan(); },
         QRegularExpression(QStringLiteral("^DIENSTAGNAMEKL")),
         // The text of the empty columns follows the first rows: the row order is not read here.
         QStringLiteral("13:15-14:00"),
         {}},
        {"canteen counts per class", 1000, [] { statistikJeKlasse(); },
         QRegularExpression(QStringLiteral("^(KLASSEMO|ZEIT:)")), QStringLiteral("FR"),
         QRegularExpression(QStringLiteral("^(\\d[a-d]\\d|Summe)"))},
    };
    int schule = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.schueler != schule) schuleAnlegen(schule = f.schueler);
        frmAnzeige_WEB_Browser* w = anzeigen(f.vorbereiten);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->berichtGeladen());
        const QStringList seiten = seitenTexte(druckenInPdf(w, QStringLiteral("seiten_%1.pdf").arg(gListenNr)));
        ASSERT_GE(seiten.size(), 2);
        for (int i = 0; i < seiten.size(); ++i) {
            static const QRegularExpression leer(QStringLiteral("\\s+"));
            const QString text = QString(seiten[i]).remove(leer);
            if (i > 0) {
                EXPECT_TRUE(f.seitenAnfang.match(text).hasMatch())
                    << "page " << i + 1 << ": " << text.left(120).toStdString();
            }
            // After the headings (and on every page that has them): a whole row.
            qsizetype k = -1;
            for (qsizetype von = 0; (von = text.indexOf(f.kopfEnde, von)) >= 0; von += f.kopfEnde.size()) {
                k = von + f.kopfEnde.size();
                if (f.zeilenAnfang.pattern().isEmpty()) break;
                const QString danach = text.mid(k);
                if (danach.startsWith(QStringLiteral("ZEIT:")) || danach.startsWith(heute())) continue;
                EXPECT_TRUE(f.zeilenAnfang.match(danach).hasMatch())
                    << "page " << i + 1 << ": " << danach.left(120).toStdString();
            }
            if (i > 0) {
                EXPECT_GE(k, 0) << "page " << i + 1 << " without headings";
            }
        }
        EXPECT_TRUE(boxen.shown().empty());
        w->mnuFensterSchliessen_Click();
    }
}

// The printed file is readable by the others of a shared folder (the usual mode under the user's umask).
TEST_F(Druck, PrintedFilesHaveTheUsualMode) {
    schuleAnlegen(120);
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitKontakten);
    ASSERT_NE(w, nullptr);
    // The printing values (date footer) go into the store as "&Drucken" writes them.
    frmAnzeige_WEB_Browser::Druckdialog = [](QPrinter&, QWidget*) { return false; };
    w->mnuDrucken_Click();
    const mode_t alt = ::umask(022);
    const QString pdf = root.file(QStringLiteral("erste.pdf"));
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    EXPECT_TRUE(w->Drucken(p));
    ::umask(alt);
    EXPECT_TRUE(boxen.shown().empty());
    const QFileInfo info(pdf);
    ASSERT_TRUE(info.exists()) << pdf.toStdString();
    EXPECT_TRUE(info.permissions().testFlag(QFileDevice::ReadOther));
    EXPECT_TRUE(info.permissions().testFlag(QFileDevice::ReadGroup));
    EXPECT_FALSE(info.permissions().testFlag(QFileDevice::WriteOther));
    const QStringList seiten = seitenTexte(pdf);
    ASSERT_GE(seiten.size(), 2);
    EXPECT_TRUE(seiten.back().contains(heute())) << seiten.back().right(60).toStdString();
}
