// The pupil list in the real report viewer at its default size: a table that fits the window shows no
// horizontal scroll bar, in portrait and landscape; a table wider than the window can still be scrolled to
// its right edge.
#include "schuelerliste_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineScript>
#include <cmath>

namespace {

using namespace schuelerliste;

class ListeImFenster : public ListenTest {
protected:
    // Runs a script in the shown page (in a world of its own: the page itself runs none) and gives back its
    // JSON result; waits for the answer, at most a minute as a guard.
    static QJsonObject messen(frmAnzeige_WEB_Browser* w, const QString& skript) {
        QString antwort;
        QEventLoop schleife;
        w->WebBrowser1->page()->runJavaScript(skript, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            antwort = v.toString();
            schleife.quit();
        });
        QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
        schleife.exec();
        return QJsonDocument::fromJson(antwort.toUtf8()).object();
    }

    // The page's width against its viewport, and how far it scrolls sideways towards the widest table.
    static QJsonObject breiten(frmAnzeige_WEB_Browser* w) {
        return messen(w, QStringLiteral(R"JS(
(function () {
  var e = document.scrollingElement || document.documentElement, rechts = 0;
  Array.prototype.forEach.call(document.getElementsByTagName('table'), function (t) {
    rechts = Math.max(rechts, t.getBoundingClientRect().right);
  });
  var weite = e.scrollWidth, sicht = e.clientWidth, hoehe = e.scrollHeight, sichtHoehe = e.clientHeight;
  window.scrollTo(100000, 0);
  var seitlich = window.scrollX;
  window.scrollTo(0, 0);
  return JSON.stringify({weite: weite, sicht: sicht, tabelleRechts: rechts, seitlich: seitlich,
                         hoch: hoehe > sichtHoehe});
})())JS"));
    }

    // The list with birth date, class and both fees of a new database, for n pupils, in the viewer.
    frmAnzeige_WEB_Browser* zeigen(int format, int n, const QString& kontaktText = {}) {
        for (int i = 0; i < n; ++i) {
            Felder f = {{"SCH_Geb", "01.02.2015"},
                        {"Beitrag_0", plat::Value::currencyFromDouble(99999999999.99)},
                        {"Beitrag_1", plat::Value::currencyFromDouble(-1234.5)}};
            if (!kontaktText.isEmpty())
                for (const char* feld :
                     {"GV_Name1", "GV_Vorname1", "Strasse1", "PLZ1", "Ort1", "Tel_privat1", "Mobil1", "Tel_Dienst1"})
                    f.push_back({QString::fromLatin1(feld), kontaktText});
            schueler(QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname"), QStringLiteral("1a"), f);
        }
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        d.optFormat = format;
        d.chkGebDatum = d.chkKlasse = d.chkBeitraege = true;
        d.chkKontakteNeu = !kontaktText.isEmpty();
        d.cmbKontakte = {QStringLiteral("Name"), QStringLiteral("Adresse"), QStringLiteral("Telefon")};
        return anzeigen([] { bauen(115); });
    }
};

TEST_F(ListeImFenster, ATableThatFitsShowsNoSidewaysScrollBarAWiderOneScrollsToItsEdge) {
    struct Fall {
        const char* was;
        int format;  // 1 portrait, 2 landscape
        int schueler;
        const char* kontakt;  // a long word in every contact column; empty: no contact columns
        bool zuBreit;
    };
    const Fall faelle[] = {
        {"portrait, a few pupils", 1, 3, "", false},
        {"portrait, a list longer than the window", 1, 60, "", false},
        {"landscape, a list longer than the window", 2, 60, "", false},
        {"portrait, long words in eight contact columns", 1, 3, "Musterstrassenverlaengerungsabschnitt", true},
        {"landscape, long words in eight contact columns", 2, 3, "Musterstrassenverlaengerungsabschnitt", true},
    };
    for (const Fall& f : faelle) {
        db.execute(QStringLiteral("DELETE FROM Stammdaten"));
        frmAnzeige_WEB_Browser* w = zeigen(f.format, f.schueler, QString::fromLatin1(f.kontakt));
        ASSERT_NE(w, nullptr) << f.was;
        ASSERT_TRUE(w->berichtGeladen()) << f.was;
        const QJsonObject m = breiten(w);
        ASSERT_GT(m[QStringLiteral("sicht")].toInt(), 0) << f.was;
        const int weite = m[QStringLiteral("weite")].toInt(), sicht = m[QStringLiteral("sicht")].toInt();
        const double rechts = m[QStringLiteral("tabelleRechts")].toDouble();
        const int seitlich = m[QStringLiteral("seitlich")].toInt();
        EXPECT_EQ(m[QStringLiteral("hoch")].toBool(), f.schueler > 10) << f.was;
        if (f.zuBreit) {
            EXPECT_GT(rechts, sicht) << f.was;
            EXPECT_GT(weite, sicht) << f.was;
            // The scroll bar reaches the table's right edge (to the pixel: the edge may lie inside one).
            EXPECT_GE(seitlich + sicht, std::floor(rechts)) << f.was;
        } else {
            EXPECT_LE(rechts, sicht) << f.was;
            EXPECT_LE(weite, sicht) << f.was << ": a horizontal scroll bar for a table that fits";
            EXPECT_EQ(seitlich, 0) << f.was;
        }
    }
}

}  // namespace
