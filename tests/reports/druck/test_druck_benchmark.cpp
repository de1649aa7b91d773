// Benchmark, not a timed test: for the benchmark school, the widest pupil list (115 with contacts, class
// and fees), the time-overlap report, a day plan, the canteen counts per class and the pupil list with all
// seven fees, each: time to the complete report file, time until the viewer reports the page complete
// (loaded and laid out), and time, size and pages of the printed PDF and how it was fitted to the paper; the
// times are printed. With VELMORA_BILDER set to a folder, the PDFs, the report files and a picture of the
// viewer are kept there.
#include "druck_fixture.h"

#include "reports/tagesplan/ZeitUeberschneidungen.h"

#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

namespace {

using DruckBenchmark = druck::DruckTest;

struct Messung {
    qint64 datei = 0, geladen = 0, fertig = 0, pdf = 0, groesse = 0;
    int seiten = 0, zeilen = 0;
};

}  // namespace

TEST_F(DruckBenchmark, ReportsOfTheBenchmarkSchoolOnScreenAndAsPdf) {
    const berichtsschule::Schule schule = schuleAnlegen(2000);
    struct Bericht {
        const char* name;
        std::function<void()> vorbereiten;
    };
    const Bericht berichte[] = {{"pupil list 115 with contacts, class and fees", [] { breitesteListe(); }},
                                {"time overlaps",
                                 [] {
                                     gListenNr = 7;
                                     mdlDatenAnzeigen::Spaltenkopf_Festlegen();
                                     ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
                                 }},
                                {"day plan of the letter a, all levels", [] { tagesplan(); }},
                                {"canteen counts per class", [] { statistikJeKlasse(); }},
                                // Last: it makes all seven fees active for the rest of the test.
                                {"pupil list 115 with contacts, class and all seven fees", [this] {
                                     alleBeitraege();
                                     breitesteListe();
                                 }}};
    for (const Bericht& b : berichte) {
        Messung m;
        QElapsedTimer uhr;
        uhr.start();
        b.vorbereiten();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
        m.datei = uhr.elapsed();
        m.zeilen = gBericht.ListeZeile;
        const qint64 dateiGroesse = QFileInfo(mdlAnzeigeWEB_Browser::Berichtsdatei()).size();

        frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
        QElapsedTimer anzeige;
        const QString bilder = qEnvironmentVariable("VELMORA_BILDER");
        const auto verbindung = QObject::connect(w->WebBrowser1, &QWebEngineView::loadFinished, w, [&](bool) {
            m.geladen = anzeige.elapsed();
            if (!bilder.isEmpty())  // the viewer while the page is still being laid out
                w->grab().save(QDir(bilder).filePath(QStringLiteral("anzeige_%1_aufbau.png").arg(gListenNr)));
        });
        anzeige.start();
        ASSERT_NE(anzeigen(b.vorbereiten), nullptr);
        m.fertig = anzeige.elapsed();
        QObject::disconnect(verbindung);
        ASSERT_TRUE(w->berichtGeladen());
        if (!bilder.isEmpty()) {
            QTest::qWait(500);
            w->grab().save(QDir(bilder).filePath(QStringLiteral("anzeige_%1.png").arg(gListenNr)));
            const QString html = QDir(bilder).filePath(QStringLiteral("plx_%1.html").arg(gListenNr));
            QFile::remove(html);
            QFile::copy(mdlAnzeigeWEB_Browser::Berichtsdatei(), html);
        }

        uhr.restart();
        const QString pdf = druckenInPdf(w, QStringLiteral("bericht_%1.pdf").arg(gListenNr));
        m.pdf = uhr.elapsed();
        m.groesse = QFileInfo(pdf).size();
        QPdfDocument doc;
        ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
        m.seiten = doc.pageCount();
        std::printf(
            "[ BENCHMARK ] %d pupils, %s (%d report rows, plx.html %.1f MB): complete file %lld ms; viewer: loaded "
            "%lld ms, complete %lld ms; PDF %d pages, %.2f MB in %lld ms; fitted %s\n",
            schule.schueler, b.name, m.zeilen, dateiGroesse / 1048576.0, static_cast<long long>(m.datei),
            static_cast<long long>(m.geladen), static_cast<long long>(m.fertig), m.seiten, m.groesse / 1048576.0,
            static_cast<long long>(m.pdf), qPrintable(w->letzteEinpassung()));
        EXPECT_TRUE(boxen.shown().empty());
        EXPECT_GT(m.seiten, 1);
        EXPECT_TRUE(doc.getAllText(m.seiten - 1).text().trimmed().endsWith(heute()));
        EXPECT_FALSE(hatBilder(pdf));
        w->mnuFensterSchliessen_Click();
    }
}
