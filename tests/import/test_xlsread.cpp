// The .xls reading layer on real workbooks written by xlwt, and the watch over its reading process.
#include "import/xls_arbeitsmappe.h"
#include "platform/xlsread.h"
#include "support/testenv.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTime>
#include <random>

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
    // Only rows that hold a cell come, each with its number; a row ends at its last cell.
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].index, 0);
    EXPECT_EQ(s.rows[1].index, 1);
    EXPECT_EQ(s.rows[2].index, 3);
    for (const plat::XlsRow& r : s.rows) EXPECT_TRUE(r.read);
    EXPECT_EQ(s.rows[0].cells.size(), 3u);  // the empty fourth title is no cell
    EXPECT_EQ(s.rows[1].cell(0).toString(), QStringLiteral("  Müller "));
    EXPECT_EQ(s.rows[1].cell(1).toDate(), QDate(2015, 3, 4));
    EXPECT_DOUBLE_EQ(s.rows[1].cell(2).toDouble(), 12.5);
    EXPECT_FALSE(s.rows[2].cell(1).isValid());
    EXPECT_FALSE(s.rows[2].cell(200).isValid());
    EXPECT_EQ(plat::xlsCellText(s.rows[2].cell(0)), QStringLiteral("Groß"));
    EXPECT_EQ(plat::xlsCellText(s.rows[2].cell(3)), QStringLiteral("1234567"));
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

