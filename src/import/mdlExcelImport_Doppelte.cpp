// The pupils of the import that are there already: the register the question before "JA" counts, and the rows of
// the sheet whose pupil the register or an earlier row holds, named to the office before anything is written.
#include "import/mdlExcelImport.h"

#include "platform/database.h"

namespace mdlExcelImport {

namespace {

// The list positions of the surname and the first name.
int nachnameListe() { return Position(0); }
int vornameListe() { return Position(1); }
int geburtsdatumListe() { return Position(2); }

const QString& zelle(const ExcelZeile& z, int position) { return z.zellen[static_cast<size_t>(position)]; }

// "Adler, Anna, geb. 01.02.2015" as the row holds it; the parts it lacks left out.
QString zeilenName(const ExcelZeile& z) {
    QStringList teile;
    for (int p : {nachnameListe(), vornameListe()})
        if (!zelle(z, p).isEmpty()) teile << zelle(z, p);
    if (!zelle(z, geburtsdatumListe()).isEmpty()) teile << QStringLiteral("geb. ") + zelle(z, geburtsdatumListe());
    return teile.join(QStringLiteral(", "));
}

// "vorhanden (deaktiviert): Klasse 2a, geb. 01.02.2015", what the register shows of its pupil; its date of birth
// only where the row gives none or another one.
QString bestandText(const mdlSchuelerDaten::Namensgleicher& s, const QString& zeilenGeburtsdatum) {
    QStringList teile;
    if (!s.klasse.isEmpty()) teile << QStringLiteral("Klasse ") + s.klasse;
    if (!s.geburtsdatum.isEmpty() && s.geburtsdatum != zeilenGeburtsdatum)
        teile << QStringLiteral("geb. ") + s.geburtsdatum;
    QString text = s.aktiv ? QStringLiteral("vorhanden") : QStringLiteral("vorhanden (deaktiviert)");
    if (!teile.isEmpty()) text += QStringLiteral(": ") + teile.join(QStringLiteral(", "));
    return text;
}

}  // namespace

Bestand Bestand_Lesen(plat::Connection& db) {
    const plat::Recordset rs = db.query(QStringLiteral(
        "SELECT COUNT(*), COALESCE(SUM(COALESCE(aktiv, 0) = 0), 0),"
        " COALESCE(SUM(COALESCE(aktiv, 0) <> 0 AND Schulstufe = 0), 0), COALESCE(MAX(ID), 0) FROM Stammdaten"));
    return {static_cast<int>(rs.at(0, 0).toLong()), static_cast<int>(rs.at(0, 1).toLong()),
            static_cast<int>(rs.at(0, 2).toLong()), static_cast<qint64>(rs.at(0, 3).toLong())};
}

QString Bestand_Satz(const Bestand& b) {
    if (b.anzahl == 0) return QString();
    QStringList davon;
    if (b.deaktiviert > 0) davon << QStringLiteral("deaktiviert: %1").arg(b.deaktiviert);
    if (b.schulanfaenger > 0) davon << QStringLiteral("Schulanfänger: %1").arg(b.schulanfaenger);
    QString satz =
        QStringLiteral("Beim Überschreiben werden alle Schüler/Schülerinnen der Datenbank gelöscht: %1").arg(b.anzahl);
    if (!davon.isEmpty()) satz += QStringLiteral(" (davon ") + davon.join(QStringLiteral(", ")) + QLatin1Char(')');
    return satz + QLatin1Char('.');
}

std::vector<DoppelteZeile> Doppelte_Suchen(plat::Connection& db, const std::vector<ExcelZeile>& zeilen,
                                           bool mitBestand) {
    // Rows not read whole make no pupil: they are neither named nor an earlier row of another.
    std::vector<size_t> positionen;
    std::vector<mdlSchuelerDaten::Schuelername> namen;
    for (size_t p = 0; p < zeilen.size(); ++p) {
        if (!zeilen[p].gelesen) continue;
        positionen.push_back(p);
        namen.push_back({zelle(zeilen[p], nachnameListe()), zelle(zeilen[p], vornameListe())});
    }
    const mdlSchuelerDaten::Namensgleichheit g = mdlSchuelerDaten::Namensgleichheit_Pruefen(db, namen);
    std::vector<DoppelteZeile> doppelte;
    for (size_t k = 0; k < positionen.size(); ++k) {
        DoppelteZeile d;
        d.position = positionen[k];
        d.zeile = zeilen[d.position].zeile;
        if (mitBestand) d.imBestand = g.imBestand[k];
        if (!d.imBestand && g.frueher[k] >= 0)
            d.fruehereZeile = zeilen[positionen[static_cast<size_t>(g.frueher[k])]].zeile;
        if (d.imBestand || d.fruehereZeile > 0) doppelte.push_back(std::move(d));
    }
    return doppelte;
}

QString Doppelte_Frage(const std::vector<DoppelteZeile>& doppelte, const std::vector<ExcelZeile>& zeilen) {
    qsizetype gelesen = 0;
    for (const ExcelZeile& z : zeilen) gelesen += z.gelesen ? 1 : 0;
    const qsizetype n = static_cast<qsizetype>(doppelte.size());
    QString text = n == 1 ? QStringLiteral(
                                "Eine Zeile der Excel-Tabelle enthält einen Schüler / eine Schülerin, den/die "
                                "es bereits gibt (gleicher Nachname und Vorname):")
                          : QStringLiteral(
                                "%1 Zeilen der Excel-Tabelle enthalten Schüler/Schülerinnen, die es bereits "
                                "gibt (gleicher Nachname und Vorname):")
                                .arg(n);
    for (qsizetype i = 0; i < std::min<qsizetype>(n, kGenannteDoppelte); ++i) {
        const DoppelteZeile& d = doppelte[static_cast<size_t>(i)];
        text += QStringLiteral("\r\nZeile %1: %2 – ").arg(d.zeile).arg(zeilenName(zeilen[d.position]));
        text += d.imBestand ? bestandText(*d.imBestand, zelle(zeilen[d.position], geburtsdatumListe()))
                            : QStringLiteral("wie Zeile %1 der Excel-Tabelle").arg(d.fruehereZeile);
    }
    if (n > kGenannteDoppelte) text += QStringLiteral("\r\n… und %1 weitere").arg(n - kGenannteDoppelte);
    text += QStringLiteral(
                "\r\n\r\nSollen diese Zeilen trotzdem übernommen werden? Die Schüler/Schülerinnen stehen "
                "dann doppelt in der Datenbank.\r\n\r\nJa: alle Zeilen übernehmen\r\nNein: %1 auslassen")
                .arg(n == 1 ? QStringLiteral("diese Zeile") : QStringLiteral("diese %1 Zeilen").arg(n));
    const qsizetype uebrig = gelesen - n;
    if (uebrig == 1) text += QStringLiteral(", die übrige Zeile übernehmen");
    if (uebrig > 1) text += QStringLiteral(", die übrigen %1 übernehmen").arg(uebrig);
    text += QStringLiteral("\r\nAbbrechen: nichts übernehmen");
    return text;
}

}  // namespace mdlExcelImport
