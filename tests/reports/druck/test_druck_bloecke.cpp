// A pupil printed together with the further contacts (one row that stacks the pupil's lines) read back from
// the printed PDF of the widest pupil list, all seven fees, zoomed onto the page: every line of the block, its
// last telephone line included, stays inside the block's border with the room a line of a row of its own has.
// The numbers and their boxes come from the PDF's text, the lines and the ink from the page drawn.
#include "druck_fixture.h"

#include <cstdio>
#include <map>

namespace {

using DruckBloecke = druck::DruckTest;

struct Wort {
    QString text;
    QRectF box;  // in points from the page's top left corner
};

// The numbers (words of digits) of every page of a PDF with their boxes, as the PDF's text gives them.
QList<QList<Wort>> zahlen(QPdfDocument& doc) {
    static const QRegularExpression zahl(QStringLiteral("(?<!\\S)\\d+(?!\\S)"));
    QList<QList<Wort>> seiten;
    for (int i = 0; i < doc.pageCount(); ++i) {
        QList<Wort>& seite = seiten.emplace_back();
        auto it = zahl.globalMatch(doc.getAllText(i).text());
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QPdfSelection s = doc.getSelectionAtIndex(i, static_cast<int>(m.capturedStart()),
                                                            static_cast<int>(m.capturedLength()));
            if (s.isValid()) seite.append({m.captured(), s.boundingRectangle()});
        }
    }
    return seiten;
}

// Whether row y of the page is grey like a table line (#808080) in the strip of x from a to b (points);
// text is black, the paper white.
bool grau(const QImage& seite, double px, int y, double a, double b) {
    const int x0 = static_cast<int>(a * px), x1 = static_cast<int>(b * px);
    if (x0 < 0 || x1 >= seite.width() || x1 <= x0) return false;
    for (int x = x0; x <= x1; ++x) {
        const int g = qGray(seite.pixel(x, y));
        if (g < 70 || g > 215) return false;
    }
    return true;
}

// The top of the first table line at or below the middle of a word's box, in points; -1 when there is none
// within two heights of it. A line runs under the whole word: it is looked for in two thin strips just left
// and right of the word, where its cell holds nothing else, on the page drawn at px pixels per point.
double linieUnter(const QImage& seite, double px, const QRectF& box) {
    const int bis = std::min(seite.height(), static_cast<int>((box.bottom() + 2 * box.height()) * px));
    for (int y = static_cast<int>(box.center().y() * px); y < bis; ++y)
        if (grau(seite, px, y, box.left() - 0.75, box.left() - 0.25) &&
            grau(seite, px, y, box.right() + 0.25, box.right() + 0.75))
            return y / px;
    return -1;
}

// The first and the last row (in points) of text ink in the area of the page; -1 for both when it has none.
std::pair<double, double> tinte(const QImage& seite, double px, const QRectF& bereich) {
    const QRect r = QRectF(bereich.topLeft() * px, bereich.bottomRight() * px).toRect() & seite.rect();
    double oben = -1, unten = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(seite.pixel(x, y)) < 100) {
                if (oben < 0) oben = y / px;
                unten = (y + 1) / px;
                break;
            }
    return {oben, unten};
}

}  // namespace

TEST_F(DruckBloecke, EveryLineOfAPupilWithContactsStaysInsideItsBorderInTheWidestList) {
    schuleAnlegen(300);
    alleBeitraege();
    frmAnzeige_WEB_Browser* w = anzeigen(breitesteListe);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());
    ASSERT_EQ(gBericht.SpalteLesen(gBericht.ListeSpalten).Name, QStringLiteral("Beitrag 7"));
    // The last lines of the blocks: the second contact's phone "0987 654", the third's mobile "0170 1234".
    std::map<QString, int> letzte;
    for (int r = 1; r <= gBericht.ListeZeile; ++r)
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) {
            const QString zelle = gBericht.ZelleLesen(r, c);
            if (zelle == QLatin1String("0987 654") || zelle == QLatin1String("0170 1234"))
                ++letzte[zelle.section(QLatin1Char(' '), 1)];
        }
    ASSERT_EQ(letzte.size(), 2u);

    const QString pdf = druckenInPdf(w);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_TRUE(w->letzteEinpassung().contains(QStringLiteral("\"zoom\":0."))) << w->letzteEinpassung().toStdString();
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    const QList<QList<Wort>> seiten = zahlen(doc);
    // Below the digits of a number the last line of its cell keeps the font's room under the line and the
    // cell's padding above the table line: in a row of its own close to a quarter of the digits' height, and
    // a sixth is asked for; a line that needs more height than its row has left sits on the border (a pixel
    // or two of the drawn page away) or runs over it.
    constexpr double px = 6;
    std::map<QString, int> geprueft;
    double kleinsterRaum = 1e9;  // below the last line of a block, in points
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QImage seite = doc.render(i, (doc.pagePointSize(i) * px).toSize());
        for (const Wort& wort : seiten[i]) {
            const double linie = linieUnter(seite, px, wort.box);
            if (linie < 0) continue;
            const auto [oben, unten] = tinte(seite, px, wort.box);
            if (oben < 0) continue;
            // The ink of the cell's last line, which may stand below this word.
            const double zelleUnten =
                tinte(seite, px, QRectF(wort.box.topLeft(), QPointF(wort.box.right(), linie))).second;
            ++geprueft[wort.text];
            if (letzte.count(wort.text)) kleinsterRaum = std::min(kleinsterRaum, linie - zelleUnten);
            EXPECT_GE(linie - zelleUnten, (unten - oben) / 6)
                << "page " << i + 1 << ": " << wort.text.toStdString() << " at " << wort.box.left() << ", "
                << zelleUnten << " pt, line at " << linie << " pt";
        }
    }
    // Every block's last line was found above its border and looked at, and none of them has less room below
    // it than the 0.83 pt that the blocks' last lines have had (a pixel of the drawn page is 1/6 pt).
    for (const auto& [text, anzahl] : letzte) EXPECT_EQ(geprueft[text], anzahl) << text.toStdString();
    std::printf("[ ROOM     ] below the last line of a block at least %.2f pt\n", kleinsterRaum);
    EXPECT_GE(kleinsterRaum, 0.83 - 1 / px);
    w->mnuFensterSchliessen_Click();
}