// A date cell gives the date it shows: under a number format without an hour or a second (outside quoted text and
// brackets) the day its number falls on whatever time of day it carries, to the last fraction of a second, under one
// that shows a time its date and time (rounded to the second); in both date systems. A blank cell that holds only a
// format is no cell.
TEST(XlsLesen, EinDatumIstWasDieZelleZeigt) {
    struct Fall {
        QDateTime wert;
        const char* format;
        const char* text;
    };
    const QDate tag(2019, 10, 10);
    const QDate maerz(2015, 3, 3);
    const Fall faelle[] = {
        {QDateTime(tag, QTime(8, 0)), "DD.MM.YYYY", "10.10.2019"},
        {QDateTime(tag, QTime(0, 0, 1)), "DD.MM.YYYY", "10.10.2019"},
        {QDateTime(tag, QTime(23, 59, 58)), "[$-407]DD.MM.YYYY;@", "10.10.2019"},
        {QDateTime(tag, QTime(8, 0)), "DD.MM.YYYY \"h\" \\s", "10.10.2019"},
        {QDateTime(tag, QTime(8, 0)), "D. MMMM YYYY", "10.10.2019"},
        {QDateTime(maerz, QTime(23, 59, 59, 999)), "DD.MM.YYYY", "03.03.2015"},
        {QDateTime(maerz, QTime(23, 59, 59, 750)), "[$-407]DD.MM.YYYY;@", "03.03.2015"},
        {QDateTime(tag, QTime(8, 0)), "DD.MM.YYYY hh:mm", "10.10.2019 08:00:00"},
        {QDateTime(tag, QTime(8, 0, 5)), "DD.MM.YY h:mm:ss", "10.10.2019 08:00:05"},
        {QDateTime(tag, QTime(8, 0)), "[h]:mm", "10.10.2019 08:00:00"},
        {QDateTime(tag, QTime(0, 0)), "DD.MM.YYYY hh:mm", "10.10.2019"},
        {QDateTime(maerz, QTime(23, 59, 59, 999)), "DD.MM.YYYY hh:mm:ss", "04.03.2015"},
    };
    xlstest::Zeile zeile;
    for (const Fall& f : faelle) zeile.push_back(xlstest::Formatiert{f.wert, QString::fromUtf8(f.format)});
    testenv::TempRoot root;
    for (const bool datum1904 : {false, true}) {
        SCOPED_TRACE(datum1904 ? "1904" : "1900");
        const QString pfad = root.file(datum1904 ? QStringLiteral("daten1904.xls") : QStringLiteral("daten.xls"));
        ASSERT_TRUE(xlstest::schreiben(
            pfad,
            {zeile, {xlstest::Formatiert{}, Zelle{}, xlstest::Formatiert{}}, {QString("x"), xlstest::Formatiert{}}},
            datum1904));
        const plat::XlsSheet s = plat::readFirstXlsSheet(pfad);
        ASSERT_EQ(s.rows.size(), 2u);
        for (size_t i = 0; i < std::size(faelle); ++i)
            EXPECT_EQ(plat::xlsCellText(s.rows[0].cell(static_cast<int>(i))).toStdString(), faelle[i].text)
                << faelle[i].wert.toString(Qt::ISODateWithMs).toStdString() << " " << faelle[i].format;
        EXPECT_EQ(s.rows[1].index, 2);
        EXPECT_EQ(s.rows[1].cells.size(), 1u);
    }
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

TEST(XlsLesen, FormelnWahrheitswerteUndLangeTexteMitIhremWert) {
    testenv::TempRoot root;
    const QString pfad = root.file(QStringLiteral("formeln.xls"));
    const QString lang = QStringLiteral("Ä") + QString(19999, QLatin1Char('x'));
    using xlstest::Formel;
    ASSERT_TRUE(xlstest::schreiben(
        pfad, {{QString("Zahl"), QString("Text"), QString("Ja"), QString("Fehler"), QString("Ohne"), QString("Bool"),
                QString("Lang"), Formel{QStringLiteral("1=1"), true}},
               {Formel{QStringLiteral("1+2"), 3.0}, Formel{QStringLiteral("\"Mai\"&\"er\""), QStringLiteral("Maier")},
                Formel{QStringLiteral("1=2"), false}, Formel{QStringLiteral("1/0"), QJsonObject{{"fehler", 7}}},
                Formel{QStringLiteral("A1"), QJsonValue::Null}, false, lang, true}}));

    const plat::XlsSheet s = plat::readFirstXlsSheet(pfad);
    ASSERT_EQ(s.rows.size(), 2u);
    ASSERT_EQ(s.columnCount, 8);
    const std::vector<QVariant>& z = s.rows[1].cells;
    ASSERT_EQ(z.size(), 8u);
    EXPECT_DOUBLE_EQ(z[0].toDouble(), 3.0);
    EXPECT_EQ(z[1].toString(), QStringLiteral("Maier"));
    EXPECT_EQ(plat::xlsCellText(z[2]), QStringLiteral("Falsch"));
    EXPECT_FALSE(z[3].isValid());
    // A stored empty text is the formula's value, as ="" gives it.
    EXPECT_EQ(z[4].typeId(), QMetaType::QString);
    EXPECT_EQ(z[4].toString(), QString());
    EXPECT_EQ(plat::xlsCellText(z[5]), QStringLiteral("Falsch"));
    EXPECT_EQ(z[6].toString(), lang);  // longer than one record of the file: read whole
    EXPECT_EQ(plat::xlsCellText(z[7]), QStringLiteral("Wahr"));
    EXPECT_EQ(s.rows[1].withoutValue, (std::vector<int>{3}));
    EXPECT_TRUE(s.rows[0].withoutValue.empty());
    EXPECT_EQ(plat::xlsCellText(s.rows[0].cells[7]), QStringLiteral("Wahr"));

    EXPECT_EQ(plat::xlsCellName(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(plat::xlsCellName(9, 25), QStringLiteral("Z10"));
    EXPECT_EQ(plat::xlsCellName(1, 26), QStringLiteral("AA2"));
    EXPECT_EQ(plat::xlsCellName(0, 255), QStringLiteral("IV1"));
}

// A real workbook damaged in the ways files get damaged: each is refused with the German message, and
// the program (this test) goes on.
TEST(XlsLesen, BeschaedigteMappenWerdenAbgelehnt) {
    testenv::TempRoot root;
    const QString heil = root.file(QStringLiteral("heil.xls"));
    ASSERT_TRUE(xlstest::schreiben(heil, {{QString("Name"), QString("Vorname"), QString("Klasse")},
                                          {QString("Maier"), QString("Anna"), QString("2b")},
                                          {QString("Huber"), QString("Ben"), QString("3a")}}));
    const QByteArray ganz = testenv::readBytes(heil);
    ASSERT_GT(ganz.size(), 0x300);

    struct Fall {
        const char* was;
        QByteArray inhalt;
    };
    std::vector<Fall> faelle;
    // 15 bytes inverted: the file signature, the sector sizes, the table of sector chains and its
    // extension, the first sector of the chain table, the start of the workbook's record stream.
    for (int ab : {0x00, 0x1E, 0x2C, 0x3C, 0x4C, 0x200, 0x204, 0x210}) {
        QByteArray b = ganz;
        for (int i = ab; i < ab + 15; ++i) b[i] = static_cast<char>(~b[i]);
        faelle.push_back({"umgekehrt", b});
    }
    for (qsizetype n : {qsizetype(7), qsizetype(512), qsizetype(700), ganz.size() - 1000})
        faelle.push_back({"abgeschnitten", ganz.left(n)});
    faelle.push_back({"leer", QByteArray()});
    faelle.push_back({"Text", QByteArray("Name;Vorname\r\nMaier;Anna\r\n")});
    faelle.push_back({"xlsx", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(3000, 'x')});

    // And 15 bytes changed at random places, as a damaged copy has them.
    std::mt19937 zufall(4711);
    for (int n = 0; n < 20; ++n) {
        QByteArray b = ganz;
        for (int i = 0; i < 15; ++i)
            b[static_cast<qsizetype>(zufall() % static_cast<unsigned>(b.size()))] = static_cast<char>(zufall());
        faelle.push_back({"zufällig", b});
    }

    const QString pfad = root.file(QStringLiteral("schüler.xls"));
    for (size_t k = 0; k < faelle.size(); ++k) {
        testenv::writeBytes(pfad, faelle[k].inhalt);
        try {
            const plat::XlsSheet s = plat::readFirstXlsSheet(pfad);
            // Bytes changed where the reader does not look may leave the sheet readable.
            const std::string was = faelle[k].was;
            EXPECT_TRUE(was == "umgekehrt" || was == "zufällig") << k << " " << was;
            EXPECT_LE(s.rows.size(), 3u) << k;
        } catch (const plat::XlsError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Die Datei 'schüler.xls' kann nicht gelesen werden.")))
                << k << " " << faelle[k].was << ": " << e.text().toStdString();
        }
    }
}

// The reading process is watched: whatever it does, the caller gets an XlsError with a German text.
TEST(XlsLesen, DasLeseprogrammWirdUeberwacht) {
    testenv::TempRoot root;
    const QString mappe = root.file(QStringLiteral("mappe.xls"));
    testenv::writeBytes(mappe, "egal");
    struct Fall {
        const char* was;
        const char* skript;
        const char* meldung;
        int fristMs = testenv::kSchranke;  // the reader's limit: short only where it is what is shown
    };
    const Fall faelle[] = {
        {"stürzt ab", "kill -SEGV $$", "kann nicht gelesen werden. Sie ist beschädigt"},
        {"hängt", "exec sleep 30", "nach 2 Sekunden abgebrochen", 2000},
        {"flutet", "exec yes Zeile", "mehr Daten, als eine Schülerliste haben kann"},
        {"Unsinn", "echo '{\"blatt\": 1}'", "kann nicht gelesen werden. Sie ist beschädigt"},
        {"Zeile ohne Nummer", "echo '{\"blatt\":\"T\",\"blaetter\":1,\"spalten\":2,\"zeilen\":[[\"a\"]]}'",
         "kann nicht gelesen werden. Sie ist beschädigt"},
        {"falsches Datum", "echo '{\"blatt\":\"T\",\"blaetter\":1,\"spalten\":1,\"zeilen\":[[0,[[0,{\"d\":\"x\"}]]]]}'",
         "kann nicht gelesen werden. Sie ist beschädigt"},
        {"Zeilen rückwärts",
         "echo '{\"blatt\":\"T\",\"blaetter\":1,\"spalten\":1,\"zeilen\":[[5,[[0,\"a\"]]],[2,[[0,\"b\"]]]]}'",
         "kann nicht gelesen werden. Sie ist beschädigt"},
        {"Spalte außerhalb",
         "echo '{\"blatt\":\"T\",\"blaetter\":1,\"spalten\":2,\"zeilen\":[[0,[[0,\"a\"],[7,\"b\"]]]]}'",
         "kann nicht gelesen werden. Sie ist beschädigt"},
        {"Zeile jenseits des Blatts",
         "echo '{\"blatt\":\"T\",\"blaetter\":1,\"spalten\":1,\"zeilen\":[[70000,[[0,\"a\"]]]]}'",
         "kann nicht gelesen werden. Sie ist beschädigt"},
        {"Kennwort", "echo '{\"fehler\": \"kennwort\"}'; exit 2", "ist mit einem Kennwort geschützt"},
        {"keine Tabelle", "echo '{\"fehler\": \"keine_tabelle\"}'; exit 2", "enthält keine Tabelle"},
        {"ohne Lesemodul", "exit 3", "(velmora-xls-lesen) fehlt das Python-Modul xlrd (Debian-Paket python3-xlrd)"},
    };
    for (const Fall& f : faelle) {
        const QString programm = root.file(QStringLiteral("leser.sh"));
        testenv::writeBytes(programm, QByteArray("#!/bin/sh\n") + f.skript + "\n");
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        plat::XlsReader leser{programm, f.fristMs, 1024 * 1024};
        try {
            plat::readFirstXlsSheet(mappe, leser);
            ADD_FAILURE() << f.was;
        } catch (const plat::XlsError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.meldung))) << f.was << ": " << e.text().toStdString();
        }
    }
    try {
        plat::readFirstXlsSheet(mappe, plat::XlsReader{root.file(QStringLiteral("fehlt")), 1000, 1024});
        ADD_FAILURE() << "no reader";
    } catch (const plat::XlsError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("(velmora-xls-lesen) fehlt neben dem Programm")));
    }
    // The program's own reader lies beside the executable.
    EXPECT_TRUE(QFileInfo(plat::xlsReader().program).isExecutable()) << plat::xlsReader().program.toStdString();
}

