// The file pickers as the user sees them: Qt's own dialog in German, dates of the detail view in German, the
// type column wide enough for its texts.
#include "app/app.h"
#include "shell/mdlFileOpenSave.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

namespace {

// Qt's own texts must load in German before any dialog is built.
TEST(Dateiauswahl, TheDetailViewSpeaksGermanAndShowsItsColumnsWhole) {
    ASSERT_TRUE(velmora::Qt_Texte_Deutsch(*qApp));
    // The folder gets one subfolder and one one-byte file with a fixed modification time, so the
    // date and size columns can be compared exactly.
    testenv::TempRoot root;
    const QString ordner = root.file(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/Unterordner")));
    QFile datei(ordner + QStringLiteral("/Schueler.xls"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("x");
    datei.flush();
    const QDateTime zeit(QDate(2023, 12, 12), QTime(14, 5));
    ASSERT_TRUE(datei.setFileTime(zeit, QFileDevice::FileModificationTime));
    datei.close();

    // The test runs once as a file picker and once as a folder picker. The folder picker lists
    // only the subfolder, so it waits for one row and finds no file row.
    for (bool ordnerwahl : {false, true}) {
        SCOPED_TRACE(ordnerwahl);
        QFileDialog* d = mdlFileOpenSave::Dialog_Erstellen(nullptr, ordnerwahl, QStringLiteral("Datei öffnen"), ordner,
                                                           QStringLiteral("Exceldateien (*.xls)"));
        // Only the non-native dialog has the "treeView" child that the test reads.
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d->locale().language(), QLocale::German);
        d->setViewMode(QFileDialog::Detail);
        d->show();
        auto* liste = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(liste, nullptr);
        QAbstractItemModel* m = liste->model();
        // The model fills its rows in the background, so the test waits until the subfolder, and
        // for files also Schueler.xls, are listed.
        ASSERT_TRUE(testenv::warten([&] { return m->rowCount(liste->rootIndex()) >= (ordnerwahl ? 1 : 2); }));
        QApplication::processEvents();
        int zeilen = 0;
        for (int r = 0; r < m->rowCount(liste->rootIndex()); ++r) {
            const QModelIndex name = m->index(r, 0, liste->rootIndex());
            const QString datum = m->index(r, 3, liste->rootIndex()).data().toString();
            if (name.data().toString() == QLatin1String("Schueler.xls")) {
                EXPECT_EQ(datum.toStdString(), "12.12.2023 14:05");
                // The size column shows the one byte written above.
                EXPECT_EQ(m->index(r, 1, liste->rootIndex()).data().toString().toStdString(), "1 Bytes");
                ++zeilen;
            }
            EXPECT_FALSE(datum.contains(QLatin1String("Dec"))) << datum.toStdString();
            // every text of the type and date columns shows whole
            for (int spalte : {2, 3}) {
                const QString text = m->index(r, spalte, liste->rootIndex()).data().toString();
                // The text's width in the view's font must fit the column's header section width.
                EXPECT_LE(liste->fontMetrics().horizontalAdvance(text), liste->header()->sectionSize(spalte))
                    << text.toStdString();
            }
        }
        EXPECT_EQ(zeilen, ordnerwahl ? 0 : 1);
        delete d;
    }
}

}  // namespace
