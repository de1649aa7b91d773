// The end of a printed report: no page is given to what follows the report's last ink. The canteen list of a
// class with a line typed before its table, printed on paper a little shorter each time, so that the list ends
// ever nearer the foot of its page until it runs over: wherever it ends, no page holds nothing but the date.
// And one print of a report of each family (pupil lists, canteen and study-time lists, work-group lists, day
// plans, statistics, note lists, the building-block list): every page has ink above the date, and the date.
// Read from the drawn pages.
#include "druck_fixture.h"

#include "platform/rtf.h"
#include "reports/ag/ListeAG.h"
#include "reports/bausteine/ListeBausteine.h"
#include "reports/mensa/mdlListeMensa.h"
#include "reports/notizen/ListeNotizen.h"

#include <QPainter>

namespace {

class DruckSeitenende : public druck::DruckTest {
protected:
    void SetUp() override {
        DruckTest::SetUp();
        ListeMensa::Registrieren();
        ListeAG::Registrieren();
        ListeNotizen::Registrieren();
        ListeBausteine::Registrieren();
    }

    // The drawn pages of a printed PDF on white paper, a pixel a point, in grey.
    static QList<QImage> seitenBilder(const QString& pdf) {
        QPdfDocument doc;
        EXPECT_EQ(doc.load(pdf), QPdfDocument::Error::None);
        QList<QImage> bilder;
        for (int i = 0; i < doc.pageCount(); ++i) {
            const QSize groesse = doc.pagePointSize(i).toSize();
            QImage papier(groesse, QImage::Format_RGB32);
            papier.fill(Qt::white);
            QPainter(&papier).drawImage(0, 0, doc.render(i, groesse));
            bilder << papier.convertToFormat(QImage::Format_Grayscale8);
        }
        return bilder;
    }

    // The page text at the foot of a page stands in a band in the lower half inch of the page, above the
    // quarter inch of margin below it: the first row of the band, in points from the top.
    static int band(const QImage& seite) { return seite.height() - 36; }

    // The lowest row of a page with ink (text or a table line) from its top down to row bis; -1 when there is
    // none.
    static int untersteTinte(const QImage& seite, int bis) {
        for (int y = std::min(bis, seite.height()) - 1; y >= 0; --y) {
            const uchar* zeile = seite.constScanLine(y);
            for (int x = 0; x < seite.width(); ++x)
                if (zeile[x] < 160) return y;
        }
        return -1;
    }

    // What is wrong with the pages: a page with no ink above the band of the page text (nothing printed but
    // the date), and a page without ink in that band (no date).
    static QStringList seitenFehler(const QList<QImage>& seiten) {
        QStringList fehler;
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            const QImage& s = seiten[i];
            const QString seite = QStringLiteral("page %1 of %2").arg(i + 1).arg(seiten.size());
            if (untersteTinte(s, band(s)) < 0) fehler << seite + QStringLiteral(" holds nothing but the date");
            if (untersteTinte(s, band(s) + 18) < band(s)) fehler << seite + QStringLiteral(" without the date");
        }
        if (seiten.isEmpty()) fehler << QStringLiteral("no page");
        return fehler;
    }

    // Prints the shown report through "&Drucken" into a PDF on paper of the width of A4 and the given height
    // (points), as the print dialog's "print to file" with that paper does; the drawn pages. With VELMORA_BILDER
    // set, the PDF and the report file are kept there.
    QList<QImage> druckenAufPapier(frmAnzeige_WEB_Browser* w, double hoehe, const QString& name) {
        const QString pdf = root.file(name);
        frmAnzeige_WEB_Browser::Druckdialog = [pdf, hoehe](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageSize(QPageSize(QSizeF(QPageSize(QPageSize::A4).sizePoints().width(), hoehe), QPageSize::Point,
                                    QString(), QPageSize::ExactMatch));
            return true;
        };
        w->mnuDrucken_Click();
        druckAbwarten(w);
        aufheben(pdf);
        aufheben(mdlAnzeigeWEB_Browser::Berichtsdatei());
        return seitenBilder(pdf);
    }
};

