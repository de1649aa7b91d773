// A backup restored by the real program on a German desktop: under LANG=de_DE.UTF-8 (the C library's number format
// then has the decimal comma), driven by keys as its user drives it (Datei > Sicherung > Daten wiederherstellen),
// every amount of the backup comes back exact, and the program says it restored the data.
#include "echtes_programm.h"

#include "backup/mdlDatensicherung.h"
#include "backup/mdlSicherungsdatei.h"
#include "platform/database.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/berichtsschule.h"
#include "support/testenv.h"

#include <QFile>

#include <langinfo.h>
#include <locale.h>

namespace {

using echt::EchtesProgramm;

// The tables whose rows the restore must bring back unchanged: the pupils with their amounts, and the classes with
// their times. (An empty text comes back as no value, as the backup's format has it: tables with empty texts are left
// out here.)
const QStringList kTabellen = {QStringLiteral("Stammdaten"), QStringLiteral("Klassen")};

TEST_F(EchtesProgramm, ABackupWithAmountsIsRestoredExactlyUnderTheGermanLocale) {
    // The program gets this test's locale files: without the German locale it would run under the C library's own,
    // with the decimal point, and restore the amounts without showing anything of the German desktop.
    const locale_t deutschesGebietsschema = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t{});
    ASSERT_NE(deutschesGebietsschema, locale_t{}) << "The locale de_DE.UTF-8 is missing; scripts/test.sh makes it.";
    const std::string komma = nl_langinfo_l(RADIXCHAR, deutschesGebietsschema);
    freelocale(deutschesGebietsschema);
    ASSERT_EQ(komma, ",") << "The locale de_DE.UTF-8 has no decimal comma.";

    // A school of 300 pupils whose fees have cents and ten-thousandths; its backup, written by the backup module.
    const QString datei = root.filePath(QStringLiteral("KORVIS_Daten.mdb"));
    const QString sicherung = root.filePath(QStringLiteral("Backup-TZR-20261213-120000.txt"));
    gDBPfad = root.path();
    berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), 300);
    gDBPfad.clear();
    QStringList vorher;
    {
        plat::Connection db;
        db.open(datei);
        db.execute(QStringLiteral("UPDATE Stammdaten SET Beitrag_0 = CASE WHEN ID % 2 = 0 THEN 12.5 ELSE 30.75 END, "
                                  "Beitrag_1 = ID * 0.0125, MI_Beitrag = 4795.7525"));
        vorher = testenv::tableRows(db, kTabellen);
        ASSERT_TRUE(mdlSicherungsdatei::Schreiben(sicherung, mdlDatensicherung::Sicherung_Lesen(db).zeilen));
        // What the restore must bring back is gone from the database.
        db.execute(QStringLiteral("UPDATE Stammdaten SET Beitrag_0 = 0, Beitrag_1 = 0, MI_Beitrag = 0"));
    }
    ASSERT_TRUE(testenv::readBytes(sicherung).contains("|12,5|"));

    QProcessEnvironment deutsch;
    deutsch.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    deutsch.insert(QStringLiteral("LC_ALL"), QString());  // empty: LANG counts
    deutsch.insert(QStringLiteral("LC_NUMERIC"), QString());
    starten(deutsch);
    const QString haupt = programm->neuesFenster(QStringLiteral("^Velmora$"));
    ASSERT_FALSE(haupt.isEmpty()) << "no main window";

    // Datei > Sicherung > Daten wiederherstellen (the second entry of the submenu; both begin with D).
    // "Wählen Sie im nächsten Schritt die Sicherungsdatei aus!", the file dialog, the question, the outcome.
    const QString hinweis =
        programm->menueFenster(haupt, {QStringLiteral("alt+d"), QStringLiteral("s"), QStringLiteral("Down Return")},
                               QStringLiteral("^Velmora$"));
    ASSERT_FALSE(hinweis.isEmpty()) << "no notice";
    ASSERT_TRUE(programm->tastenBis(hinweis, {QStringLiteral("Return")},
                                    [&] { return !programm->offeneFenster().contains(hinweis); }));
    const QString dialog = programm->neuesFenster(QStringLiteral("."), {haupt, hinweis});
    ASSERT_FALSE(dialog.isEmpty()) << "no file dialog";
    programm->tasten(dialog, {});  // the file name is typed once the dialog has the keyboard
    programm->xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), sicherung});
    // Return takes the file name. A list of completions that the typing opened takes a Return of its own: Return is
    // pressed again while the dialog is still on the screen and no question has come.
    QString frage;
    ASSERT_TRUE(echt::warten([&] {
        programm->tasten(dialog, {QStringLiteral("Return")});
        return echt::warten(
            [&] {
                frage = programm->fenster(QStringLiteral("^Daten wiederherstellen$")).value(0);
                return !frage.isEmpty() || !programm->laeuft() ||
                       !programm->fenster(QStringLiteral(".")).contains(dialog);
            },
            10000);
    }));
    if (frage.isEmpty()) frage = programm->neuesFenster(QStringLiteral("^Daten wiederherstellen$"), {haupt});
    ASSERT_FALSE(frage.isEmpty()) << "no question";
    ASSERT_TRUE(programm->tastenBis(frage, {QStringLiteral("alt+j")},
                                    [&] { return !programm->offeneFenster().contains(frage); }));

    // "Datenwiederherstellung wurde durchgeführt!" (or what went wrong: the database tells below).
    const QString ergebnis = programm->neuesFenster(QStringLiteral("^Velmora$"), {haupt, hinweis});
    ASSERT_FALSE(ergebnis.isEmpty()) << "no outcome";
    ASSERT_TRUE(programm->tastenBis(ergebnis, {QStringLiteral("Return")},
                                    [&] { return !programm->offeneFenster().contains(ergebnis); }));

    // Datei > Beenden, answered Ja where the program asks.
    QString ende;
    programm->menue(haupt, {QStringLiteral("alt+d"), QStringLiteral("b")}, [&] {
        ende = programm->neuesVon(QStringLiteral("."), {haupt});
        return !ende.isEmpty() || !programm->laeuft() || !programm->offeneFenster().contains(haupt);
    });
    if (!ende.isEmpty())
        programm->tastenBis(ende, {QStringLiteral("alt+j")},
                            [&] { return !programm->laeuft() || !programm->offeneFenster().contains(ende); });
    sauberBeendet();

    plat::Connection db;
    db.open(datei);
    const QStringList nachher = testenv::tableRows(db, kTabellen);
    EXPECT_EQ(nachher.size(), vorher.size());
    for (qsizetype i = 0; i < std::min(nachher.size(), vorher.size()); ++i)
        if (nachher[i] != vorher[i]) {
            ADD_FAILURE() << "first row not restored: " << nachher[i].toStdString() << "\nin the backup: "
                          << vorher[i].toStdString();
            break;
        }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Beitrag_0) FROM Stammdaten")).toDouble(), 150 * 12.5 + 150 * 30.75);
}

}  // namespace