// One stray cell in the sheet's last cell adds one row of one cell: the reading does not grow with
// the extent of the sheet.
TEST(XlsLesen, EineVerirrteZelleGanzUntenRechtsIstNurEineZeile) {
    testenv::TempRoot root;
    const QString pfad = root.file(QStringLiteral("streu.xls"));
    std::vector<xlstest::Zeile> zeilen = {{QString("Name"), QString("Vorname"), QString("Klasse")},
                                          {QString("Maier"), QString("Anna"), QString("2b")},
                                          {QString("Huber"), QString("Ben"), QString("3a")},
                                          {QString("Roth"), QString("Cem"), QString("1c")}};
    zeilen.resize(65536);
    zeilen.back().resize(256);
    zeilen.back().back() = QString("x");
    ASSERT_TRUE(xlstest::schreiben(pfad, zeilen));

    const plat::XlsSheet s = plat::readFirstXlsSheet(pfad);
    EXPECT_EQ(s.columnCount, 256);
    ASSERT_EQ(s.rows.size(), 5u);
    EXPECT_EQ(s.rows[3].cells.size(), 3u);
    EXPECT_EQ(s.rows[4].index, 65535);
    EXPECT_EQ(s.rows[4].cell(255).toString(), QStringLiteral("x"));
    EXPECT_FALSE(s.rows[4].cell(0).isValid());
}