// The canteen list of class 1a for canteen unit "Mensa 1", layout "Klasse", as its dialog's OK builds it: the
// week and a line typed before the table.
void klassenliste() {
    const ListeMensa::Einheit einheit{QStringLiteral("Mensa 1"), QStringLiteral("11:45 - 12:15"),
                                      QStringLiteral("11:45 - 12:15 M1")};
    gListenNr = 4;
    gModusMensa = true;
    gModusLernzeit = false;
    gME_LZ_Listenart = 3;
    gAuswahlKlasse = QStringLiteral("1A");
    ListeMensa::gDialogwerte = {einheit.lName,
                                QStringLiteral("02.03.2026"),
                                QStringLiteral("06.03.2026"),
                                plat::plainTextToRtf(QStringLiteral("Bitte denken Sie an das Essensgeld.")),
                                {}};
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    mdlDatenAnzeigen::Verbindung v;
    ListeMensa::Liste_ME_LZ_Klasse_Daten(einheit);
}

// A report whose builder runs before the viewer is shown (its opener's steps): the code, its columns, the builder
// on its own connection.
std::function<void()> bericht(int nr, const std::function<void()>& daten) {
    return [nr, daten] {
        gListenNr = nr;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        mdlDatenAnzeigen::Verbindung v;
        daten();
    };
}

// A report whose builder the viewer runs (the statistics and the canteen lists per class and unit).
std::function<void()> statistik(int nr) {
    return [nr] {
        gListenNr = nr;
        gMitSchulanfaengern = true;
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    };
}

}  // namespace

TEST_F(DruckSeitenende, ACanteenListThatEndsAtTheFootOfAPageGetsNoPageOfItsOwnForWhatFollows) {
    db.insert(QStringLiteral("Klassen"), {{"Klasse", "1a"}, {"Tag", "MO"}, {"Schulstufe", "1"}, {"KlassenNR", "a"}});
    db.insert(QStringLiteral("GR1"), {{"K_Name", "M1"},
                                      {"L_Name", "Mensa 1"},
                                      {"Tag", "MO"},
                                      {"Zeit", "11:45 - 12:15"},
                                      {"Zeit_K_Name", "11:45 - 12:15 M1"}});
    for (int n = 1; n <= 25; ++n)
        db.insert(QStringLiteral("Stammdaten"), {{"SCH_Name", QStringLiteral("Kind%1").arg(n)},
                                                 {"SCH_Vorname", "Ida"},
                                                 {"Klasse", "1a"},
                                                 {"Schulstufe", 1},
                                                 {"Kl_Nr", "a"},
                                                 {"aktiv", true},
                                                 {"GR1_MO", "11:45 - 12:15 M1"}});
    frmAnzeige_WEB_Browser* w = anzeigen(klassenliste);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->berichtGeladen());

    // On A4 the list ends on its first page, some way above the date: its last line lies so far above the
    // band of the date.
    const double a4 = QPageSize(QPageSize::A4).sizePoints().height();
    const QList<QImage> erste = druckenAufPapier(w, a4, QStringLiteral("mensa_a4.pdf"));
    ASSERT_EQ(erste.size(), 1);
    ASSERT_TRUE(seitenFehler(erste).isEmpty()) << seitenFehler(erste).join(QStringLiteral("; ")).toStdString();
    const int frei = band(erste[0]) - untersteTinte(erste[0], band(erste[0]));
    ASSERT_GT(frei, 10);

    // On paper shorter by that room (less 20 pt), and a point shorter each time, until the list runs over its
    // first page: its end comes nearer the foot of the page by a point each time, so that it ends at every
    // place there, to a point.
    int ueber = 0;  // the first print that ran over its first page, counted from 1
    for (int i = 1; i <= 60 && !ueber; ++i) {
        const double hoehe = a4 - frei + 20 - (i - 1);
        SCOPED_TRACE(testing::Message() << "paper " << hoehe << " pt high");
        const QList<QImage> seiten = druckenAufPapier(w, hoehe, QStringLiteral("mensa_%1.pdf").arg(i));
        const QStringList fehler = seitenFehler(seiten);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("; ")).toStdString();
        if (seiten.size() > 1) ueber = i;
    }
    EXPECT_TRUE(boxen.shown().empty());
    // The list reached the foot of its page and ran over, not at the first paper already.
    EXPECT_GT(ueber, 1);
}

