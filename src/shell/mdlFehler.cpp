#include "shell/mdlFehler.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/globals.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

namespace mdlFehler {

namespace {

const QString kBesetzt = QStringLiteral(
    "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt. Bitte versuchen Sie es gleich noch einmal.");
const QString kSchreibgeschuetzt = QStringLiteral(
    "Die Datenbank kann nicht geändert werden: Die Datenbankdatei oder ihr Ordner ist schreibgeschützt.");

// The technical side of an error: the engine's text and statement, else what the error says.
QString technisch(const std::exception& e) {
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e))
        return db->detail().isEmpty() ? db->text() : db->detail();
    return QString::fromUtf8(e.what());
}

}  // namespace

QString Fehlerprotokoll_Pfad() { return plat::joinPath(plat::programDataDir(), QStringLiteral("fehler.log")); }

void Fehlerprotokoll_Schreiben(const QString& satz, const QString& detail) {
    try {
        QStringList zeilen;
        const QString pc = gPCName.isEmpty() ? plat::computerName() : gPCName;
        zeilen << QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(" | ") +
                      pc + QStringLiteral(" | ") + satz.simplified();
        for (const QString& z : detail.split(QLatin1Char('\n'))) {
            QString zeile = z;
            zeile.remove(QLatin1Char('\r'));
            zeilen << QStringLiteral("    ") + zeile;
        }
        QDir().mkpath(plat::programDataDir());
        plat::appendLines(Fehlerprotokoll_Pfad(), zeilen);
    } catch (...) {
        // the log is a help, never a new failure
    }
}

QString Datenbankfehler_Text(const QString& satz, const std::exception& e) {
    const auto* db = dynamic_cast<const plat::DbError*>(&e);
    QString text = satz;
    if (db && db->busy())
        text += QStringLiteral("\n\n") + kBesetzt;
    else if (db && db->readOnly())
        text += QStringLiteral("\n\n") + kSchreibgeschuetzt;
    else if (db && db->detail().isEmpty() && db->code() == 0)
        text += QStringLiteral("\n\n") + db->text();  // a German description of the program's own
    else
        text += QStringLiteral("\n\nEinzelheiten stehen in der Datei ") +
                QDir::toNativeSeparators(Fehlerprotokoll_Pfad()) + QLatin1Char('.');
    return text;
}

void Datenbankfehler_Melden(const QString& satz, const std::exception& e, int stil, const QString& titel) {
    Fehlerprotokoll_Schreiben(satz, technisch(e));
    try {
        plat::MsgBox(Datenbankfehler_Text(satz, e), stil, titel);
    } catch (...) {}
}

}  // namespace mdlFehler
