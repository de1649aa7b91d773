// The open-file dialog and the folder picker.
#include "app/frmStart.h"
#include "shell/mdlFileOpenSave.h"

#include <gtest/gtest.h>

using namespace mdlFileOpenSave;

TEST(Dateidialog, FilterPairsAndFullPaths) {
    EXPECT_EQ(Filter_Umwandeln(QStringLiteral("*.xls (Exceldateien)|*.xls")),
              QStringLiteral("*.xls (Exceldateien) (*.xls)"));
    EXPECT_EQ(Filter_Umwandeln(QStringLiteral("*.txt (Textdateien)|*.txt|")),
              QStringLiteral("*.txt (Textdateien) (*.txt)"));
    EXPECT_EQ(Filter_Umwandeln(QStringLiteral("Excel|*.xls;*.xlsx|Alle|*.*")),
              QStringLiteral("Excel (*.xls *.xlsx);;Alle (*.*)"));

    std::vector<DialogRequest> gesehen;
    ScriptedDialogs dialoge([&](const DialogRequest& r) {
        gesehen.push_back(r);
        return r.folder ? QStringLiteral("/home/sekretariat/Sicherung") : QString();
    });
    EXPECT_EQ(Datei_Oeffnen_Dialog(nullptr, QStringLiteral("*.xls (Exceldateien)|*.xls"),
                                   QStringLiteral("Exceldatei öffnen"), QStringLiteral("/opt/velmora")),
              QString());  // cancelled
    frmStart w;
    EXPECT_EQ(w.BrowseForFolder(QStringLiteral("Bitte wählen Sie einen Ordner aus...")),
              QStringLiteral("/home/sekretariat/Sicherung"));
    ASSERT_EQ(gesehen.size(), 2u);
    EXPECT_FALSE(gesehen[0].folder);
    EXPECT_EQ(gesehen[0].title, QStringLiteral("Exceldatei öffnen"));
    EXPECT_EQ(gesehen[0].initialFolder, QStringLiteral("/opt/velmora"));
    EXPECT_TRUE(gesehen[1].folder);
    EXPECT_EQ(gesehen[1].title, QStringLiteral("Bitte wählen Sie einen Ordner aus..."));
}
