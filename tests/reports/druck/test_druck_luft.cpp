// The room between the printed text and the table lines, read from the drawn pages of real printed PDFs: the
// widest pupil list (all seven fees, zoomed onto the page, pupils printed together with their further contacts)
// and the pupil list with e-mail contacts. Every cell of every row keeps room above and below its ink, at least
// 0.5 pt and no less than the bare engine keeps when it prints the same report file; the text of a data row
// stands in the middle of its row, in the rows of a pupil printed with the contacts as in every other row.
// Measured on the pages drawn at 300 dpi, whatever font the desktop gives "Arial".
#include "druck_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using DruckLuft = druck::DruckTest;

constexpr double kDpi = 300;
constexpr double kPx = kDpi / 72;  // pixels of the drawn page per point

// A cell of a table on a drawn page: the rows (pixels) of the lines above and below it and of its ink.
struct Zelle {
    int seite = 0, links = 0;
    int linieOben = 0;   // the last row of the line above
    int linieUnten = 0;  // the first row of the line below
    int tinteOben = 0, tinteUnten = 0;
    int luftOben() const { return tinteOben - linieOben - 1; }
    int luftUnten() const { return linieUnten - tinteUnten - 1; }
    // How far the middle of the ink stands from the middle of the cell, in parts of the cell's height.
    double ausDerMitte() const {
        return std::abs((tinteOben + tinteUnten) / 2.0 - (linieOben + linieUnten) / 2.0) / (linieUnten - linieOben);
    }
};

// A page's table as drawn: its cells with ink, and the number of its rows (bands between two lines).
struct Tabelle {
    QList<Zelle> zellen;
    int zeilen = 0;
};

// Paper is white, table lines are grey (#808080 and its edges), text is black.
bool weiss(uchar g) { return g >= 235; }
bool linienGrau(uchar g) { return g >= 90 && g < 235; }
bool tinte(uchar g) { return g < 128; }

// The cells of the table on page i of the PDF. The table's column lines are the columns of pixels grey over a
// long run (8 pt; no letter is that tall); between two of them, a row of pixels not white from one line to the
// other is a table line (a line of text always leaves white in the cell's padding at its sides), and between
// two table lines lies a cell: the rows of its ink are those with a black pixel.
Tabelle tabelleLesen(QPdfDocument& doc, int i) {
    const QSizeF pt = doc.pagePointSize(i);
    const QImage bild = doc.render(i, (pt * kPx).toSize()).convertToFormat(QImage::Format_Grayscale8);
    const int b = bild.width(), h = bild.height(), lang = static_cast<int>(8 * kPx);
    auto px = [&](int x, int y) { return bild.constScanLine(y)[x]; };

    // Column lines: the columns of a long grey run, each with the rows from its first to its last long run.
    std::vector<int> lauf(static_cast<size_t>(b), 0), von(static_cast<size_t>(b), -1), bis(static_cast<size_t>(b), -1);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x < b; ++x) {
            int& n = lauf[static_cast<size_t>(x)];
            if (y < h && linienGrau(px(x, y))) {
                ++n;
                continue;
            }
            if (n >= lang) {
                if (von[static_cast<size_t>(x)] < 0) von[static_cast<size_t>(x)] = y - n;
                bis[static_cast<size_t>(x)] = y - 1;
            }
            n = 0;
        }
    struct Senkrechte {
        int x0, x1, oben, unten;
    };
    QList<Senkrechte> senkrechte;
    for (int x = 0; x < b; ++x) {
        if (von[static_cast<size_t>(x)] < 0) continue;
        if (!senkrechte.isEmpty() && senkrechte.back().x1 == x - 1) {
            Senkrechte& s = senkrechte.back();
            s.x1 = x;
            s.oben = std::min(s.oben, von[static_cast<size_t>(x)]);
            s.unten = std::max(s.unten, bis[static_cast<size_t>(x)]);
        } else {
            senkrechte.append({x, x, von[static_cast<size_t>(x)], bis[static_cast<size_t>(x)]});
        }
    }

    Tabelle t;
    QSet<int> zeilen;  // the rows of pixels where a cell begins, over all columns
    for (qsizetype k = 0; k + 1 < senkrechte.size(); ++k) {
        const int x0 = senkrechte[k].x1 + 2, x1 = senkrechte[k + 1].x0 - 2;
        const int oben = std::max(senkrechte[k].oben, senkrechte[k + 1].oben);
        const int unten = std::min(senkrechte[k].unten, senkrechte[k + 1].unten);
        if (x1 - x0 < 3) continue;
        int linie = -1;  // the last row of the last table line
        Zelle z{i + 1, x0, 0, 0, -1, -1};
        for (int y = oben; y <= unten; ++y) {
            const uchar* zeile = bild.constScanLine(y);
            bool voll = true, schwarz = false;
            for (int x = x0; x <= x1; ++x) {
                voll = voll && !weiss(zeile[x]);
                schwarz = schwarz || tinte(zeile[x]);
            }
            if (voll) {
                if (linie >= 0 && linie < y - 1) {
                    zeilen.insert(linie);
                    if (z.tinteOben >= 0) {
                        z.linieOben = linie;
                        z.linieUnten = y;
                        t.zellen.append(z);
                    }
                }
                linie = y;
                z.tinteOben = z.tinteUnten = -1;
            } else if (schwarz && linie >= 0) {
                if (z.tinteOben < 0) z.tinteOben = y;
                z.tinteUnten = y;
            }
        }
    }
    // A cell's upper line may be drawn a pixel higher or lower in one column than in the next.
    QList<int> anfaenge(zeilen.begin(), zeilen.end());
    std::sort(anfaenge.begin(), anfaenge.end());
    for (qsizetype k = 0; k < anfaenge.size(); ++k)
        if (k == 0 || anfaenge[k] - anfaenge[k - 1] > 2) ++t.zeilen;
    return t;
}

