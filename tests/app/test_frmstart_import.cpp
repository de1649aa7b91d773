// The main window's entries of the Excel import: Datei > Import > Excel Daten runs the import's file
// choice; ? > Hinweis Import stays switched off, its handler shows the notice window.
#include "app/frmStart.h"
#include "import/frmExcelInfo.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "shell/mdlFileOpenSave.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>

TEST(StartImport, DieMenueeintraegeDesExcelImports) {
    testenv::TempRoot root;
    plat::ScriptedMsgBox boxen;
    auto* start = new frmStart;  // built without the start-up
    QString titel;
    {
        mdlFileOpenSave::ScriptedDialogs dialog([&](const mdlFileOpenSave::DialogRequest& r) {
            titel = r.title;
            return root.file(QStringLiteral("Schüler.xlsx"));
        });
        start->mnuExcelDaten->trigger();
    }
    EXPECT_EQ(titel, QStringLiteral("Exceldatei öffnen"));
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.contains(QStringLiteral("(.xls)"))) << boxen.shown()[0].text.toStdString();

    EXPECT_FALSE(start->mnuInfoDatenImport->isEnabled());
    start->mnuInfoDatenImport_Click();
    ASSERT_TRUE(plat::isLoaded<frmExcelInfo>());
    EXPECT_TRUE(plat::form<frmExcelInfo>()->isVisible());

    delete start;
    plat::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