// A formula whose text result holds characters beyond the basic plane (two UTF-16 units each), also
// in a text that goes on in further records of the file, is read with its value.
TEST(XlsLesen, FormelergebnisseMitEmojiWerdenGelesen) {
    testenv::TempRoot root;
    const QString pfad = root.file(QStringLiteral("emoji.xls"));
    using xlstest::Formel;
    const QString kurz = QStringLiteral("Anna 😀");
    // 9 + 2 * 6000 units: longer than one record, and an odd start cuts a pair between two records.
    const QString lang = QStringLiteral("Schüler: ") + QString(QStringLiteral("😀🎉")).repeated(3000);
    ASSERT_TRUE(xlstest::schreiben(
        pfad, {{QString("Name"), QString("Lang"), QString("Zahl")},
               {Formel{QStringLiteral("\"Anna\""), kurz}, Formel{QStringLiteral("\"x\""), lang}, 3.0}}));
    const plat::XlsSheet s = plat::readFirstXlsSheet(pfad);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[1].cell(0).toString(), kurz);
    EXPECT_EQ(s.rows[1].cell(1).toString(), lang);
    EXPECT_DOUBLE_EQ(s.rows[1].cell(2).toDouble(), 3.0);
    EXPECT_TRUE(s.rows[1].withoutValue.empty());
}

