// The printed widest pupil list read back from its PDF: every amount and both totals on paper, every heading
// word whole, every page opening with the headings and a pupil (never with one of a pupil's further contacts), and the headings and
// the totals printed no smaller than the rows they head and add up.
#include "druck_fixture.h"

namespace {

using DruckLesbar = druck::DruckTest;

// The height of the first occurrence of text on the page, in points (the line box of its font, so it grows
// with the printed font size); -1 when the page does not hold it.
double hoeheVon(QPdfDocument& doc, int seite, const QString& text) {
    const QString alles = doc.getAllText(seite).text();
    const qsizetype i = alles.indexOf(text);
    if (i < 0) return -1;
    return doc.getSelectionAtIndex(seite, static_cast<int>(i), static_cast<int>(text.size()))
        .boundingRectangle()
        .height();
}

// The words of the first heading row of the file's body, cut after a hyphen or a slash (where a heading
// may wrap on paper).
QStringList kopfWoerter(const QStringList& zeilen) {
    static const QRegularExpression kopf(QStringLiteral("^<TR class=\"[^\"]*KopfZeile\">$"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>")), trenner(QStringLiteral("\\s+|(?<=[-/])"));
    const qsizetype i = zeilen.indexOf(kopf);
    QStringList w;
    for (qsizetype k = i + 1; i >= 0 && k < zeilen.size() && zeilen[k] != QStringLiteral("</TR>"); ++k) {
        const QString text = QString(zeilen[k]).replace(tag, QStringLiteral(" ")).replace(QStringLiteral("&nbsp;"),
                                                                                          QStringLiteral(" "));
        for (const QString& t : text.split(trenner, Qt::SkipEmptyParts))
            if (!w.contains(t)) w << t;
    }
    return w;
}

// Whether text holds word whole: not run on into a letter or digit before or after it.
bool ganz(const QString& text, const QString& wort) {
    const QString vor = wort.front().isLetterOrNumber() ? QStringLiteral("(?<![\\w])") : QString();
    const QString nach = wort.back().isLetterOrNumber() ? QStringLiteral("(?![\\w])") : QString();
    const QRegularExpression re(vor + QRegularExpression::escape(wort) + nach,
                                QRegularExpression::UseUnicodePropertiesOption |
                                    QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

}  // namespace

TEST_F(DruckLesbar, WidestListKeepsPupilsWithTheirContactsAndPrintsHeadingsAndTotalsAtTheDataSize) {
    schuleAnlegen(300);
    frmAnzeige_WEB_Browser* w = anzeigen(breitesteListe);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());
    const int spalten = gBericht.ListeSpalten;
    ASSERT_EQ(gBericht.SpalteLesen(spalten).Name, QStringLiteral("Betreuungsbeitrag"));
    QMap<QString, int> betraege;  // amount -> how often the list holds it
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        for (int s : {spalten - 1, spalten})
            if (!gBericht.ZelleLesen(r, s).isEmpty()) ++betraege[gBericht.ZelleLesen(r, s)];
    ASSERT_GE(betraege.size(), 2);
    const QStringList zeilen = rumpf();
    const qsizetype summe = zeilen.indexOf(QStringLiteral("<TR class=\"STD_Summe\">"));
    ASSERT_GT(summe, 0);
    const QStringList summen = zellTexte(zeilen, summe, spalten).mid(spalten - 2);
    ASSERT_EQ(summen.size(), 2);

    const QStringList woerter = kopfWoerter(zeilen);
    ASSERT_GE(woerter.size(), spalten / 2) << woerter.join(QLatin1Char('|')).toStdString();

    const QString pdf = druckenInPdf(w);
    EXPECT_TRUE(boxen.shown().empty());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(doc.pageCount(), 3);
    // Every heading word stands whole on paper: a heading may wrap between words, never inside one.
    const QString ersteSeite = doc.getAllText(0).text();
    for (const QString& wort : woerter)
        EXPECT_TRUE(ganz(ersteSeite, wort)) << "heading word broken: " << wort.toStdString();
    QString alles;
    double daten = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const QString text = doc.getAllText(i).text();
        alles += text + QLatin1Char('\n');
        // The headings, then a pupil: the text after the last heading starts with a pupil's name.
        static const QRegularExpression leer(QStringLiteral("\\s+"));
        const QString ohne = QString(text).remove(leer);
        const qsizetype k = ohne.indexOf(QStringLiteral("Betreuungsbeitrag"));
        ASSERT_GE(k, 0) << "no headings";
        if (i > 0) {
            EXPECT_TRUE(ohne.startsWith(QStringLiteral("NAME"))) << ohne.left(60).toStdString();
        }
        static const QRegularExpression schueler(QStringLiteral("^Name\\d{4}\\D"));
        EXPECT_TRUE(schueler.match(ohne.mid(k + 17)).hasMatch()) << ohne.mid(k + 17, 80).toStdString();
        // Headings no smaller than the data: a heading in capitals against a pupil's name.
        const double kopf = hoeheVon(doc, i, QStringLiteral("NAME")), name = hoeheVon(doc, i, QStringLiteral("Name"));
        ASSERT_GT(kopf, 0);
        ASSERT_GT(name, 0);
        EXPECT_GE(kopf, name * 0.97) << "heading " << kopf << " pt, data " << name << " pt";
        daten = std::max(daten, hoeheVon(doc, i, betraege.firstKey()));
    }
    for (auto it = betraege.cbegin(); it != betraege.cend(); ++it)
        EXPECT_GE(alles.count(it.key()), it.value()) << it.key().toStdString();
    // The totals on the last page, no smaller than the amounts they add up.
    const int letzte = doc.pageCount() - 1;
    ASSERT_GT(daten, 0);
    for (const QString& s : summen) {
        const double h = hoeheVon(doc, letzte, s);
        ASSERT_GT(h, 0) << s.toStdString();
        EXPECT_GE(h, daten * 0.97) << s.toStdString() << ": total " << h << " pt, amount " << daten << " pt";
    }
    const double wort = hoeheVon(doc, letzte, QStringLiteral("SUMME:"));
    EXPECT_GE(wort, hoeheVon(doc, letzte, QStringLiteral("Name")) * 0.97);
    EXPECT_TRUE(doc.getAllText(letzte).text().trimmed().endsWith(heute()));
}
