// Numbers under the desktop's locale: the German value texts and the workbook's numbers are the same whatever
// locale the C library runs under (a German desktop's printf writes "12,5", its strtod stops at "12.5").
#include "platform/valuetext.h"
#include "platform/xlsx.h"
#include "support/testenv.h"
#include "support/xlsxblatt.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <clocale>
#include <limits>
#include <string>

namespace {

// The locales of the desktops the program meets; the test command makes those the machine lacks.
const char* const kGebietsschemata[] = {"de_DE.UTF-8", "de_AT.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "C.UTF-8"};

// Switches the whole C library to a locale while it lives, and back afterwards.
class Gebietsschema {
public:
    explicit Gebietsschema(const char* name) : m_vorher(std::setlocale(LC_ALL, nullptr)) {
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~Gebietsschema() { std::setlocale(LC_ALL, m_vorher.c_str()); }
    bool ok() const { return m_ok; }

private:
    std::string m_vorher;
    bool m_ok = false;
};

QString q(const char* s) { return QString::fromUtf8(s); }

// A member of the workbook's zip as text.
QString zipTeil(const QString& pfad, const QString& teil) {
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1])"
                                                  ".read(sys.argv[2]).decode())"),
             pfad, teil});
    p.waitForFinished(testenv::kSchranke);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(Gebietsschema, GermanNumbersReadAndWriteAlikeUnderEveryDesktopLocale) {
    for (const char* name : kGebietsschemata) {
        SCOPED_TRACE(name);
        const Gebietsschema g(name);
        ASSERT_TRUE(g.ok()) << "The locale " << name << " is missing; scripts/test.sh makes it.";
        // Under a German locale printf and strtod would give the decimal comma here.
        ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), name);

        EXPECT_EQ(plat::parseGermanNumber(q("12,50")), 12.5);
        EXPECT_EQ(plat::parseGermanNumber(q("4.795,75")), 4795.75);
        EXPECT_EQ(plat::parseGermanNumber(q("-0,0001")), -0.0001);
        EXPECT_EQ(plat::parseGermanNumber(q("1,5E3")), 1500.0);
        EXPECT_EQ(plat::parseGermanWhole(q("2,7")), 3);
        EXPECT_EQ(plat::parseGermanWhole(q("12,5")), 12);
        EXPECT_EQ(plat::parseGermanWhole(q("1E400")), std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(plat::parseGermanWhole(q("-1E400")), std::numeric_limits<std::int64_t>::min());
        EXPECT_EQ(plat::parseGermanNumber(q("1E-400")), 0.0);
        EXPECT_FALSE(plat::parseGermanNumber(q("1E400")).has_value());
        EXPECT_DOUBLE_EQ(plat::Val(q("12.5")), 12.5);
        EXPECT_DOUBLE_EQ(plat::Val(q("-2.5e-1")), -0.25);
        EXPECT_DOUBLE_EQ(plat::roundHalfEven(2.675, 2), 2.68);
        EXPECT_DOUBLE_EQ(plat::roundHalfEven(30.755, 2), 30.76);
        EXPECT_EQ(plat::formatFixed(30.75, 2), q("30,75"));
        EXPECT_EQ(plat::formatStandard(4795.75), q("4.795,75"));
        EXPECT_EQ(plat::numberText(12.5), q("12,5"));
        EXPECT_EQ(plat::numberText(1.5e-7), q("1,5E-07"));
    }
}

TEST(Gebietsschema, TheWorkbookHoldsItsNumbersInTheFilesOwnFormUnderEveryDesktopLocale) {
    const testenv::TempRoot root;
    for (const char* name : kGebietsschemata) {
        SCOPED_TRACE(name);
        const Gebietsschema g(name);
        ASSERT_TRUE(g.ok()) << "The locale " << name << " is missing; scripts/test.sh makes it.";
        plat::XlsxSheet blatt;
        const auto zelle = [&](int zeile, const char* text, plat::XlsxCell::Kind art, double zahl) {
            plat::XlsxCell c;
            c.row = zeile;
            c.text = q(text);
            c.kind = art;
            c.number = zahl;
            blatt.cells.push_back(c);
        };
        zelle(1, "Beitrag", plat::XlsxCell::Kind::Text, 0);
        zelle(2, "12,50", plat::XlsxCell::Kind::Amount, 12.5);
        zelle(3, "4.795,75", plat::XlsxCell::Kind::Amount, 4795.75);
        blatt.autofitColumns = 1;
        blatt.topMarginInch = 1.25;
        blatt.headerMarginInch = 0.5;
        blatt.header = q("&CListe");
        const QString pfad = root.file(QStringLiteral("zahlen.xlsx"));
        QString fehler;
        ASSERT_TRUE(plat::writeXlsx(pfad, blatt, &fehler)) << fehler.toStdString();

        const QString xml = zipTeil(pfad, QStringLiteral("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(xml.contains(QStringLiteral("<v>12.5</v>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<v>4795.75</v>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("top=\"1.25\""))) << xml.toStdString();
        // No number of the sheet (values, widths, margins) with a decimal comma.
        EXPECT_FALSE(xml.contains(QRegularExpression(QStringLiteral("=\"[0-9]+,[0-9]+\"|<v>[0-9]+,[0-9]+</v>"))))
            << xml.toStdString();

        const xlsxblatt::Blatt gelesen = xlsxblatt::lesen(pfad);
        EXPECT_TRUE(gelesen.zelle(2, 1).zahl);
        EXPECT_DOUBLE_EQ(gelesen.zelle(2, 1).wert, 12.5);
        EXPECT_DOUBLE_EQ(gelesen.zelle(3, 1).wert, 4795.75);
    }
}