// Every page's table of the PDF.
QList<Tabelle> tabellenLesen(const QString& pdf) {
    QPdfDocument doc;
    QList<Tabelle> seiten;
    if (doc.load(pdf) != QPdfDocument::Error::None) return seiten;
    for (int i = 0; i < doc.pageCount(); ++i) seiten.append(tabelleLesen(doc, i));
    return seiten;
}

// The least room above or below the ink of a cell, in pixels.
int kleinsteLuft(const QList<Tabelle>& seiten) {
    int n = INT_MAX;
    for (const Tabelle& t : seiten)
        for (const Zelle& z : t.zellen) n = std::min({n, z.luftOben(), z.luftUnten()});
    return n;
}

// Where a cell stands: its page and its upper left corner in points.
QString wo(const Zelle& z) {
    return QStringLiteral("page %1, cell at %2, %3 pt")
        .arg(z.seite)
        .arg(QString::number(z.links / kPx, 'f', 1), QString::number(z.linieOben / kPx, 'f', 1));
}

}  // namespace

TEST_F(DruckLuft, EveryLineKeepsRoomFromTheTableLinesInTheWidestListAndTheListWithEmailContacts) {
    schuleAnlegen(300);
    alleBeitraege();
    emailAdressen();
    struct Fall {
        const char* name;
        std::function<void()> liste;
        QString letzteSpalte;
    };
    const Fall faelle[] = {{"widest list", breitesteListe, QStringLiteral("Beitrag 7")},
                           {"e-mail contacts", listeMitEmail, QStringLiteral("E-Mail")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmAnzeige_WEB_Browser* w = anzeigen(f.liste);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->berichtGeladen());
        ASSERT_EQ(gBericht.SpalteLesen(gBericht.ListeSpalten).Titel, f.letzteSpalte);
        const QString pdf = druckenInPdf(w, QStringLiteral("%1.pdf").arg(f.letzteSpalte.left(1)));
        EXPECT_TRUE(boxen.shown().empty());
        const QString bericht = root.file(QStringLiteral("bericht.html"));
        QFile::remove(bericht);
        ASSERT_TRUE(QFile::copy(mdlAnzeigeWEB_Browser::Berichtsdatei(), bericht));
        const QString blossPdf = root.file(QStringLiteral("bloss-%1.pdf").arg(f.letzteSpalte.left(1)));
        ASSERT_GE(blossDrucken(bericht, blossPdf), 0);

        const QList<Tabelle> seiten = tabellenLesen(pdf), bloss = tabellenLesen(blossPdf);
        ASSERT_FALSE(seiten.isEmpty());
        // Every row of the report was found on paper: the heading on every page, the rows of the file once.
        const qsizetype dateiZeilen = testenv::readBytes(bericht).count("<TR");
        int zeilen = 0;
        for (const Tabelle& t : seiten) zeilen += t.zeilen;
        EXPECT_EQ(zeilen, dateiZeilen - 1 + seiten.size());

        // At least 0.5 pt (three pixels), and no less than the bare engine keeps for the same file; a pixel
        // either way is where the drawing of equal room may fall.
        const int blossLuft = kleinsteLuft(bloss);
        ASSERT_LT(blossLuft, INT_MAX);
        const int noetig = std::max(static_cast<int>(std::ceil(0.5 * kPx)), blossLuft - 1);
        int geprueft = 0;
        QStringList zuEng;  // the cells with too little room
        double mitte = 0;   // the most a data row's text stands away from its middle, in parts of its height
        for (const Tabelle& t : seiten)
            for (const Zelle& z : t.zellen) {
                ++geprueft;
                if (z.luftOben() < noetig || z.luftUnten() < noetig)
                    zuEng << QStringLiteral("%1: %2 px above, %3 px below")
                                 .arg(wo(z))
                                 .arg(z.luftOben())
                                 .arg(z.luftUnten());
                // Below the headings that open each page, the text of every row stands in its middle.
                if (z.linieOben > t.zellen.front().linieOben + 2) mitte = std::max(mitte, z.ausDerMitte());
            }
        std::printf(
            "[ ROOM     ] %s: %d cells on %d pages, room at least %.2f pt (bare engine %.2f pt on %d pages); "
            "text at most %.3f of its row's height from the row's middle; fitted %s\n",
            f.name, geprueft, static_cast<int>(seiten.size()), kleinsteLuft(seiten) / kPx, blossLuft / kPx,
            static_cast<int>(bloss.size()), mitte, qPrintable(w->letzteEinpassung()));
        EXPECT_TRUE(zuEng.isEmpty()) << zuEng.size() << " of " << geprueft << " cells with less than " << noetig
                                     << " px of room, e.g. "
                                     << zuEng.mid(0, 5).join(QStringLiteral("; ")).toStdString();
        // The middle of a line's ink stands apart from the middle of its line box by a tenth of the text size
        // or so, which is less than a tenth of a row's height; a line at the top of a row of two lines stands a
        // quarter of the row above its middle.
        EXPECT_LT(mitte, 1.0 / 8);
        // Zoomed onto the page, and the pupils printed together with their further contacts.
        EXPECT_TRUE(w->letzteEinpassung().contains(QStringLiteral("\"zoom\":0.")))
            << w->letzteEinpassung().toStdString();
        EXPECT_FALSE(w->letzteEinpassung().contains(QStringLiteral("\"bloecke\":0,")));
        w->mnuFensterSchliessen_Click();
    }
}
