// A backup cut short, as a copy that stopped early leaves it: the program's own backups end with the
// end mark, a file without it is restored only after a question that names what it holds and lacks,
// and a file whose end is damaged is refused. Real database, real backup file, scripted boxes.
#include "backup_testhilfe.h"

#include "backup/mdlSicherungsdatei.h"
#include "platform/textfile.h"

#include <QGuiApplication>
#include <map>

namespace {

using namespace sicherungstest;
using plat::Value;
using Zeilen = std::vector<std::vector<Value>>;

const QString kFrage = QStringLiteral("hat keine Endmarke");

// An empty text comes back from a backup as an empty field, Null.
Zeilen ohneLeereTexte(Zeilen zeilen) {
    for (auto& z : zeilen)
        for (Value& v : z)
            if (v == Value::text(QString())) v = Value();
    return zeilen;
}

// Every table's rows in the order they were written.
std::map<QString, Zeilen> tabellen(plat::Connection& c) {
    std::map<QString, Zeilen> out;
    for (const QString& t : mdlDatensicherung::Tabellen_Auflisten(c))
        out[t] = ohneLeereTexte(c.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t)).m_rows);
    return out;
}

// The file up to the end of the n-th row of the table (the end of its last line): a copy that stopped there.
QByteArray nachZeilen(const QByteArray& datei, const QString& tabelle, int n) {
    qsizetype pos = datei.indexOf("<tbl>" + tabelle.toLatin1() + "</tbl>\r\n");
    EXPECT_GE(pos, 0) << tabelle.toStdString();
    for (int i = 0; i < n; ++i) pos = datei.indexOf("</dat>\r\n", pos) + 8;
    return datei.left(pos);
}

bool zeigtFrage(const std::vector<plat::ShownBox>& boxen) {
    return std::any_of(boxen.begin(), boxen.end(), [](const plat::ShownBox& b) { return b.text.contains(kFrage); });
}

class AbgeschnitteneSicherung : public SicherungsTest {
protected:
    void SetUp() override {
        SicherungsTest::SetUp();
        alleTabellenFuellen(db, 16);
        gesichert = tabellen(db);
        gesichertAlle = ohneLeereTexte(alleZeilen(db));
        datei = sichern();
        ASSERT_FALSE(datei.isEmpty());
        echt = testenv::readBytes(datei);
        // Work after the backup: two rows in every table.
        alleTabellenFuellen(db, 2);
        nachher = tabellen(db);
        nachherAlle = alleZeilen(db);
        kopie = root.file("Sicherungen/Kopie.txt");
        boxen.clear();
    }

    std::map<QString, Zeilen> gesichert, nachher;
    Zeilen gesichertAlle, nachherAlle;
    QString datei, kopie;
    QByteArray echt;
};

