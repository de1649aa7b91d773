#include "backup/mdlSicherungsdatei.h"

#include "platform/textfile.h"

#include <QFile>
#include <QSet>

namespace mdlSicherungsdatei {

namespace {

const QString kTbl = QStringLiteral("<tbl>");
const QString kTblEnde = QStringLiteral("</tbl>");
const QString kCol = QStringLiteral("<col>");
const QString kColEnde = QStringLiteral("</col>");
const QString kDat = QStringLiteral("<dat>");
const QString kDatEnde = QStringLiteral("</dat>");
const QChar kTrenner = QLatin1Char('|');
const QString kZeilenende = QStringLiteral("\r\n");

// Splits at CR LF or a lone CR, as the file is read back; a lone LF stays in its line.
QStringList anZeilenumbruechen(const QString& text, bool* einzelnesCR = nullptr) {
    QStringList teile;
    QString aktuell;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            else if (einzelnesCR)
                *einzelnesCR = true;
            teile.append(aktuell);
            aktuell.clear();
        } else {
            aktuell.append(c);
        }
    }
    teile.append(aktuell);
    return teile;
}

bool beginntMitMarke(const QString& zeile) {
    return zeile.startsWith(kTbl) || zeile.startsWith(kCol) || zeile.startsWith(kDat);
}

bool alleImZeichensatz(const QString& wert) {
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert.at(i);
        if (c.isSurrogate() || plat::cp1252Byte(c.unicode()) < 0) return false;
    }
    return true;
}

}  // namespace

QString Dateiname(const QDateTime& zeitpunkt) {
    return QStringLiteral("Backup-TZR-") + zeitpunkt.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".txt");
}

QString Tabellenzeile(const QString& tabelle) { return kTbl + tabelle + kTblEnde; }

QString Spaltenzeile(const QStringList& spalten) { return kCol + spalten.join(kTrenner) + kColEnde; }

QString Datenzeile(const QStringList& werte) { return kDat + werte.join(kTrenner) + kDatEnde; }

QString Wert_Pruefen(const QString& wert) {
    QStringList gruende;
    if (wert.contains(kTrenner)) gruende << QStringLiteral("enthält das Trennzeichen \"|\"");
    bool einzelnesCR = false;
    const QStringList zeilen = anZeilenumbruechen(wert, &einzelnesCR);
    bool marke = false;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0 && beginntMitMarke(zeilen.at(i))) marke = true;
        if (i + 1 < zeilen.size() && zeilen.at(i).endsWith(kDatEnde)) marke = true;
    }
    if (marke)
        gruende << QStringLiteral(
            "enthält eine Zeile, die als Markierung <tbl>, <col>, <dat> oder </dat> "
            "gelesen würde");
    if (einzelnesCR) gruende << QStringLiteral("enthält einen Zeilenumbruch aus CR allein");
    if (!alleImZeichensatz(wert))
        gruende << QStringLiteral(
            "enthält Zeichen, die die Sicherungsdatei nicht aufnehmen kann (sie werden zu \"?\")");
    return gruende.join(QStringLiteral("; "));
}

bool Schreiben(const QString& pfad, const QStringList& zeilen) { return plat::writeLines(pfad, zeilen); }

Zeilenart Zeilenart_Bestimmen(const QString& zeile) {
    if (zeile.startsWith(kTbl)) return Zeilenart::Tabelle;
    if (zeile.startsWith(kCol)) return Zeilenart::Spalten;
    const bool anfang = zeile.startsWith(kDat);
    const bool ende = zeile.endsWith(kDatEnde);
    if (anfang && ende) return Zeilenart::Daten;
    if (anfang) return Zeilenart::DatenAnfang;
    if (!ende) return Zeilenart::DatenFortsetzung;
    return Zeilenart::DatenEnde;
}

std::optional<QStringList> Zeilen_Lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError) return std::nullopt;
    QStringList zeilen = anZeilenumbruechen(plat::fromCp1252(bytes));
    // The line end after the last line opens no further line.
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty()) zeilen.removeLast();
    return zeilen;
}

