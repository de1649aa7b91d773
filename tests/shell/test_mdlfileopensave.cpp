// The open-file dialog and the folder picker.
#include "app/frmStart.h"
#include "shell/mdlFileOpenSave.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>

using namespace mdlFileOpenSave;

TEST(Dateidialog, FilterPairsShowEachPatternOnce) {
    const struct {
        const char* filter;
        const char* erwartet;
    } faelle[] = {
        {"*.xls (Exceldateien)|*.xls", "Exceldateien (*.xls)"},
        {"*.txt (Textdateien)|*.txt|", "Textdateien (*.txt)"},
        {"Excel|*.xls;*.xlsx|Alle|*.*", "Excel (*.xls *.xlsx);;Alle (*.*)"},
        {"|*.txt", "*.txt"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Filter_Umwandeln(QString::fromUtf8(f.filter)), QString::fromUtf8(f.erwartet)) << f.filter;
}

// The pickers start in the folder used last; before the first choice in the caller's folder, never in the
// program's own folder (the user's files are not there), else in the home folder.
TEST(Dateidialog, FullPathsAndTheFolderUsedLast) {
    testenv::TempRoot root;
    const QString sicherung = root.file(QStringLiteral("Sicherung"));
    ASSERT_TRUE(QDir().mkpath(sicherung));
    std::vector<DialogRequest> gesehen;
    QString antwort;
    ScriptedDialogs dialoge([&](const DialogRequest& r) {
        gesehen.push_back(r);
        return antwort;
    });
    const QString xls = QStringLiteral("*.xls (Exceldateien)|*.xls");
    EXPECT_EQ(
        Datei_Oeffnen_Dialog(nullptr, xls, QStringLiteral("Exceldatei öffnen"), QCoreApplication::applicationDirPath()),
        QString());  // cancelled
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_FALSE(gesehen[0].folder);
    EXPECT_EQ(gesehen[0].title, QStringLiteral("Exceldatei öffnen"));
    EXPECT_EQ(gesehen[0].filter, QStringLiteral("Exceldateien (*.xls)"));
    EXPECT_EQ(gesehen[0].initialFolder, QDir::homePath());
    Datei_Oeffnen_Dialog(nullptr, xls, QString(), root.root());
    EXPECT_EQ(gesehen[1].initialFolder, root.root());

    // the folder chosen in the folder picker is where the next picker starts
    frmStart w;
    antwort = sicherung;
    EXPECT_EQ(w.BrowseForFolder(QStringLiteral("Bitte wählen Sie einen Ordner aus...")), sicherung);
    ASSERT_EQ(gesehen.size(), 3u);
    EXPECT_TRUE(gesehen[2].folder);
    EXPECT_EQ(gesehen[2].title, QStringLiteral("Bitte wählen Sie einen Ordner aus..."));
    antwort = sicherung + QStringLiteral("/Schüler 2026.xls");
    EXPECT_EQ(Datei_Oeffnen_Dialog(nullptr, xls, QString(), QCoreApplication::applicationDirPath()), antwort);
    EXPECT_EQ(gesehen[3].initialFolder, sicherung);
    antwort.clear();
    Ordner_Auswaehlen(nullptr, QString());
    EXPECT_EQ(gesehen[4].initialFolder, sicherung);
}
