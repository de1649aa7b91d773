// Where the exported workbook goes: the desktop's spreadsheet program as a fake desktop names it (its own
// XDG folders in the test root), the save dialog whenever the temporary folder or that program cannot take
// the workbook, never the working directory, and German messages when the workbook cannot be written, the
// library's words in fehler.log. The save dialog is the program's own German file dialog.
#include "platform/desktopapps.h"
#include "support/berichtstest.h"
#include "support/xlsxblatt.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>

using namespace mdlAnzeigeWEB_Browser;

namespace {

const char* const kXdg[] = {"XDG_CONFIG_HOME",     "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                            "XDG_CURRENT_DESKTOP", "TMPDIR",          "HOME"};

// This thread's right to pass over file permissions (root has it), set aside or taken back.
bool dateirechte(bool an) {
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct daten[2]{};
    if (::syscall(SYS_capget, &kopf, daten) != 0) return false;
    const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
    if (!(daten[CAP_DAC_OVERRIDE / 32].permitted & bit)) return !an;
    if (an)
        daten[CAP_DAC_OVERRIDE / 32].effective |= bit;
    else
        daten[CAP_DAC_OVERRIDE / 32].effective &= ~bit;
    return ::syscall(SYS_capset, &kopf, daten) == 0;
}

// While it lives, nothing can be written into the folder, not even by root: its write bits are off and
// this thread's right to pass over them is set aside.
class Schreibschutz {
public:
    explicit Schreibschutz(const QString& ordner) : m_ordner(ordner) {
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        EXPECT_TRUE(dateirechte(false));
        QFile probe(ordner + QStringLiteral("/probe"));
        EXPECT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder can still be written";
    }
    ~Schreibschutz() {
        dateirechte(true);
        QFile::setPermissions(m_ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString m_ordner;
};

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
        // A spreadsheet program that notes the file it was given; the note appears whole (written aside, then
        // renamed), so that its being there says the program has written it.
        m_programm = x + QStringLiteral("/mein programm/tabelle");
        const QByteArray notiz = QFile::encodeName(root.file(QStringLiteral("bekommen.txt")));
        testenv::writeBytes(m_programm, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + notiz + ".neu\" && mv \"" + notiz +
                                            ".neu\" \"" + notiz + "\"\n");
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
    // The file the spreadsheet program was given, once it has noted it.
    QString bekommen() {
        const QString datei = root.file(QStringLiteral("bekommen.txt"));
        EXPECT_TRUE(testenv::warten([&] { return QFile::exists(datei); })) << "the program was not started";
        return QString::fromUtf8(testenv::readBytes(datei));
    }
    QString log() const {
        return QString::fromUtf8(testenv::readBytes(root.programData() + QStringLiteral("/fehler.log")));
    }
    // The files in a folder and its subfolders.
    static QStringList dateienIn(const QString& ordner) {
        QStringList dateien;
        for (QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             it.hasNext();)
            dateien << it.next();
        return dateien;
    }
    // The user's folder for exported workbooks in the test's temporary folder.
    QString exportOrdner() const { return root.file(QStringLiteral("xdg/tmp/velmora-export-%1").arg(::geteuid())); }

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

namespace {

// The permission bits of a file or folder itself (a link not followed); -1 when there is none.
int modus(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The process's file-creation mask, set for as long as it lives.
class Dateimaske {
public:
    explicit Dateimaske(mode_t maske) : m_alt(::umask(maske)) {}
    ~Dateimaske() { ::umask(m_alt); }

private:
    mode_t m_alt;
};

}  // namespace

// The workbook holds names, addresses and telephone numbers: it is the user's alone (0600), whatever the
// file-creation mask, in a folder only the user may enter (0700), also when that folder was made with
// other bits before, and the spreadsheet program opens it there.
TEST_F(ExcelOeffnen, TheWorkbookIsTheUsersAloneInAFolderOfHisOwn) {
    mimeapps(QByteArray("[Default Applications]\n") + kTyp + "=tabelle.desktop;\n");
    eintrag(QStringLiteral("tabelle.desktop"), "Exec=\"" + QFile::encodeName(m_programm) + "\" %f\n");
    gBericht.Zelle(1, 2) = QStringLiteral("Sport, Tel. 0221 123456");
    const Dateimaske offen(0);
    for (const int vorher : {-1, 0777}) {
        SCOPED_TRACE(vorher);
        QFile::remove(root.file(QStringLiteral("bekommen.txt")));
        if (vorher >= 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(exportOrdner()).constData(), vorher), 0);
        }
        const QString pfad = mdlExcel::Excel_Export();
        ASSERT_FALSE(pfad.isEmpty());
        EXPECT_EQ(QFileInfo(pfad).absolutePath(), exportOrdner());
        EXPECT_EQ(modus(exportOrdner()), 0700);
        EXPECT_EQ(modus(pfad), 0600);
        EXPECT_EQ(bekommen(), pfad);
        EXPECT_EQ(xlsxblatt::lesen(pfad).zelle(2, 2).text, QStringLiteral("Sport, Tel. 0221 123456"));
        EXPECT_EQ(dateienIn(root.file(QStringLiteral("xdg/tmp"))), QStringList{pfad});
        QFile::remove(pfad);
    }
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_TRUE(vorschlaege.isEmpty());
}

// Under the folder's name stands what is not a folder of the user's own: another user's folder, a link to
// a folder (or to nothing), a file. The export is refused with a German message; nothing is written there
// or anywhere else, what stands there is left as it is, and no program or save dialog is asked.
TEST_F(ExcelOeffnen, AFolderOfThatNameThatIsNotTheUsersOwnIsRefused) {
    QStringList geoeffnet;
    mdlExcel::gTabellenprogrammOeffnen = [&](const QString& pfad) {
        geoeffnet << pfad;
        return true;
    };
    const QString ziel = root.file(QStringLiteral("ziel"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    const QByteArray name = QFile::encodeName(exportOrdner());
    struct Fall {
        const char* wie;
        std::function<bool()> anlegen;
    };
    const std::vector<Fall> faelle = {
        {"another user's folder",
         [&] {
             // Only root can give a folder to another user.
             return ::geteuid() == 0 && ::mkdir(name.constData(), 0777) == 0 && ::chmod(name.constData(), 0777) == 0 &&
                    ::chown(name.constData(), 65534, 65534) == 0;
         }},
        {"a link to a folder", [&] { return QFile::link(ziel, exportOrdner()); }},
        {"a link to nothing", [&] { return QFile::link(root.file(QStringLiteral("weg")), exportOrdner()); }},
        {"a file",
         [&] {
             testenv::writeBytes(exportOrdner(), "x");
             return QFileInfo(exportOrdner()).isFile();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        if (!f.anlegen()) {
            EXPECT_NE(::geteuid(), 0u) << "could not set up the case";
            continue;
        }
        const QFileInfo vorher(exportOrdner());
        const int modusVorher = modus(exportOrdner());
        boxen.clear();
        EXPECT_EQ(mdlExcel::Excel_Export(), QString());
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text,
                  QStringLiteral("Der Export nach Excel ist nicht möglich: Im temporären Ordner steht unter dem Namen "
                                 "„%1“ kein Ordner von Ihnen, sondern ein Ordner eines anderen Benutzers, eine "
                                 "Verknüpfung oder eine Datei. Dorthin wird keine Tabelle geschrieben.\n\nBitte lassen "
                                 "Sie diesen Eintrag entfernen (zum Beispiel von Ihrem Systemverwalter) und "
                                 "exportieren Sie danach erneut.")
                      .arg(QDir::toNativeSeparators(exportOrdner())));
        EXPECT_TRUE(log().contains(exportOrdner())) << log().toStdString();
        EXPECT_TRUE(geoeffnet.isEmpty());
        EXPECT_TRUE(vorschlaege.isEmpty());
        // What stands there is untouched, and nothing was written.
        const QFileInfo nachher(exportOrdner());
        EXPECT_EQ(modus(exportOrdner()), modusVorher);
        EXPECT_EQ(nachher.ownerId(), vorher.ownerId());
        EXPECT_EQ(nachher.symLinkTarget(), vorher.symLinkTarget());
        EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("weg"))));
        EXPECT_TRUE(dateienIn(ziel).isEmpty());
        const QStringList dateien = dateienIn(root.file(QStringLiteral("xdg/tmp")));
        EXPECT_TRUE(dateien.isEmpty() || dateien == QStringList{exportOrdner()}) << dateien.join(' ').toStdString();
        if (nachher.isDir() && !nachher.isSymLink()) {
            EXPECT_TRUE(QDir(exportOrdner()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
            QDir(exportOrdner()).removeRecursively();
        } else {
            QFile::remove(exportOrdner());
        }
    }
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
        EXPECT_TRUE(dateienIn(root.file(QStringLiteral("xdg/tmp"))).isEmpty())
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
    // A chosen place inside a file: nothing can be written there.
    testenv::writeBytes(root.file(QStringLiteral("keinordner")), "x");
    mimeapps("[Default Applications]\n");
    antwort = root.file(QStringLiteral("keinordner/Liste.xlsx"));
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    // And once more when the temporary folder cannot take it either.
    qputenv("TMPDIR", QFile::encodeName(root.file(QStringLiteral("keinordner"))));
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    EXPECT_EQ(vorschlaege.size(), 2);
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

// The temporary folder cannot take the workbook (it does not exist, it is write-protected, a file stands
// there): the save dialog asks, the workbook goes where the user chose and the desktop's program opens it
// there; nothing is written into the working directory or left in the temporary folder.
TEST_F(ExcelOeffnen, ATemporaryFolderThatCannotTakeTheWorkbookLeadsToTheSaveDialog) {
    mimeapps(QByteArray("[Default Applications]\n") + kTyp + "=tabelle.desktop;\n");
    eintrag(QStringLiteral("tabelle.desktop"), "Exec=\"" + QFile::encodeName(m_programm) + "\" %f\n");
    const QString arbeitsordner = root.file(QStringLiteral("arbeitsordner"));
    ASSERT_TRUE(QDir().mkpath(arbeitsordner));
    struct Arbeitsordner {
        QString vorher = QDir::currentPath();
        ~Arbeitsordner() { QDir::setCurrent(vorher); }
    } zurueck;
    ASSERT_TRUE(QDir::setCurrent(arbeitsordner));
    const QString fehlt = root.file(QStringLiteral("fehlt"));
    const QString geschuetzt = root.file(QStringLiteral("geschuetzt"));
    ASSERT_TRUE(QDir().mkpath(geschuetzt));
    testenv::writeBytes(root.file(QStringLiteral("datei")), "x");
    auto nichtsLiegenGeblieben = [&] {
        EXPECT_TRUE(QDir(arbeitsordner).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << QDir(arbeitsordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(fehlt));
        EXPECT_TRUE(QDir(geschuetzt).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    };
    struct Fall {
        const char* wie;
        QString tmpdir;
    };
    const Fall faelle[] = {{"missing", fehlt}, {"write-protected", geschuetzt}, {"a file", root.file("datei")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        boxen.clear();
        vorschlaege.clear();
        QFile::remove(root.file(QStringLiteral("bekommen.txt")));
        qputenv("TMPDIR", QFile::encodeName(f.tmpdir));
        antwort = root.file(QStringLiteral("Liste %1.xlsx").arg(QString::fromLatin1(f.wie)));
        QString pfad;
        {
            std::optional<Schreibschutz> schutz;
            if (f.tmpdir == geschuetzt) schutz.emplace(geschuetzt);
            pfad = mdlExcel::Excel_Export();
        }
        EXPECT_EQ(pfad, antwort);
        ASSERT_EQ(vorschlaege.size(), 1);
        EXPECT_EQ(QFileInfo(vorschlaege[0]).absolutePath(), QDir::homePath());
        EXPECT_EQ(bekommen(), antwort);
        EXPECT_EQ(xlsxblatt::lesen(antwort).zelle(2, 2).text, QStringLiteral("Sport"));
        EXPECT_TRUE(boxen.shown().empty());
        nichtsLiegenGeblieben();
    }

    // No program either: the message names the saved workbook. Cancelled: nothing written, nothing said.
    qputenv("TMPDIR", QFile::encodeName(fehlt));
    mimeapps("[Default Applications]\n");
    boxen.clear();
    antwort = root.file(QStringLiteral("ohne Programm.xlsx"));
    EXPECT_EQ(mdlExcel::Excel_Export(), antwort);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text,
              QStringLiteral("Es wurde kein Programm gefunden, das die Tabelle öffnen kann. Sie wurde gespeichert "
                             "unter:\r\n") +
                  QDir::toNativeSeparators(antwort));
    antwort.clear();
    EXPECT_EQ(mdlExcel::Excel_Export(), QString());
    EXPECT_EQ(boxen.shown().size(), 1u);
    nichtsLiegenGeblieben();
}

// The save dialog as the user sees it: the program's own file dialog in German, like its other pickers:
// dates of the detail view as "dd.mm.yyyy hh:mm", the type and date columns whole.
TEST_F(ExcelOeffnen, TheSaveDialogSpeaksGermanLikeTheOtherPickers) {
    mdlExcel::gSpeicherortWaehlen = nullptr;  // the real dialog
    // No program opens the workbook; the desktop's folders of the system (the dialog's file types need them).
    mdlExcel::gTabellenprogrammOeffnen = [](const QString&) { return false; };
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) qunsetenv(v);
    const QString heim = root.file(QStringLiteral("heim"));
    ASSERT_TRUE(QDir().mkpath(heim));
    qputenv("HOME", QFile::encodeName(heim));
    QFile alt(heim + QStringLiteral("/Alte Liste.xlsx"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("x");
    alt.flush();
    ASSERT_TRUE(alt.setFileTime(QDateTime(QDate(2023, 12, 12), QTime(14, 5)), QFileDevice::FileModificationTime));
    alt.close();

    bool gesehen = false;
    QString titel, datum, ordner;
    QStringList abgeschnitten;
    // Looks at the dialog while it is shown, until its detail view lists the folder with its columns wide enough
    // (the view sizes them after it has listed; or the guard has passed), then types a name and saves.
    QDeadlineTimer schranke;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        auto* liste = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!gesehen) {
            gesehen = true;
            schranke.setRemainingTime(testenv::kSchranke);
            titel = d->windowTitle();
            ordner = d->directory().absolutePath();
            EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(d->locale().language(), QLocale::German);
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            d->setViewMode(QFileDialog::Detail);
            return;
        }
        QAbstractItemModel* m = liste ? liste->model() : nullptr;
        if (m && m->rowCount(liste->rootIndex()) < 1 && !schranke.hasExpired()) return;
        datum.clear();
        abgeschnitten.clear();
        for (int r = 0; m && r < m->rowCount(liste->rootIndex()); ++r) {
            if (m->index(r, 0, liste->rootIndex()).data().toString() == QLatin1String("Alte Liste.xlsx"))
                datum = m->index(r, 3, liste->rootIndex()).data().toString();
            for (int spalte : {2, 3}) {
                const QString text = m->index(r, spalte, liste->rootIndex()).data().toString();
                if (liste->fontMetrics().horizontalAdvance(text) > liste->header()->sectionSize(spalte))
                    abgeschnitten << text;
            }
        }
        if ((datum.isEmpty() || !abgeschnitten.isEmpty()) && !schranke.hasExpired()) return;
        blick.stop();
        if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("Neue Liste"));
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    blick.start(20);
    const QString pfad = mdlExcel::Excel_Export();
    ASSERT_TRUE(gesehen) << "no file dialog was shown";
    EXPECT_EQ(titel, QStringLiteral("Tabelle speichern"));
    EXPECT_EQ(ordner, QDir(heim).absolutePath());
    EXPECT_EQ(datum, QStringLiteral("12.12.2023 14:05"));
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(" / ").toStdString();
    EXPECT_EQ(pfad, heim + QStringLiteral("/Neue Liste.xlsx"));
    EXPECT_EQ(xlsxblatt::lesen(pfad).zelle(2, 2).text, QStringLiteral("Sport"));
}
