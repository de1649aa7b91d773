#include "shell/mdlFehler.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "shell/globals.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

namespace mdlFehler {

namespace {

const QString kBesetzt = QStringLiteral(
    "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt. Bitte versuchen Sie es gleich noch einmal.");
const QString kVoll = QStringLiteral(
    "Der Datenträger, auf dem die Datenbank liegt, ist voll. Bitte schaffen Sie dort Platz (oder wenden Sie sich "
    "an Ihren Systemverwalter) und versuchen Sie es dann noch einmal.");
const QString kSchreibgeschuetzt = QStringLiteral(
    "Die Datenbank kann nicht geändert werden: Die Datenbankdatei oder ihr Ordner ist schreibgeschützt.");
constexpr int kKurzLaenge = 200;  // characters of the engine's text that a message shows in place of the log

// The technical side of an error: the engine's text and statement, else what the error says.
QString technisch(const std::exception& e) {
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e))
        return db->detail().isEmpty() ? db->text() : db->detail();
    return QString::fromUtf8(e.what());
}

// Where the user finds the detail: the log when its entry was written, else the first line of the
// detail itself (the engine's text without the statement), shortened.
QString einzelheiten(const std::exception& e, bool protokolliert) {
    const QString datei = QDir::toNativeSeparators(Fehlerprotokoll_Pfad());
    if (protokolliert) return QStringLiteral("Einzelheiten stehen in der Datei ") + datei + QLatin1Char('.');
    QString kurz = technisch(e).section(QLatin1Char('\n'), 0, 0).simplified();
    if (kurz.size() > kKurzLaenge) kurz = plat::leftWhole(kurz, kKurzLaenge) + QStringLiteral("…");
    return QStringLiteral("Das Fehlerprotokoll ") + datei +
           QStringLiteral(" konnte nicht geschrieben werden. Technische Angabe: ") +
           (kurz.isEmpty() ? QStringLiteral("keine") : kurz);
}

}  // namespace

QString Fehlerprotokoll_Pfad() { return plat::joinPath(plat::programDataDir(), QStringLiteral("fehler.log")); }

bool Fehlerprotokoll_Schreiben(const QString& satz, const QString& detail) {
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
        return plat::appendLines(Fehlerprotokoll_Pfad(), zeilen);
    } catch (...) {
        return false;  // the log is a help, never a new failure
    }
}

QString Datenbankfehler_Text(const QString& satz, const std::exception& e, bool protokolliert) {
    const auto* db = dynamic_cast<const plat::DbError*>(&e);
    QString text = satz + QStringLiteral("\n\n");
    if (db && db->busy())
        text += kBesetzt;
    else if (db && db->full())
        text += kVoll;
    else if (db && db->readOnly())
        text += kSchreibgeschuetzt;
    else if (db && db->detail().isEmpty() && db->code() == 0)
        text += db->text();  // a German description of the program's own
    else
        text += einzelheiten(e, protokolliert);
    return text;
}

QString Datenbankfehler_Protokollieren(const QString& satz, const std::exception& e) {
    const bool protokolliert = Fehlerprotokoll_Schreiben(satz, technisch(e));
    return Datenbankfehler_Text(satz, e, protokolliert);
}

void Datenbankfehler_Melden(const QString& satz, const std::exception& e, int stil, const QString& titel) {
    try {
        plat::MsgBox(Datenbankfehler_Protokollieren(satz, e), stil, titel);
    } catch (...) {}
}

}  // namespace mdlFehler
