// The about window.
#include "platform/forms.h"
#include "shell/frmInfo.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTextEdit>

TEST(Info, LoadFillsNameAndVersionEachTime) {
    // Two rounds, with an unload and deferred deletion between them, check that each freshly
    // loaded form fills its caption, name and version again, not only the first.
    for (int mal = 0; mal < 2; ++mal) {
        frmInfo* f = plat::form<frmInfo>();
        EXPECT_EQ(f->caption(), QStringLiteral("INFO"));
        EXPECT_EQ(f->rtfKopfzeile[0]->toPlainText(), QStringLiteral("VELMORA"));
        EXPECT_EQ(f->rtfKopfzeile[1]->toPlainText(), QStringLiteral("Version: 1.5.4"));
        EXPECT_FALSE(f->rtfInfo->toPlainText().isEmpty());
        EXPECT_EQ(f->closeAction(), plat::FormBase::CloseAction::Unload);
        plat::unload<frmInfo>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
