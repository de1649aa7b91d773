#include "reports/tagesplan/ZeitUeberschneidungen.h"

#include "platform/database.h"
#include "reports/Zeilenklassen.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/ueberschneidung.h"
#include "shell/uhrzeit.h"
#include "units/mdlEinheiten.h"

#include <QHash>
#include <QStringList>

namespace ZeitUeberschneidungen {

using namespace mdlAnzeigeWEB_Browser;
using ueberschneidung::Eintrag;
using ueberschneidung::Unterrichtszeiten;

namespace {

const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};

// The lesson times of one class row: the report tests them and prints the blocks it tested.
struct Klassentag {
    QString tagText;
    Unterrichtszeiten minuten;
};

// A stored lesson time in minutes; 0 (not set) when it holds none.
int lesen(const plat::Value& v) { return uhrzeit::Minuten(v).value_or(0); }

// Key of a class and weekday number; classes compare as Klassenregel judges one class.
QString schluessel(const QString& klasse, int tagZahl) {
    return Klassenregel::Schluessel(klasse) + QLatin1Char('|') + QString::number(tagZahl);
}

// Every class row, the first row of a class and weekday counting.
QHash<QString, Klassentag> Klassentage_Einlesen() {
    QHash<QString, Klassentag> tage;
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Klasse, Tag, Tag_Zahl, Unterrichtsbeginn, Unterrichtsende, UnterrichtsbeginnNM, "
                       "UnterrichtsendeNM FROM Klassen ORDER BY ID"));
    for (int r = 0; r < rs.count(); ++r) {
        if (rs.at(r, 0).isNull() || rs.at(r, 2).isNull()) continue;
        const QString k = schluessel(rs.at(r, 0).toString(), static_cast<int>(rs.at(r, 2).toLong()));
        if (tage.contains(k)) continue;
        Klassentag t;
        t.tagText = rs.at(r, 1).toString();
        t.minuten = Unterrichtszeiten{lesen(rs.at(r, 3)), lesen(rs.at(r, 4)), lesen(rs.at(r, 5)), lesen(rs.at(r, 6))};
        tage.insert(k, t);
    }
    return tage;
}

// The blocks the bookings were tested against, "hh:mm-hh:mm" each, separated by a blank: a block counted
// from midnight shows 00:00 as its begin; a block that was not tested (no end) is not shown.
QString zeitenText(const Unterrichtszeiten& u) {
    QStringList bloecke;
    for (const ueberschneidung::Block& b : ueberschneidung::Getestete_Bloecke(u))
        bloecke << uhrzeit::Text(b.beginn) + QLatin1Char('-') + uhrzeit::Text(b.ende);
    return bloecke.join(QLatin1Char(' '));
}

}  // namespace

void Zeitueberschneidungen_Ermitteln() {
    mdlDatenAnzeigen::Verbindung v;

    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT * FROM Stammdaten WHERE aktiv = ? ORDER BY ID"), {plat::Value(true)});
    const QHash<QString, Klassentag> klassentage = Klassentage_Einlesen();

    // The column of group g (1..7) on weekday d (0..4), looked up once.
    std::array<std::array<int, 5>, 8> spalte{};
    for (int g = 1; g <= 7; ++g)
        for (int d = 0; d < 5; ++d)
            spalte[static_cast<size_t>(g)][static_cast<size_t>(d)] =
                rs.columnIndex(mdlEinheiten::Schuelerspalte(g, kTage[d]).value_or(QString()));
    const int cName = rs.columnIndex(QStringLiteral("SCH_Name"));
    const int cVorname = rs.columnIndex(QStringLiteral("SCH_Vorname"));
    const int cKlasse = rs.columnIndex(QStringLiteral("Klasse"));
    auto text = [&rs](int r, int c) { return c < 0 ? QString() : rs.at(r, c).toString(); };

    gBericht.Dimensionieren(5 * rs.count(), 11);
    gBericht.ListeZeile = 1;
    for (int r = 0; r < rs.count(); ++r) {
        const QString klasse = text(r, cKlasse);
        for (int d = 0; d < 5; ++d) {
            std::array<Eintrag, 7> eintraege;
            for (int g = 1; g <= 7; ++g)
                eintraege[static_cast<size_t>(g - 1)] =
                    ueberschneidung::Eintrag_Aus(text(r, spalte[static_cast<size_t>(g)][static_cast<size_t>(d)]));
            const auto it = klassentage.constFind(schluessel(klasse, d));
            const std::optional<Unterrichtszeiten> unterricht =
                it == klassentage.cend() ? std::nullopt : std::optional<Unterrichtszeiten>(it->minuten);
            if (!ueberschneidung::Konflikt(eintraege, unterricht)) continue;

            const int z = gBericht.ListeZeile;
            gBericht.Typ(z) = QStringLiteral("1");
            gBericht.Zelle(z, 1) = Html_Text(text(r, cName)) + QStringLiteral("<br />") + Html_Text(text(r, cVorname));
            gBericht.Zelle(z, 2) = Html_Text(klasse);
            gBericht.Zelle(z, 3) = Html_Text(it == klassentage.cend() ? kTage[d] : it->tagText);
            gBericht.Zelle(z, 4) = it == klassentage.cend() ? QString() : zeitenText(it->minuten);
            for (int g = 1; g <= 7; ++g)
                gBericht.Zelle(z, 4 + g) = Html_Text(eintraege[static_cast<size_t>(g - 1)].text);
            ++gBericht.ListeZeile;
        }
    }
    --gBericht.ListeZeile;
}

void HTML_Liste_Zeitueberschneidungen(HtmlDatei& d) {
    d << QStringLiteral("<BODY>");
    Kopf_Anschrift_Schreiben(d);
    Kopf_Titel_Schreiben(d, QStringLiteral("<h1>ZEITÜBERSCHNEIDUNGEN</h1>"));
    Spaltenbreiten_Berechnen();
    d << QStringLiteral("<div id='box_table'>") << QStringLiteral("<div class='anmerkung_vorher'>")
      << QStringLiteral("Schüler/Schülerinnen mit Überschneidung von Zeiten") << QStringLiteral("</div>")
      << QStringLiteral("<div class='tabelle'>") << QStringLiteral("<TABLE class=\"Tpt\">");
    d << Zeile_Oeffnen(Zeilenklassen::KopfZeile_ME_LZ_AG);
    static const char* const kKopf[] = {"NAME", "KL", "TAG", "U", "ME", "LZ", "AG1", "AG2", "AG3", "AG4", "AG5"};
    for (int k = 1; k <= 11; ++k) {
        d << Zelle(k, QString::fromLatin1(kKopf[k - 1]));
    }
    d << QStringLiteral("</TR>");
    Datenzeilen_Schreiben(d, Zeilenklassen::ME_LZ_AG_Daten1, Zeilenklassen::ME_LZ_AG_Daten2);
    // The table stays unclosed, as this list has always been written.
    d << QStringLiteral("</div>") << QStringLiteral("</div>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

}  // namespace ZeitUeberschneidungen
