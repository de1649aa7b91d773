// Where the exported workbook goes: the desktop's spreadsheet program as a fake desktop names it (its own
// XDG folders in the test root), the save dialog whenever that program cannot take the workbook, and
// German messages when the workbook cannot be written, the library's words in fehler.log.
#include "platform/desktopapps.h"
#include "support/berichtstest.h"
#include "support/xlsxblatt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace mdlAnzeigeWEB_Browser;

namespace {

const char* const kXdg[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",     "XDG_DATA_HOME",
                            "XDG_DATA_DIRS",   "XDG_CURRENT_DESKTOP", "TMPDIR"};

class ExcelOeffnen : public berichtstest::BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        for (const char* v : kXdg) m_alt.push_back({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
        const QString x = root.file(QStringLiteral("xdg"));
        for (const char* o : {"config", "etc", "data/applications", "sys/applications", "mein programm", "tmp"})
            QDir().mkpath(x + QLatin1Char('/') + QString::fromLatin1(o));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(x + QStringLiteral("/config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(x + QStringLiteral("/etc")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(x + QStringLiteral("/data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(x + QStringLiteral("/sys")));
        qunsetenv("XDG_CURRENT_DESKTOP");
        qputenv("TMPDIR", QFile::encodeName(x + QStringLiteral("/tmp")));
        // A spreadsheet program that notes the file it was given.
        m_programm = x + QStringLiteral("/mein programm/tabelle");
        testenv::writeBytes(m_programm, "#!/bin/sh\nprintf '%s' \"$1\" > \"" +
                                            QFile::encodeName(root.file(QStringLiteral("bekommen.txt"))) + "\"\n");
        QFile::setPermissions(m_programm,
                              QFile::permissions(m_programm) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        mdlExcel::gTabellenprogrammOeffnen = nullptr;  // the real opener
        mdlExcel::gSpeicherortWaehlen = [this](const QString& vorschlag) {
            vorschlaege << vorschlag;
            return antwort;
        };
        gListenNr = 61;
        gBericht = Berichtstabelle();
        gBericht.ListeSpalten = 2;
        gBericht.Spalte(1) = {QStringLiteral("NR"), QStringLiteral("NR"), 8, 3};
        gBericht.Spalte(2) = {QStringLiteral("BAUSTEIN"), QStringLiteral("BAUSTEIN"), 45, 1};
        gBericht.Dimensionieren(1, 2);
        gBericht.Typ(1) = QStringLiteral("1");
        gBericht.Zelle(1, 1) = QStringLiteral("1");
        gBericht.Zelle(1, 2) = QStringLiteral("Sport");
        gBericht.ListeZeile = 1;
    }
    void TearDown() override {
        for (const auto& [name, wert, gesetzt] : m_alt)
            if (gesetzt)
                qputenv(name, wert);
            else
                qunsetenv(name);
        BerichtTest::TearDown();
    }
    // The list mimeapps.list of the user's configuration.
    void mimeapps(const QByteArray& inhalt) {
        testenv::writeBytes(root.file(QStringLiteral("xdg/config/mimeapps.list")), inhalt);
    }
    // A desktop entry in the user's (or the system's) applications folder.
    void eintrag(const QString& id, const QByteArray& zeilen, bool system = false) {
        testenv::writeBytes(root.file(QStringLiteral("xdg/%1/applications/").arg(system ? "sys" : "data") + id),
                            "[Desktop Entry]\nType=Application\nName=Tabelle\n" + zeilen);
    }
    QString bekommen() {
        const QString datei = root.file(QStringLiteral("bekommen.txt"));
        QElapsedTimer uhr;
        uhr.start();
        while (!QFile::exists(datei) && uhr.elapsed() < 10000) QThread::msleep(20);
        QThread::msleep(50);
        return QString::fromUtf8(testenv::readBytes(datei));
    }
    QString log() const {
        return QString::fromUtf8(testenv::readBytes(root.programData() + QStringLiteral("/fehler.log")));
    }

    static constexpr const char* kTyp = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    QString m_programm;
    QStringList vorschlaege;
    QString antwort;
    std::vector<std::tuple<const char*, QByteArray, bool>> m_alt;
};

}  // namespace

TEST_F(ExcelOeffnen, TheDesktopsProgramGetsTheWorkbookAndNothingElseIsAsked) {
    mimeapps(QByteArray("[Default Applications]\n") + kTyp + "=tabelle.desktop;\n");
    eintrag(QStringLiteral("tabelle.desktop"), "Exec=\"" + QFile::encodeName(m_programm) + "\" %f\n");
    const QString pfad = mdlExcel::Excel_Export();
    ASSERT_FALSE(pfad.isEmpty());
    EXPECT_EQ(bekommen(), pfad);
    EXPECT_EQ(xlsxblatt::lesen(pfad).zelle(2, 2).text, QStringLiteral("Sport"));
    EXPECT_TRUE(vorschlaege.isEmpty());
    EXPECT_TRUE(boxen.shown().empty());
}

TEST_F(ExcelOeffnen, AProgramThatCannotStartLeadsToTheSaveDialog) {
    struct Fall {
        const char* wie;
        QByteArray liste;    // mimeapps.list
        QByteArray eintrag;  // the lines of tabelle.desktop; none when empty
        const char* imLog;   // what fehler.log says about it
    };
    const QByteArray standard = QByteArray("[Default Applications]\n") + kTyp + "=tabelle.desktop;\n";
    const QByteArray nichtAusfuehrbar = root.file(QStringLiteral("xdg/mein programm/text")).toUtf8();
    testenv::writeBytes(QString::fromUtf8(nichtAusfuehrbar), "#!/bin/sh\n");
    const Fall faelle[] = {
        {"entry gone", standard, "", "no desktop entry found"},
        {"program gone", standard, "Exec=/opt/weg/tabelle --calc %U\n", "/opt/weg/tabelle"},
        {"program not on PATH", standard, "Exec=velmora-keine-tabelle %f\n", "velmora-keine-tabelle"},
        {"not executable", standard, "Exec=\"" + nichtAusfuehrbar + "\" %f\n", "not executable"},
        {"TryExec gone", standard, "TryExec=/opt/weg/calc\nExec=/bin/true %f\n", "TryExec"},
        {"hidden", standard, "Hidden=true\nExec=/bin/true %f\n", "hidden"},
        {"broken quoting", standard, "Exec=\"/bin/true %f\n", "no usable Exec line"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        boxen.clear();
        vorschlaege.clear();
        QFile::remove(root.file(QStringLiteral("xdg/data/applications/tabelle.desktop")));
        mimeapps(f.liste);
        if (!f.eintrag.isEmpty()) eintrag(QStringLiteral("tabelle.desktop"), f.eintrag);
        antwort = root.file(QStringLiteral("Liste %1.xlsx").arg(QString::fromLatin1(f.wie)));
        EXPECT_EQ(mdlExcel::Excel_Export(), antwort);
        ASSERT_EQ(vorschlaege.size(), 1);
        EXPECT_EQ(xlsxblatt::lesen(antwort).zelle(2, 2).text, QStringLiteral("Sport"));
        EXPECT_TRUE(QDir(root.file(QStringLiteral("xdg/tmp"))).entryList(QDir::Files).isEmpty())
            << "the workbook was left in the temporary folder";
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("Das Tabellenprogramm konnte nicht gestartet werden. Die "
                                                        "Tabelle wurde gespeichert unter:\r\n") +
                                             QDir::toNativeSeparators(antwort));
        EXPECT_TRUE(log().contains(QString::fromLatin1(f.imLog))) << log().toStdString();
    }

    // Nothing named at all: the save dialog with the message of old.
    boxen.clear();
    mimeapps("[Default Applications]\n");
    antwort = root.file(QStringLiteral("ohne.xlsx"));
    EXPECT_EQ(mdlExcel::Excel_Export(), antwort);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith(QStringLiteral("Es wurde kein Programm gefunden")));
}

TEST_F(ExcelOeffnen, AStaleDefaultGivesWayToTheNextProgramNamedForWorkbooks) {
    // The default is gone; an added association in the user's list and an installed program of the system
    // (mimeinfo.cache) follow in that order.
    mimeapps(QByteArray("[Default Applications]\n") + kTyp + "=alt.desktop;\n[Added Associations]\n" + kTyp +
             "=tabelle.desktop;\n");
    eintrag(QStringLiteral("alt.desktop"), "Exec=/opt/weg/alt %f\n");
    eintrag(QStringLiteral("tabelle.desktop"), "Exec=\"" + QFile::encodeName(m_programm) + "\" %f\n", true);
    const QString pfad = mdlExcel::Excel_Export();
    EXPECT_EQ(bekommen(), pfad);
    EXPECT_TRUE(vorschlaege.isEmpty());

    QFile::remove(root.file(QStringLiteral("bekommen.txt")));
    mimeapps(QByteArray("[Default Applications]\n") + kTyp + "=alt.desktop;\n");
    testenv::writeBytes(root.file(QStringLiteral("xdg/sys/applications/mimeinfo.cache")),
                        QByteArray("[MIME Cache]\n") + kTyp + "=tabelle.desktop;\n");
    const QString zweiter = mdlExcel::Excel_Export();
    EXPECT_EQ(bekommen(), zweiter);
}

TEST_F(ExcelOeffnen, TheExecLineOfADesktopEntry) {
    const QString f = QStringLiteral("/tmp/a b.xlsx");
    struct Fall {
        const char* exec;
        QStringList worte;
    };
    const Fall faelle[] = {
        {"calc %f", {"calc", f}},
        {"\"/opt/mein calc/bin\" --calc %U", {"/opt/mein calc/bin", "--calc", "file:///tmp/a b.xlsx"}},
        {"calc --name=%c %i %k 100%%", {"calc", "--name=", "100%", f}},
        {"calc", {"calc", f}},
        {"\"a \\\"b\\\"\" %F", {"a \"b\"", f}},
        {"\"calc %f", {}},
        {"", {}},
    };
    for (const Fall& c : faelle) EXPECT_EQ(plat::desktopExecArguments(QString::fromUtf8(c.exec), f), c.worte) << c.exec;
}

TEST_F(ExcelOeffnen, AWorkbookThatCannotBeWrittenIsReportedInGerman) {
    // The temporary folder is a file: nothing can be written there.
    testenv::writeBytes(root.file(QStringLiteral("keinordner")), "x");
    qputenv("TMPDIR", QFile::encodeName(root.file(QStringLiteral("keinordner"))));
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    // And a chosen place inside a file.
    qputenv("TMPDIR", QFile::encodeName(root.file(QStringLiteral("xdg/tmp"))));
    mimeapps("[Default Applications]\n");
    antwort = root.file(QStringLiteral("keinordner/Liste.xlsx"));
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    ASSERT_EQ(boxen.shown().size(), 2u);
    for (const auto& box : boxen.shown()) {
        EXPECT_TRUE(
            box.text.startsWith(QStringLiteral("Der Export nach Excel ist fehlgeschlagen.\n\nDie "
                                               "Arbeitsmappe konnte im Ordner ")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(root.file(QStringLiteral("keinordner")))));
        for (const char* englisch : {"Error", "error", "xlsx file", "permission"})
            EXPECT_FALSE(box.text.contains(QString::fromLatin1(englisch))) << box.text.toStdString();
    }
    EXPECT_TRUE(log().contains(QStringLiteral("Error creating output xlsx file"))) << log().toStdString();
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("keinordner/Liste.xlsx.tmp"))));
}
