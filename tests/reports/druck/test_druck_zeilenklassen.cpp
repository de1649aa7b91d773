// The rows the print copy acts on, read from every kind of table report as its real writer writes it: the
// rows that open a table head it, the row that ends a table with totals adds it up, and a pupil's further
// contact rows (a group's further rows) continue the row before them. Each of them carries a class that the
// fitting script is handed for that kind, and no other row does; the script file itself names no row class.
// Every row class written has its look in the head's style sheet.
#include "druck_fixture.h"

#include "reports/Druckfassung.h"
#include "reports/ag/ListeAG.h"
#include "reports/mensa/mdlListeMensa.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"

#include <QJsonArray>

namespace {

class DruckZeilenklassen : public druck::DruckTest {
protected:
    void SetUp() override {
        DruckTest::SetUp();
        ListeMensa::Registrieren();
        ListeAG::Registrieren();
    }
};

// The row classes of every table of a report body, in the order of the rows.
QList<QStringList> tabellen(const QStringList& rumpf) {
    static const QRegularExpression zeile(QStringLiteral("^<TR class=\"?([^\">]+)\"?>"));
    QList<QStringList> t;
    for (const QString& z : rumpf) {
        if (z.startsWith(QLatin1String("<TABLE"), Qt::CaseInsensitive)) t.append(QStringList());
        const QRegularExpressionMatch m = zeile.match(z);
        if (m.hasMatch() && !t.isEmpty()) t.back() << m.captured(1);
    }
    return t;
}

// Whether the head's style sheet has a rule for the rows of the class.
bool hatRegel(const QString& stil, const QString& klasse) {
    return stil.contains(
        QRegularExpression(QStringLiteral("TR\\.") + QRegularExpression::escape(klasse) + QStringLiteral("[\\s{,]")));
}

QStringList liste(const QJsonObject& o, const char* art) {
    QStringList l;
    for (const QJsonValue& v : o.value(QLatin1String(art)).toArray()) l << v.toString();
    return l;
}

// Whether each printed row of the pupil list continues the one before, from its row code: a pupil's first
// row or single row (1, 111) does not, the middle and last rows of the pupil's block (113, 112) do, and so
// do the group rows (2) of the list 112.
std::vector<bool> fortsetzungNachTyp() {
    std::vector<bool> f;
    for (int r = 1; r <= gBericht.ListeZeile; ++r) {
        const std::optional<int> typ = gBericht.TypZahl(r);
        if (typ == 1 || typ == 111) f.push_back(false);
        if (typ == 2 || typ == 112 || typ == 113) f.push_back(true);
    }
    return f;
}

}  // namespace

