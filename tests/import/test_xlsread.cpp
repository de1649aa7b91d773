// The .xls reading layer on real workbooks written by xlwt.
#include "import/xls_arbeitsmappe.h"
#include "platform/xlsread.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>

using xlstest::Zelle;

TEST(XlsLesen, ErstesBlattMitSeinenZellenArten) {
    testenv::TempRoot root;
    const QString pfad = root.file(QStringLiteral("Schüler Liste.xls"));
    ASSERT_TRUE(xlstest::schreibenBlaetter(pfad, {{QStringLiteral("Klasse 10a"),
                                                   {{QString("Name"), QString("Geb"), QString("Betrag"), QString()},
                                                    {QString("  Müller "), QDate(2015, 3, 4), 12.5, 7.0},
                                                    {},
                                                    {QString("Groß"), Zelle{}, Zelle{}, 1234567.0}}},
                                                  {QStringLiteral("Zweites"), {{QString("nicht gelesen")}}}}));

    const plat::XlsSheet s = plat::readFirstXlsSheet(pfad);
    EXPECT_EQ(s.name, QStringLiteral("Klasse 10a"));
    EXPECT_EQ(s.sheetCount, 2);
    EXPECT_EQ(s.columnCount, 4);
    ASSERT_EQ(s.rows.size(), 4u);
    for (const plat::XlsRow& r : s.rows) {
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.cells.size(), 4u);
    }
    EXPECT_EQ(s.rows[1].cells[0].toString(), QStringLiteral("  Müller "));
    EXPECT_EQ(s.rows[1].cells[1].toDate(), QDate(2015, 3, 4));
    EXPECT_DOUBLE_EQ(s.rows[1].cells[2].toDouble(), 12.5);
    EXPECT_FALSE(s.rows[2].cells[0].isValid());  // the empty row in the middle stays a row
    EXPECT_FALSE(s.rows[3].cells[1].isValid());
    EXPECT_EQ(plat::xlsCellText(s.rows[3].cells[0]), QStringLiteral("Groß"));
    EXPECT_EQ(plat::xlsCellText(s.rows[3].cells[3]), QStringLiteral("1234567"));
}

TEST(XlsLesen, ZellTextInDeutscherForm) {
    struct Fall {
        QVariant zelle;
        const char* text;
    };
    const Fall faelle[] = {
        {QVariant(), ""},
        {QVariant::fromValue<qlonglong>(7), "7"},
        {QVariant(12.5), "12,5"},
        {QVariant(0.1 + 0.2), "0,3"},
        {QVariant(1234567.0), "1234567"},
        {QVariant(QDate(2015, 3, 4)), "04.03.2015"},
        {QVariant(QDateTime(QDate(2015, 3, 4), QTime(10, 30))), "04.03.2015 10:30:00"},
        {QVariant(QDateTime(QDate(2015, 3, 4), QTime(0, 0))), "04.03.2015"},
        {QVariant(QTime(7, 45)), "07:45:00"},
        {QVariant(QStringLiteral(" Jörg ")), " Jörg "},
    };
    for (const Fall& f : faelle) EXPECT_EQ(plat::xlsCellText(f.zelle), QString::fromUtf8(f.text)) << f.text;
}

TEST(XlsLesen, UnlesbareDateienGebenEineDeutscheMeldung) {
    testenv::TempRoot root;
    const QString kaputt = root.file(QStringLiteral("kaputt.xls"));
    testenv::writeBytes(kaputt, QByteArray("Dies ist keine Arbeitsmappe.").repeated(100));
    // An .xlsx workbook is a zip archive.
    const QString neu = root.file(QStringLiteral("neu.xlsx"));
    testenv::writeBytes(neu, QByteArray("PK\x03\x04", 4) + QByteArray(2000, '\0'));
    // A real workbook cut in half.
    const QString halb = root.file(QStringLiteral("halb.xls"));
    ASSERT_TRUE(xlstest::schreiben(halb, {{QString("Name")}, {QString("Maier")}}));
    const QByteArray ganz = testenv::readBytes(halb);
    testenv::writeBytes(halb, ganz.left(ganz.size() / 2));

    struct Fall {
        QString pfad;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {kaputt, "Die Datei 'kaputt.xls' kann nicht gelesen werden."},
        {neu, "Die Datei 'neu.xlsx' kann nicht gelesen werden."},
        {halb, "'halb.xls'"},
        {root.file(QStringLiteral("fehlt.xls")), "Die Excel-Datei 'fehlt.xls' wurde nicht gefunden."},
    };
    for (const Fall& f : faelle) {
        try {
            plat::readFirstXlsSheet(f.pfad);
            ADD_FAILURE() << "read: " << f.pfad.toStdString();
        } catch (const plat::XlsError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.erwartet))) << e.text().toStdString();
        }
    }
}
