// Benchmark, not a timed test: the widest pupil list (contacts, class and fees) printed through the viewer's
// "&Drucken" into a PDF file, and side by side the same report file printed by a bare page of the browser
// engine with the same paper and margins (A4 portrait, 0.5 in); the seconds of each, their ratio, the pages
// of each and on how many pages a pupil's contact row opens the page. The school has 300 pupils; for the
// figures of a large school set VELMORA_DRUCK_SCHUELER, e.g.
//   VELMORA_DRUCK_SCHUELER=2000 ./bin/test_reports_druck --gtest_filter='DruckVergleich.*'
#include "druck_fixture.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QWebEnginePage>
#include <cstdio>

namespace {

using DruckVergleich = druck::DruckTest;

// Prints html by a bare engine page into pdf with the layout; false when loading or printing failed.
bool blossDrucken(const QString& html, const QString& pdf, const QPageLayout& layout) {
    QWebEnginePage seite;
    QEventLoop schleife;
    bool ok = false;
    QObject::connect(&seite, &QWebEnginePage::loadFinished, &schleife, [&](bool geladen) {
        if (!geladen) {
            schleife.quit();
            return;
        }
        seite.printToPdf(pdf, layout);
    });
    QObject::connect(&seite, &QWebEnginePage::pdfPrintingFinished, &schleife, [&](const QString&, bool erfolg) {
        ok = erfolg;
        schleife.quit();
    });
    seite.load(QUrl::fromLocalFile(html));
    schleife.exec();
    return ok;
}

struct Druck {
    double sekunden = 0;
    int seiten = 0, kontaktOben = 0;
};

// The pages of the PDF, and how many of them continue a pupil: after the headings, the first text is not
// a pupil's name.
Druck lesen(const QString& pdf, qint64 ms) {
    Druck d;
    d.sekunden = ms / 1000.0;
    QPdfDocument doc;
    if (doc.load(pdf) != QPdfDocument::Error::None) return d;
    d.seiten = doc.pageCount();
    static const QRegularExpression leer(QStringLiteral("\\s+")), schueler(QStringLiteral("^(Name\\d{4}\\D|SUMME)"));
    for (int i = 1; i < d.seiten; ++i) {
        const QString text = doc.getAllText(i).text().remove(leer);
        const qsizetype k = text.indexOf(QStringLiteral("Betreuungsbeitrag"));
        if (k >= 0 && !schueler.match(text.mid(k + 17)).hasMatch()) ++d.kontaktOben;
    }
    return d;
}

}  // namespace

TEST_F(DruckVergleich, WidestPupilListThroughTheViewerAndThroughABareEnginePage) {
    const int anzahl = qEnvironmentVariableIntValue("VELMORA_DRUCK_SCHUELER");
    const berichtsschule::Schule schule = schuleAnlegen(anzahl > 0 ? anzahl : 300);
    frmAnzeige_WEB_Browser* w = anzeigen(breitesteListe);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());
    // The viewer's own copy of the report file: the bare page reads the same bytes.
    const QString html = root.file(QStringLiteral("bericht.html"));
    ASSERT_TRUE(QFile::copy(mdlAnzeigeWEB_Browser::Berichtsdatei(), html));

    QElapsedTimer uhr;
    uhr.start();
    const QString programmPdf = druckenInPdf(w, QStringLiteral("programm.pdf"));
    const Druck programm = lesen(programmPdf, uhr.elapsed());
    EXPECT_TRUE(boxen.shown().empty());

    const QString blossPdf = root.file(QStringLiteral("bloss.pdf"));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5),
                             QPageLayout::Inch);
    uhr.restart();
    ASSERT_TRUE(blossDrucken(html, blossPdf, layout));
    const Druck bloss = lesen(blossPdf, uhr.elapsed());
    aufheben(blossPdf);

    std::printf(
        "[ BENCHMARK ] widest pupil list, %d pupils, A4 portrait: program %.1f s (%d pages, %d opening with a "
        "contact row), bare engine %.1f s (%d pages, %d opening with a contact row), ratio %.2f; fitted %s\n",
        schule.schueler, programm.sekunden, programm.seiten, programm.kontaktOben, bloss.sekunden, bloss.seiten,
        bloss.kontaktOben, bloss.sekunden > 0 ? programm.sekunden / bloss.sekunden : 0.0,
        qPrintable(w->letzteEinpassung()));
    EXPECT_GT(programm.seiten, 1);
    EXPECT_GT(bloss.seiten, 1);
    EXPECT_EQ(programm.kontaktOben, 0);
    w->mnuFensterSchliessen_Click();
}