TEST_F(DruckZeilenklassen, EveryHeadingTotalAndContinuedRowOfTheWritersHasAClassTheFittingScriptActsOn) {
    schuleAnlegen(60);
    const QJsonObject arten = Druckfassung::Zeilenarten();
    const QStringList kopf = liste(arten, "kopf"), summe = liste(arten, "summe"),
                      fortsetzung = liste(arten, "fortsetzung");
    ASSERT_FALSE(kopf.isEmpty());
    ASSERT_FALSE(summe.isEmpty());
    ASSERT_FALSE(fortsetzung.isEmpty());

    auto statistik = [](int code) {
        return [code] {
            gListenNr = code;
            gMitSchulanfaengern = true;
            mdlDatenAnzeigen::Freitag_Pruefen();
            mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        };
    };
    struct Fall {
        const char* name;
        std::function<void()> bauen;  // what the report's opener does; the file writer does the rest
        std::vector<int> kopf;        // heading rows that open each table (the last number for the tables after)
        bool summe;                   // each table with headings ends with a total row
        bool fortsetzung;             // rows continue the row before them, as their row codes say
    };
    const Fall faelle[] = {
        {"pupil list with contacts and fees", [] { breitesteListe(); }, {1}, true, true},
        {"name list",
         [] {
             gDialogZustand.frmDialog.chkBeitraege = false;
             bauen(111);
         },
         {1},
         false,
         false},
        {"pupil list with group rows",
         [] {
             gDialogZustand.frmDialog.chkBeitraege = false;
             bauen(112);
             // No builder writes group rows: a pupil followed by two group rows, a pupil, a group row.
             for (int r = 1; r <= 5; ++r)
                 gBericht.Typ(r) = r == 2 || r == 3 || r == 5 ? QStringLiteral("2") : QStringLiteral("1");
             gBericht.ListeZeile = 5;
         },
         {1},
         false,
         true},
        {"canteen list",
         [] {
             gListenNr = 4;
             gModusMensa = true;
             gME_LZ_Listenart = 2;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             mdlDatenAnzeigen::Verbindung v;
             ListeMensa::Liste_ME_LZ_Einheit_Daten(
                 {{QStringLiteral("Mensa 1"), QStringLiteral("11:45 - 12:15"), QStringLiteral("11:45 - 12:15 M1")},
                  {QStringLiteral("Mensa 2"), QStringLiteral("12:15 - 12:45"), QStringLiteral("12:15 - 12:45 M2")}});
         },
         {2},
         true,
         false},
        {"work-group attendance list",
         [] {
             auto& ag = gDialogZustand.frmAG_Anzeigen;
             ag.cmbAG = QStringLiteral("Sport-AG");
             ag.txtTag = QStringLiteral("DI");
             ag.txtZeit = QStringLiteral("14:00 - 15:30");
             ag.cmbSortierung = QStringLiteral("Nachname");
             gListenNr = 6;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             mdlDatenAnzeigen::Verbindung v;
             // The group's row, as the dialog's O K hands it on.
             ag.AG_ID = gConn
                            .scalar(QStringLiteral("SELECT ID FROM GR3 WHERE L_Name = ? AND Tag = ? AND Zeit = ?"),
                                    {ag.cmbAG, ag.txtTag, ag.txtZeit})
                            .toLong();
             ListeAG::Liste_AG_Daten();
         },
         {0, 2},  // the group's box, then the list
         false,
         false},
        {"time overlaps",
         [] {
             gListenNr = 7;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
         },
         {1},
         false,
         false},
        {"day plan", [] { tagesplan(); }, {2}, false, false},
        {"canteen counts per class", statistik(12), {1}, true, false},
        {"canteen occupancy plan",
         [this, statistik] {
             db.insert("Parameter", {{"ID", 1},
                                     {"Bezeichnung", "M1"},
                                     {"Feld1", "ME"},
                                     {"Feld2", "11:45 - 12:15"},
                                     {"Feld3", "11:45 - 12:15 M1"},
                                     {"Feld4", "5"},
                                     {"Feld5", "5"},
                                     {"Feld6", "5"},
                                     {"Feld7", "5"},
                                     {"Feld8", "20"}});
             statistik(13)();
         },
         {1},
         false,
         false},
        {"canteen list per class",
         [statistik] {
             gDialogZustand.frmME_jeSchueler.lstKlassen = {QStringLiteral("1a"), QStringLiteral("2b")};
             statistik(14)();
         },
         {1},
         false,
         false},
        {"work-group totals", statistik(31), {1}, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gBericht = Berichtstabelle();
        f.bauen();
        mdlAnzeigeWEB_Browser::HTML_Bericht_Erstellen();
        EXPECT_TRUE(boxen.shown().empty());
        const QStringList datei = dateiZeilen();
        const QString stil = datei.mid(0, datei.indexOf(QStringLiteral("</HEAD>"))).join(QLatin1Char('\n'));
        const QList<QStringList> t = tabellen(rumpf());
        ASSERT_FALSE(t.isEmpty());
        std::vector<bool> fort;   // of the rows between headings and totals, in the order of the report
        QSet<QString> ohneRegel;  // row classes without a look of their own in the head's style sheet
        for (qsizetype i = 0; i < t.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "table " << i + 1 << ": " << t[i].join(QLatin1Char(' ')).toStdString());
            const int n = f.kopf[std::min<size_t>(static_cast<size_t>(i), f.kopf.size() - 1)];
            const bool mitSumme = f.summe && n > 0;
            ASSERT_GT(t[i].size(), n + (mitSumme ? 1 : 0)) << "no data row";
            for (qsizetype k = 0; k < t[i].size(); ++k) {
                const QString& klasse = t[i][k];
                if (!hatRegel(stil, klasse)) ohneRegel.insert(klasse);
                if (k < n) {
                    EXPECT_TRUE(kopf.contains(klasse)) << "heading " << klasse.toStdString();
                } else if (mitSumme && k == t[i].size() - 1) {
                    EXPECT_TRUE(summe.contains(klasse)) << "total " << klasse.toStdString();
                } else {
                    EXPECT_FALSE(kopf.contains(klasse) || summe.contains(klasse)) << klasse.toStdString();
                    fort.push_back(fortsetzung.contains(klasse));
                }
            }
        }
        EXPECT_TRUE(ohneRegel.isEmpty()) << "no rule in the style sheet: "
                                         << QStringList(ohneRegel.values()).join(QLatin1Char(' ')).toStdString();
        if (f.fortsetzung) {
            const std::vector<bool> erwartet = fortsetzungNachTyp();
            EXPECT_NE(std::count(erwartet.begin(), erwartet.end(), true), 0);
            EXPECT_EQ(fort, erwartet);
        } else {
            EXPECT_EQ(std::count(fort.begin(), fort.end(), true), 0);
        }
    }

    // The script takes every class from what it is handed.
    QFile datei(QStringLiteral(":/reports/druckfassung.js"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString skript = QString::fromUtf8(datei.readAll());
    for (const QString& klasse : kopf + summe + fortsetzung)
        EXPECT_FALSE(skript.contains(klasse)) << klasse.toStdString();
}
