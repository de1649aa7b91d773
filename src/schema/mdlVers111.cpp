/*
 * Brings an older database forward in one run: Datenbank_Aktualisieren_Vers111 opens gConn, starts
 * one transaction and calls the six steps in order, each joining it through In_Transaktion. GR1
 * and GR2 first get a Zeit_K_Name key built from Zeit and K_Name; the pupils' GR1/GR2 bookings and
 * the notes then take their keys by slot look-ups, so that step must come first. Notes whose slot
 * is not found go to a protocol file. A failure leaves the transaction uncommitted and closes the
 * connection.
 */
#include "schema/mdlVers111.h"

#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "schema/mdlTabellen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace mdlVers111 {

using namespace mdlTabellen;
using plat::Value;

namespace {

void schluesselSpalte(const QString& tabelle) {
    Spalte_Ergaenzen(gConn, tabelle, Spalte(QStringLiteral("Zeit_K_Name"), plat::coltype::Text));
}

// A look-up of slots; the caller takes the first row returned.
plat::Recordset slot(const QString& sql, const plat::Params& p) { return gConn.query(sql, p); }

}  // namespace

void Vers111_GR1_GR2_ZeitKName_anlegen() {
    In_Transaktion(gConn, [] {
        schluesselSpalte(QStringLiteral("GR1"));
        schluesselSpalte(QStringLiteral("GR2"));
        for (const char* g : {"GR1", "GR2"}) {
            const QString tabelle = QString::fromLatin1(g);
            const plat::Recordset rs = gConn.query(QStringLiteral("SELECT ID, Zeit, K_Name FROM %1").arg(tabelle));
            // Key is Zeit, a space, K_Name: "12:30" and "M1" give "12:30 M1".
            for (int r = 0; r < rs.count(); ++r)
                gConn.execute(QStringLiteral("UPDATE %1 SET Zeit_K_Name = ? WHERE ID = ?").arg(tabelle),
                              {rs.at(r, 1).toString() + QLatin1Char(' ') + rs.at(r, 2).toString(), rs.at(r, 0)});
        }
    });
}

void Vers111_Stammdaten_GR1_GR2_umstellen() {
    In_Transaktion(gConn, [] {
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Stammdaten"));
        for (int r = 0; r < rs.count(); ++r) {
            const Value id = Feld(rs, r, "ID");
            for (const char* g : {"GR1", "GR2"}) {
                const QString gruppe = QString::fromLatin1(g);
                for (const QString& tag : Wochentage()) {
                    const QString spalte = Buchungsspalte(gruppe, tag);
                    const Value buchung = Feld(rs, r, spalte);
                    // An empty booking is skipped; one whose Tag and Zeit find no slot keeps its
                    // old text.
                    if (buchung.isNull()) continue;
                    const plat::Recordset s = slot(
                        QStringLiteral("SELECT Zeit_K_Name FROM %1 WHERE Tag = ? AND Zeit = ? ORDER BY ID").arg(gruppe),
                        {tag, buchung.toString()});
                    if (s.empty()) continue;
                    // The booking now holds the lowest-ID slot's key instead of its time: GR1_MO
                    // "12:30" becomes "12:30 M1".
                    gConn.execute(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE ID = ?").arg(spalte),
                                  {s.at(0, 0).toString(), id});
                }
            }
        }
    });
}

void Vers111_ME_LZ_AG_Notizen_ZeitKName() {
    In_Transaktion(gConn, [] {
        schluesselSpalte(QStringLiteral("ME_LZ_AG_Notizen"));
        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM ME_LZ_AG_Notizen"));
        for (int r = 0; r < rs.count(); ++r) {
            const Value id = Feld(rs, r, "ID");
            const QString typ = Text(rs, r, "Typ");
            QString schluessel;
            // Mensa looks up GR1 and Lernzeit GR2, by Zeit only; L_Name and K_Name are overwritten
            // from the slot, or emptied when none matches.
            if (typ == QLatin1String("Mensa") || typ == QLatin1String("Lernzeit")) {
                const QString gruppe = typ == QLatin1String("Mensa") ? QStringLiteral("GR1") : QStringLiteral("GR2");
                const plat::Recordset s = slot(
                    QStringLiteral("SELECT Zeit_K_Name, L_Name, K_Name FROM %1 WHERE Zeit = ? ORDER BY ID").arg(gruppe),
                    {Feld(rs, r, "Zeit")});
                QString lName, kName;
                if (!s.empty()) {
                    schluessel = s.at(0, 0).toString();
                    lName = s.at(0, 1).toString();
                    kName = s.at(0, 2).toString();
                }
                gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET L_Name = ?, K_Name = ? WHERE ID = ?"),
                              {lName, kName, id});
            } else if (typ == QLatin1String("Arbeitsgruppe")) {
                const plat::Recordset s =
                    slot(QStringLiteral("SELECT Zeit_K_Name FROM GR3 WHERE Zeit = ? AND Tag = ? AND L_Name = ? "
                                        "AND K_Name = ? ORDER BY ID"),
                         {Feld(rs, r, "Zeit"), Feld(rs, r, "Tag"), Feld(rs, r, "L_Name"), Feld(rs, r, "K_Name")});
                if (!s.empty()) schluessel = s.at(0, 0).toString();
            }
            gConn.execute(QStringLiteral("UPDATE ME_LZ_AG_Notizen SET Zeit_K_Name = ? WHERE ID = ?"), {schluessel, id});
        }
    });
}