TEST_F(DruckSeitenende, NoReportOfAnyFamilyPrintsAPageWithNothingButTheDate) {
    schuleAnlegen(300);
    struct Fall {
        const char* name;
        std::function<void()> bauen;  // what the report's opener does; the viewer does the rest
    };
    const Fall faelle[] = {
        {"pupil list with contacts", [] { listeMitKontakten(); }},
        {"widest pupil list, zoomed onto the page", [] { breitesteListe(); }},
        {"study-time list of two units",
         [] {
             gModusMensa = false;
             gModusLernzeit = true;
             gME_LZ_Listenart = 2;
             ListeMensa::gDialogwerte = {};
             bericht(5, [] {
                 ListeMensa::Liste_ME_LZ_Einheit_Daten({{QStringLiteral("Lernzeit 1"), QStringLiteral("13:30 - 14:15"),
                                                         QStringLiteral("13:30 - 14:15 L1")},
                                                        {QStringLiteral("Lernzeit 2"), QStringLiteral("14:15 - 15:00"),
                                                         QStringLiteral("14:15 - 15:00 L2")}});
             })();
         }},
        {"canteen lists per class",
         [] {
             gDialogZustand.frmME_jeSchueler.lstKlassen = {QStringLiteral("1a"), QStringLiteral("2b")};
             statistik(14)();
         }},
        {"work-group attendance list",
         [] {
             auto& ag = gDialogZustand.frmAG_Anzeigen;
             ag.cmbAG = QStringLiteral("Sport-AG");
             ag.txtTag = QStringLiteral("DI");
             ag.txtZeit = QStringLiteral("14:00 - 15:30");
             ag.cmbSortierung = QStringLiteral("Nachname");
             bericht(6, [&ag] {
                 // The group's row, as the dialog's O K hands it on.
                 ag.AG_ID = gConn
                                .scalar(QStringLiteral("SELECT ID FROM GR3 WHERE L_Name = ? AND Tag = ? AND Zeit = ?"),
                                        {ag.cmbAG, ag.txtTag, ag.txtZeit})
                                .toLong();
                 ListeAG::Liste_AG_Daten();
             })();
         }},
        {"day plan", [] { tagesplan(); }},
        {"canteen counts per class", statistik(12)},
        {"notes of canteen, study time and work groups",
         [] {
             gDialogZustand.frmListeNotizen = {QStringLiteral("Alle"), QStringLiteral("Alle"), QStringLiteral("Alle")};
             bericht(41, ListeNotizen::Liste_SCH_Notizen_Daten)();
         }},
        {"day-plan notes",
         [] {
             gDialogZustand.frmListeNotizen = {QStringLiteral("Alle"), QStringLiteral("Alle"), QStringLiteral("Alle")};
             bericht(42, ListeNotizen::Liste_WP_Notizen_Daten)();
         }},
        {"building blocks", bericht(61, ListeBausteine::Liste_Bausteine_Daten)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gBericht = Berichtstabelle();
        frmAnzeige_WEB_Browser* w = anzeigen(f.bauen);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->berichtGeladen());
        const QList<QImage> seiten = seitenBilder(druckenInPdf(w, QStringLiteral("art_%1.pdf").arg(gListenNr)));
        EXPECT_TRUE(boxen.shown().empty())
            << (boxen.shown().empty() ? std::string() : boxen.shown()[0].text.toStdString());
        const QStringList fehler = seitenFehler(seiten);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("; ")).toStdString();
        w->mnuFensterSchliessen_Click();
    }
}