Inhalt Zerlegen(const QStringList& zeilen) {
    Inhalt inhalt;
    QSet<QString> namen;  // tables seen, case-blind
    QString satz;         // the text of a row that spans several lines
    int satzBeginn = 0;   // its first line, 0 while no such row is open

    auto fehler = [&](int zeile, const QString& text) {
        inhalt.fehler = text;
        inhalt.fehlerZeile = zeile;
        if (!inhalt.tabellen.empty()) inhalt.fehlerTabelle = inhalt.tabellen.back().name;
        return inhalt;
    };
    // Adds one row to the current table; empty text when it fits the column line.
    auto satzAblegen = [&](int zeile, const QString& text) -> QString {
        Tabellenblock& t = inhalt.tabellen.back();
        QStringList werte = text.split(kTrenner);
        if (werte.size() != t.spalten.size())
            return QStringLiteral(
                       "Der Datensatz hat %1 Werte, die Spaltenzeile der Tabelle nennt aber %2 Spalten "
                       "(ein Wert mit dem Zeichen \"|\" oder ein beschädigter Datensatz).")
                .arg(werte.size())
                .arg(t.spalten.size());
        t.datensaetze.push_back(Datensatz{zeile, std::move(werte)});
        return {};
    };
    auto satzErlaubt = [&]() -> QString {
        if (inhalt.tabellen.empty()) return QStringLiteral("Vor diesem Datensatz steht keine Tabellenzeile.");
        if (inhalt.tabellen.back().spaltenZeile == 0)
            return QStringLiteral("Vor diesem Datensatz steht keine Spaltenzeile.");
        return {};
    };

    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen.at(i);
        const int nr = static_cast<int>(i) + 1;
        const Zeilenart art = Zeilenart_Bestimmen(zeile);
        const bool satzOffen = satzBeginn > 0;
        if (satzOffen && art != Zeilenart::DatenFortsetzung && art != Zeilenart::DatenEnde)
            return fehler(satzBeginn, QStringLiteral("Der Datensatz, der in dieser Zeile beginnt, endet nicht mit "
                                                     "\"</dat>\"."));
        switch (art) {
        case Zeilenart::Tabelle: {
            if (!zeile.endsWith(kTblEnde) || zeile.size() <= kTbl.size() + kTblEnde.size()) {
                fehler(nr, QStringLiteral("Die Tabellenzeile ist unvollständig."));
                inhalt.fehlerTabelle.clear();  // the line names no table that could be trusted
                return inhalt;
            }
            const QString name = zeile.mid(kTbl.size(), zeile.size() - kTbl.size() - kTblEnde.size());
            if (namen.contains(name.toLower())) {
                inhalt.tabellen.push_back(Tabellenblock{name, nr, 0, {}, {}});
                return fehler(nr, QStringLiteral("Die Tabelle steht ein zweites Mal in der Datei."));
            }
            namen.insert(name.toLower());
            inhalt.tabellen.push_back(Tabellenblock{name, nr, 0, {}, {}});
            break;
        }
        case Zeilenart::Spalten: {
            if (inhalt.tabellen.empty())
                return fehler(nr, QStringLiteral("Vor der Spaltenzeile steht keine Tabellenzeile."));
            Tabellenblock& t = inhalt.tabellen.back();
            if (t.spaltenZeile != 0) return fehler(nr, QStringLiteral("Die Tabelle hat eine zweite Spaltenzeile."));
            if (!zeile.endsWith(kColEnde) || zeile.size() < kCol.size() + kColEnde.size())
                return fehler(nr, QStringLiteral("Die Spaltenzeile ist unvollständig."));
            const QStringList spalten =
                zeile.mid(kCol.size(), zeile.size() - kCol.size() - kColEnde.size()).split(kTrenner);
            for (const QString& s : spalten)
                if (s.isEmpty())
                    return fehler(nr, QStringLiteral("Die Spaltenzeile enthält einen leeren Spaltennamen."));
            t.spalten = spalten;
            t.spaltenZeile = nr;
            break;
        }
        case Zeilenart::Daten: {
            if (QString f = satzErlaubt(); !f.isEmpty()) return fehler(nr, f);
            if (QString f = satzAblegen(nr, zeile.mid(kDat.size(), zeile.size() - kDat.size() - kDatEnde.size()));
                !f.isEmpty())
                return fehler(nr, f);
            break;
        }
        case Zeilenart::DatenAnfang:
            if (QString f = satzErlaubt(); !f.isEmpty()) return fehler(nr, f);
            satz = zeile.mid(kDat.size()) + kZeilenende;
            satzBeginn = nr;
            break;
        case Zeilenart::DatenFortsetzung:
            if (satzOffen) {
                satz += zeile + kZeilenende;
            } else if (!zeile.isEmpty()) {
                return fehler(nr, QStringLiteral("Die Zeile gehört zu keinem Datensatz."));
            }
            break;
        case Zeilenart::DatenEnde:
            if (!satzOffen) return fehler(nr, QStringLiteral("Die Zeile gehört zu keinem Datensatz."));
            satz += zeile.left(zeile.size() - kDatEnde.size());
            if (QString f = satzAblegen(satzBeginn, satz); !f.isEmpty()) return fehler(satzBeginn, f);
            satz.clear();
            satzBeginn = 0;
            break;
        }
    }
    if (satzBeginn > 0)
        return fehler(satzBeginn, QStringLiteral("Die Datei endet mitten in dem Datensatz, der in dieser Zeile "
                                                 "beginnt; sie ist unvollständig."));
    return inhalt;
}

}  // namespace mdlSicherungsdatei
