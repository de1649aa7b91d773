// Benchmark, not a timed test: the widest pupil list of the benchmark school (contacts, class, birth date,
// swimmer, ID, building block and all seven fees) printed through the viewer's "&Drucken" into a PDF file, and
// side by side the same report file printed by a bare page of the browser engine with the same paper and
// margins (A4 portrait, 0.5 in). The bare page runs in the same process as the viewer, in the engine's default
// profile, with the same engine switches (those the viewer sets before the engine starts: its page process too
// runs at normal priority, though never shown). Several rounds, the two taking turns at going first; per round
// and as medians: the seconds of each and their ratio (program / bare engine); the program's way from the
// report file to the engine's PDF call (print copy written, loaded by the engine, fitting script with its own
// steps) and its fitting (copy and script: the program's own work, the load being the engine's as for the bare
// page); the bare page's load and PDF; the pages of each and on how many a pupil's contact row opens the page.
// It fails only when the program is far off the engine (median ratio above 1.5, fitting above 3 s) or a page
// opens with a contact row. The school has 2,000 pupils and three rounds are made; VELMORA_DRUCK_SCHUELER and
// VELMORA_DRUCK_RUNDEN change them (with VELMORA_BILDER set to a folder, the report file and both PDFs are kept
// there), e.g.
//   VELMORA_DRUCK_RUNDEN=5 ./bin/bench_reports_druck --gtest_filter='DruckVergleich.*'
#include "druck_fixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using DruckVergleich = druck::DruckTest;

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
        const qsizetype k = text.lastIndexOf(QStringLiteral("Beitrag7"));
        if (k >= 0 && !schueler.match(text.mid(k + 8)).hasMatch()) ++d.kontaktOben;
    }
    return d;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The figures of all rounds by name, in the order first given.
struct Reihen {
    std::vector<std::string> namen;
    std::map<std::string, std::vector<double>> werte;
    void add(const std::string& name, double wert) {
        if (!werte.count(name)) namen.push_back(name);
        werte[name].push_back(wert);
    }
    double median(const std::string& name) const {
        const auto it = werte.find(name);
        return it == werte.end() ? 0 : ::median(it->second);
    }
};

}  // namespace

TEST_F(DruckVergleich, WidestPupilListThroughTheViewerAndThroughABareEnginePage) {
    const int anzahl = qEnvironmentVariableIntValue("VELMORA_DRUCK_SCHUELER");
    const int runden = std::max(1, qEnvironmentVariableIntValue("VELMORA_DRUCK_RUNDEN") > 0
                                       ? qEnvironmentVariableIntValue("VELMORA_DRUCK_RUNDEN")
                                       : 3);
    const berichtsschule::Schule schule = schuleAnlegen(anzahl > 0 ? anzahl : 2000);
    alleBeitraege();
    frmAnzeige_WEB_Browser* w = anzeigen(listeMitAllenFeldern);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());
    ASSERT_EQ(gBericht.SpalteLesen(gBericht.ListeSpalten).Name, QStringLiteral("Beitrag 7"));
    // The viewer's own copy of the report file: the bare page reads the same bytes.
    const QString html = root.file(QStringLiteral("bericht.html"));
    ASSERT_TRUE(QFile::copy(mdlAnzeigeWEB_Browser::Berichtsdatei(), html));
    aufheben(html);

    Reihen r;
    int kontaktOben = 0;
    for (int runde = 1; runde <= runden; ++runde) {
        Druck programm, bloss;
        double laden = 0, pdfMs = 0;
        auto programmDrucken = [&] {
            QElapsedTimer uhr;
            uhr.start();
            const QString pdf = druckenInPdf(w, QStringLiteral("programm.pdf"));
            programm = lesen(pdf, uhr.elapsed());
        };
        auto blossDruck = [&] {
            const QString pdf = root.file(QStringLiteral("bloss.pdf"));
            const double ms = blossDrucken(html, pdf, &laden);
            pdfMs = ms - laden;
            bloss = ms >= 0 ? lesen(pdf, static_cast<qint64>(ms)) : Druck{};
        };
        if (runde % 2) {
            programmDrucken();
            blossDruck();
        } else {
            blossDruck();
            programmDrucken();
        }
        ASSERT_GT(programm.seiten, 1);
        ASSERT_GT(bloss.seiten, 1);
        EXPECT_TRUE(boxen.shown().empty());
        kontaktOben = std::max(kontaktOben, programm.kontaktOben);

        const frmAnzeige_WEB_Browser::Druckzeiten z = w->letzteDruckzeiten();
        const QJsonObject einpassung = QJsonDocument::fromJson(w->letzteEinpassung().toUtf8()).object();
        r.add("program s", programm.sekunden);
        r.add("bare engine s", bloss.sekunden);
        r.add("ratio", programm.sekunden / bloss.sekunden);
        r.add("fitting ms", static_cast<double>(z.kopie + z.eingepasst - z.geladen));
        r.add("to PDF call ms", static_cast<double>(z.eingepasst));
        r.add("copy written ms", static_cast<double>(z.kopie));
        r.add("copy loaded ms", static_cast<double>(z.geladen - z.kopie));
        r.add("script ms", static_cast<double>(z.eingepasst - z.geladen));
        const QJsonObject zeiten = einpassung.value(QLatin1String("zeiten")).toObject();
        for (auto it = zeiten.begin(); it != zeiten.end(); ++it)
            r.add("script " + it.key().toStdString() + " ms", it.value().toDouble());
        r.add("program PDF ms", static_cast<double>(z.pdf - z.eingepasst));
        r.add("bare load ms", laden);
        r.add("bare PDF ms", pdfMs);
        std::printf("[ BENCHMARK ] round %d: program %.2f s (%d pages, %d opening with a contact row), bare engine "
                    "%.2f s (%d pages, %d opening with a contact row), ratio %.2f; to the PDF call %lld ms (copy "
                    "%lld, loaded %lld, script %lld), program PDF %lld ms; bare load %.0f ms, PDF %.0f ms; fitted %s\n",
                    runde, programm.sekunden, programm.seiten, programm.kontaktOben, bloss.sekunden, bloss.seiten,
                    bloss.kontaktOben, programm.sekunden / bloss.sekunden, static_cast<long long>(z.eingepasst),
                    static_cast<long long>(z.kopie), static_cast<long long>(z.geladen - z.kopie),
                    static_cast<long long>(z.eingepasst - z.geladen), static_cast<long long>(z.pdf - z.eingepasst),
                    laden, pdfMs, qPrintable(w->letzteEinpassung()));
        std::fflush(stdout);
    }
    std::printf("[ BENCHMARK ] widest pupil list, all seven fees and every optional field (%d columns), %d pupils, "
                "A4 portrait, medians of %d rounds:\n",
                gBericht.ListeSpalten, schule.schueler, runden);
    for (const std::string& name : r.namen) std::printf("[ BENCHMARK ]   %-22s %10.2f\n", name.c_str(), r.median(name));
    // Far off only: no tight timing here.
    EXPECT_LT(r.median("ratio"), 1.5);
    EXPECT_LT(r.median("fitting ms"), 3000);
    EXPECT_EQ(kontaktOben, 0);
    w->mnuFensterSchliessen_Click();
}
