// The main of every test program: a QApplication under the offscreen platform, then the tests.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    // The offscreen screen of 1366 x 768 unless another platform is asked for.
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty() || plattform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + VELMORA_TEST_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    return RUN_ALL_TESTS();
}
