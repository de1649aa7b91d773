// velmora-neue-datenbank FOLDER: creates a complete, current "KORVIS_Daten.mdb" in FOLDER.
// Refuses to overwrite an existing file.

#include "platform/database.h"
#include "platform/paths.h"
#include "schema/mdlDatenbank.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// The text is written in the local 8-bit encoding with one newline added.
void ausgeben(FILE* ziel, const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), ziel);
}

}  // namespace

// Exit codes: 2 for a wrong call, 1 when creating fails, 0 on success.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, so exactly one non-empty folder must follow it.
    if (args.size() != 2 || args.at(1).isEmpty()) {
        ausgeben(stderr, QStringLiteral("Aufruf: velmora-neue-datenbank ORDNER\n"
                                        "Legt im ORDNER eine neue, leere Datenbank \"%1\" an.")
                             .arg(QString::fromLatin1(mdlDatenbank::DateiName)));
        return 2;
    }
    const QString datei = plat::joinPath(args.at(1), QString::fromLatin1(mdlDatenbank::DateiName));
    try {
        mdlDatenbank::Neue_Datenbank_Anlegen(datei);
    } catch (const plat::DbError& e) {
        ausgeben(stderr, e.text());
        return 1;
    } catch (const std::exception& e) {
        ausgeben(
            stderr,
            QStringLiteral("Die Datenbank konnte nicht angelegt werden: %1").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
    // The path is shown with the platform's separators.
    ausgeben(stdout, QStringLiteral("Neue Datenbank angelegt: %1").arg(QDir::toNativeSeparators(datei)));
    return 0;
}