// What keeps a file from being read is named as it is: a folder, a file that may not be read, a
// reader without its module. The reader's own words go into the detail for the log.
TEST(XlsLesen, DieMeldungNenntDenWahrenGrund) {
    testenv::TempRoot root;
    const QString mappe = root.file(QStringLiteral("mappe.xls"));
    ASSERT_TRUE(xlstest::schreiben(mappe, {{QString("Name")}, {QString("Maier")}}));
    const QString helfer = plat::xlsReader().program;
    const auto leser = [&](const QString& name, const QByteArray& zeile) {
        const QString programm = root.file(name);
        testenv::writeBytes(programm, "#!/bin/sh\n" + zeile + "\n");
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return plat::XlsReader{programm, testenv::kSchranke, 1024 * 1024};
    };
    // Without the site folders Python finds no xlrd, as on a computer without python3-xlrd.
    const plat::XlsReader ohneXlrd =
        leser(QStringLiteral("ohne_xlrd.sh"), "exec /usr/bin/python3 -I -S '" + helfer.toUtf8() + "' \"$@\"");
    // A file this user may not read: as root the helper runs as nobody, for whom the file is closed.
    QFile::setPermissions(mappe, QFile::WriteOwner);
    const plat::XlsReader gesperrt =
        ::geteuid() == 0
            ? leser(QStringLiteral("als_nobody.sh"),
                    "exec setpriv --reuid=65534 --regid=65534 --clear-groups '" + helfer.toUtf8() + "' \"$@\"")
            : plat::xlsReader();
    const QString ordner = root.file(QStringLiteral("x.xls"));
    ASSERT_TRUE(QDir().mkpath(ordner));

    struct Fall {
        const char* was;
        QString pfad;
        plat::XlsReader leser;
        const char* meldung;
        const char* detail;
    };
    const Fall faelle[] = {
        {"ohne xlrd", mappe, ohneXlrd,
         "Die Datei 'mappe.xls' kann nicht gelesen werden: Dem Programm zum Lesen von Excel-Dateien "
         "(velmora-xls-lesen) fehlt das Python-Modul xlrd (Debian-Paket python3-xlrd). Bitte lassen Sie es "
         "installieren.",
         "Das Python-Modul xlrd fehlt (Debian: python3-xlrd)."},
        {"ohne Leserecht", mappe, gesperrt,
         "Die Excel-Datei 'mappe.xls' kann nicht gelesen werden: Sie haben keine Berechtigung, diese Datei "
         "zu lesen.",
         "Permission denied"},
        {"Ordner", ordner, plat::xlsReader(), "'x.xls' ist ein Ordner und keine Excel-Datei.", ""},
    };
    for (const Fall& f : faelle) {
        try {
            plat::readFirstXlsSheet(f.pfad, f.leser);
            ADD_FAILURE() << f.was;
        } catch (const plat::XlsError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(f.meldung)) << f.was;
            EXPECT_TRUE(e.detail().contains(QString::fromUtf8(f.detail)))
                << f.was << ": " << e.detail().toStdString() << " / " << e.text().toStdString();
            EXPECT_FALSE(e.cancelled()) << f.was;
        }
    }
    QFile::setPermissions(mappe, QFile::ReadOwner | QFile::WriteOwner);
}

// The progress function is asked while the helper runs; false ends the helper at once.
TEST(XlsLesen, DasLesenLaesstSichAbbrechen) {
    testenv::TempRoot root;
    const QString mappe = root.file(QStringLiteral("mappe.xls"));
    testenv::writeBytes(mappe, "egal");
    const QString programm = root.file(QStringLiteral("leser.sh"));
    testenv::writeBytes(programm, "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int gefragt = 0;
    try {
        plat::readFirstXlsSheet(mappe, plat::XlsReader{programm, 20000, 1024}, [&gefragt] { return ++gefragt < 5; });
        ADD_FAILURE() << "not cancelled";
    } catch (const plat::XlsError& e) {
        EXPECT_TRUE(e.cancelled());
        EXPECT_EQ(e.text(), QStringLiteral("Das Lesen der Datei 'mappe.xls' wurde abgebrochen."));
    }
    EXPECT_EQ(gefragt, 5);
}