void Vers111_SCH_Notiz_Waisen_loeschen() {
    In_Transaktion(gConn, [] {
        // The bounds are the lowest and the highest pupil ID; both 0 when there is no pupil.
        const Value von = gConn.scalar(QStringLiteral("SELECT MIN(ID) FROM Stammdaten"));
        const Value bis = gConn.scalar(QStringLiteral("SELECT MAX(ID) FROM Stammdaten"));
        // Only notes outside the lowest..highest pupil ID range go; with no pupil both bounds are
        // 0, removing every nonzero SCH_ID. A Null SCH_ID matches neither comparison and stays.
        gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE SCH_ID < ?"), {Value(von.toLong())});
        gConn.execute(QStringLiteral("DELETE FROM SCH_Notiz WHERE SCH_ID > ?"), {Value(bis.toLong())});
    });
}

void Vers111_SCH_Notiz_ZeitKName() {
    In_Transaktion(gConn, [] {
        schluesselSpalte(QStringLiteral("SCH_Notiz"));
        const QString datei =
            plat::joinPath(plat::velmoraRoot(), QStringLiteral("Protokoll_Aktualisierung_SCH_Notiz.txt"));
        auto schreiben = [&datei](const QStringList& zeilen, bool neu) {
            if (!(neu ? plat::writeLines(datei, zeilen) : plat::appendLines(datei, zeilen)))
                throw plat::DbError(QStringLiteral("Die Protokolldatei \"%1\" kann nicht geschrieben werden.")
                                        .arg(QDir::toNativeSeparators(datei)));
        };
        // The protocol file is rewritten with its header each run, then appended to; a write
        // failure throws and ends the whole update.
        schreiben({QStringLiteral("ID;SCH_ID;GR;L_NAME;TAG;ZEIT;ZEIT_K_NAME;NOTIZ;WP_NOTIZ")}, true);

        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM SCH_Notiz"));
        for (int r = 0; r < rs.count(); ++r) {
            // Notes that already have a key are neither changed nor logged.
            if (!Text(rs, r, "Zeit_K_Name").isEmpty()) continue;
            const Value id = Feld(rs, r, "ID");
            // The slot table comes from the fixed list; a note naming no slot table finds no slot.
            const QString gruppe = Gruppentabelle(Text(rs, r, "GR"));
            plat::Recordset s;
            if (!gruppe.isEmpty())
                s = slot(QStringLiteral("SELECT K_Name FROM %1 WHERE L_Name = ? AND Tag = ? AND Zeit = ? ORDER BY ID")
                             .arg(gruppe),
                         {Feld(rs, r, "L_Name"), Feld(rs, r, "Tag"), Feld(rs, r, "Zeit")});
            QString schluessel;
            if (!s.empty()) {
                schluessel = Text(rs, r, "Zeit") + QLatin1Char(' ') + s.at(0, 0).toString();
            } else {
                // An unmatched note is logged as one ';'-joined line in header order and gets an
                // empty key.
                QStringList felder;
                for (const char* f :
                     {"ID", "SCH_ID", "GR", "L_Name", "Tag", "Zeit", "Zeit_K_Name", "Notiz", "WP_Notiz"})
                    felder << Text(rs, r, QString::fromLatin1(f));
                schreiben({felder.join(QLatin1Char(';'))}, false);
            }
            gConn.execute(QStringLiteral("UPDATE SCH_Notiz SET Zeit_K_Name = ? WHERE ID = ?"), {schluessel, id});
        }
    });
}

void Vers111_Stammdaten_GR5_anlegen() {
    In_Transaktion(gConn, [] {
        for (const QString& tag : Wochentage())
            Spalte_Ergaenzen(gConn, QStringLiteral("Stammdaten"),
                             Spalte(QStringLiteral("GR5_") + tag, plat::coltype::Text));
    });
}

bool Datenbank_Aktualisieren_Vers111() {
    const bool mitOberflaeche = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (mitOberflaeche) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Runs on both paths; in the error path before the message box, so the dialog does not show
    // the wait cursor.
    auto aufraeumen = [mitOberflaeche] {
        mdlAllgemein::Datenbank_Schliessen();
        if (mitOberflaeche) QGuiApplication::restoreOverrideCursor();
    };
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        // The steps' own In_Transaktion calls find this transaction open and do not commit, so all
        // six are stored together at commit.
        plat::Transaction t(gConn);
        Vers111_GR1_GR2_ZeitKName_anlegen();
        Vers111_Stammdaten_GR1_GR2_umstellen();
        Vers111_ME_LZ_AG_Notizen_ZeitKName();
        Vers111_SCH_Notiz_Waisen_loeschen();
        Vers111_SCH_Notiz_ZeitKName();
        Vers111_Stammdaten_GR5_anlegen();
        t.commit();
    } catch (const std::exception& e) {
        aufraeumen();
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Die Datenbank konnte nicht aktualisiert werden. Es wurde nichts geändert."), e,
            plat::mb::OKOnly | plat::mb::Critical);
        return false;
    }
    aufraeumen();
    return true;
}

}  // namespace mdlVers111
