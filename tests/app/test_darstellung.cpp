// The look every window shares: German numbers in Qt's own dialogs, readable text on switched-off controls.
#include "app/app.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QLocale>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// Contrast ratio of two colours (1 to 21) by their relative luminance.
double kontrast(const QColor& a, const QColor& b) {
    auto leuchtdichte = [](const QColor& c) {
        auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Darstellung, GermanNumbersAndReadableSwitchedOffControls) {
    const QLocale vorherLocale;
    const QPalette vorherPalette = QApplication::palette();
    velmora::Darstellung_Festlegen(*qApp);

    // the print dialog's margins and every other number Qt formats itself
    EXPECT_EQ(QLocale().toString(3.53, 'f', 2), QStringLiteral("3,53"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));

    const QPalette p = QApplication::palette();
    struct Fall {
        QPalette::ColorRole text, grund;
    };
    for (const Fall f : {Fall{QPalette::Text, QPalette::Base}, Fall{QPalette::Text, QPalette::Window},
                         Fall{QPalette::WindowText, QPalette::Window}, Fall{QPalette::ButtonText, QPalette::Button}}) {
        const QColor text = p.color(QPalette::Disabled, f.text);
        // on the disabled background, and on white and the usual grey a window may give a box
        for (const QColor& grund : {p.color(QPalette::Disabled, f.grund), QColor(Qt::white), QColor(0xEF, 0xEF, 0xEF)})
            EXPECT_GE(kontrast(text, grund), 4.5) << f.text << " on " << grund.name().toStdString();
        // still told apart from an enabled control
        EXPECT_NE(text, p.color(QPalette::Active, f.text));
    }

    QLocale::setDefault(vorherLocale);
    QApplication::setPalette(vorherPalette);
}

}  // namespace