// Cut after the fourth whole row, once inside a table before the last one and once inside the last.
TEST_F(AbgeschnitteneSicherung, ACutBackupIsRestoredOnlyAfterAQuestionNoChangesNothingYesRestoresWhatItHolds) {
    const QStringList alle = mdlDatensicherung::Tabellen_Auflisten(db);
    ASSERT_EQ(alle.last(), "WP_Notiz");
    for (const QString& geschnitten : {QStringLiteral("Stammdaten"), QStringLiteral("WP_Notiz")}) {
        SCOPED_TRACE(geschnitten.toStdString());
        testenv::writeBytes(kopie, nachZeilen(echt, geschnitten, 4));
        const QStringList enthalten = alle.mid(0, alle.indexOf(geschnitten) + 1);
        const QStringList fehlend = alle.mid(alle.indexOf(geschnitten) + 1);
        QStringList mitZeilen;
        for (const QString& t : enthalten)
            mitZeilen << QStringLiteral("%1 (%2 Datensätze)").arg(t).arg(t == geschnitten ? 4 : 16);

        // No: nothing changes.
        boxen.clear();
        EXPECT_FALSE(wiederherstellen(kopie, plat::mb::Yes, plat::mb::No));
        ASSERT_EQ(boxen.shown().size(), 3u);
        const plat::ShownBox& frage = boxen.shown()[2];
        EXPECT_EQ(frage.style, plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2);
        EXPECT_EQ(frage.title, "Daten wiederherstellen");
        EXPECT_TRUE(frage.text.startsWith("Die Sicherungsdatei \"Kopie.txt\" hat keine Endmarke."))
            << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains("Die Datei enthält die Tabellen: " + mitZeilen.join(", ") + "."))
            << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains(
            fehlend.isEmpty() ? QStringLiteral("Die Datei enthält alle Tabellen der Datenbank.")
                              : "fehlen in der Datei und bleiben, wie sie sind: " + fehlend.join(", ") + "."))
            << frage.text.toStdString();
        EXPECT_EQ(alleZeilen(db), nachherAlle);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        // Yes: the tables of the file as the file holds them, the others as they are. Another workstation
        // changes a table the file lacks while the question waits: that change stays.
        plat::Connection andere;
        andere.open(db.path());
        boxen.onShow = [&](const plat::ShownBox& b) {
            if (b.text.contains(kFrage) && !fehlend.isEmpty())
                andere.execute(QStringLiteral("DELETE FROM \"%1\"").arg(fehlend.first()));
        };
        boxen.clear();
        EXPECT_TRUE(wiederherstellen(kopie, plat::mb::Yes, plat::mb::Yes));
        boxen.onShow = nullptr;
        EXPECT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");
        const std::map<QString, Zeilen> jetzt = tabellen(db);
        for (const QString& t : alle) {
            SCOPED_TRACE(t.toStdString());
            if (t == geschnitten)
                EXPECT_EQ(jetzt.at(t), Zeilen(gesichert.at(t).begin(), gesichert.at(t).begin() + 4));
            else if (enthalten.contains(t))
                EXPECT_EQ(jetzt.at(t), gesichert.at(t));
            else if (t == fehlend.first())
                EXPECT_TRUE(jetzt.at(t).empty());
            else
                EXPECT_EQ(jetzt.at(t), nachher.at(t));
        }
        alleTabellenFuellen(db, 2);
    }

    // The whole file restores every row with no further question.
    boxen.clear();
    EXPECT_TRUE(wiederherstellen(datei));
    ASSERT_EQ(boxen.shown().size(), 3u);
    EXPECT_FALSE(zeigtFrage(boxen.shown()));
    EXPECT_EQ(boxen.texts().back(), "Datenwiederherstellung wurde durchgeführt!");
    EXPECT_EQ(ohneLeereTexte(alleZeilen(db)), gesichertAlle);
}

// A damaged end is refused before any question, and nothing changes.
TEST_F(AbgeschnitteneSicherung, AnEndMarkNotAtTheEndOrACutInsideARowIsRefusedWithoutAQuestion) {
    const QByteArray marke = plat::toCp1252(mdlSicherungsdatei::Endmarke()) + "\r\n";
    ASSERT_TRUE(echt.endsWith("</dat>\r\n" + marke));
    const QByteArray ohneMarke = echt.left(echt.size() - marke.size());
    const qsizetype letzteTabelle = echt.indexOf("<tbl>WP_Notiz</tbl>");
    // Inside a row: the middle of the fifth pupil's row.
    const QByteArray inDerZeile = nachZeilen(echt, "Stammdaten", 4);
    const struct {
        const char* was;
        QByteArray bytes;
        const char* erwartet;
    } faelle[] = {
        {"cut inside a row",
         echt.left(inDerZeile.size() + (nachZeilen(echt, "Stammdaten", 5).size() - inDerZeile.size()) / 2),
         "Die Datei endet mitten in dem Datensatz"},
        {"cut inside the end mark", echt.left(echt.size() - 9), "Die Endmarke ist unvollständig."},
        {"mark before the last table", ohneMarke.left(letzteTabelle) + marke + ohneMarke.mid(letzteTabelle),
         "Die Datei geht nach ihrer Endmarke"},
        {"two backups joined", echt + echt, "Die Datei geht nach ihrer Endmarke"},
        {"text after the mark", echt + "\r\n\r\nnoch etwas\r\n", "Die Datei geht nach ihrer Endmarke"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        testenv::writeBytes(kopie, f.bytes);
        boxen.clear();
        EXPECT_FALSE(wiederherstellen(kopie, plat::mb::Yes, plat::mb::Yes));
        ASSERT_EQ(boxen.shown().size(), 3u);
        EXPECT_FALSE(zeigtFrage(boxen.shown()));
        const QString meldung = boxen.texts().back();
        EXPECT_TRUE(meldung.contains("kann nicht wiederhergestellt werden")) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.erwartet))) << meldung.toStdString();
        EXPECT_EQ(alleZeilen(db), nachherAlle);
    }
}

}  // namespace
