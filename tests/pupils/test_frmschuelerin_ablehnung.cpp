// The pupil list after a save that was refused while another workstation (PC-B, on a connection of its own) had
// changed the pupil: the list shows the rows as the database holds them then, PC-B's values included, never the
// values loaded before nor the input that was not saved. The input stays in the fields, and the pupil the window
// holds stays held and marked in the list.
#include "pupils/mdlSchuelerDaten.h"
#include "test_frmschuelerin_fixture.h"

#include <functional>

using namespace fenstertest;

namespace {

const QString kM1 = QStringLiteral("12:00 - 12:30 M1");
const QString kM2 = QStringLiteral("12:30 - 13:00 M2");

class ListeNachAblehnung : public SchuelerFenster {
protected:
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchuelerFenster::TearDown();
    }

    // The two canteen slots of Monday and Tuesday, as the unit editor stores them.
    void mensaSlots() {
        for (const char* tag : {"MO", "DI"})
            for (const auto& [zeit, name] : {std::pair{"12:00 - 12:30", "M1"}, std::pair{"12:30 - 13:00", "M2"}})
                db.insert("GR1", {{"Tag", tag},
                                  {"Zeit", zeit},
                                  {"K_Name", name},
                                  {"Zeit_Von", plat::Value::time(QTime::fromString(QString(zeit).left(5), "hh:mm"))},
                                  {"Zeit_K_Name", QString(zeit) + " " + name}});
    }
    // PC-B's stamp of now on the pupil: it loaded the pupil and holds it.
    void pcBNimmt(int id) {
        db.execute("UPDATE Stammdaten SET ZeitStempel = ?, PC_Name = 'PC-B' WHERE ID = ?",
                   {mdlAllgemein::ZeitStempel_Jetzt(), id});
    }
    // PC-B's save of the pupil: the values, its lock given back.
    void pcBSpeichert(int id, const QString& zuweisungen) {
        pcBNimmt(id);
        db.execute("UPDATE Stammdaten SET " + zuweisungen + ", ZeitStempel = '', PC_Name = '' WHERE ID = ?", {id});
    }

    // The rows of a list, each as its texts column by column.
    static QStringList zeilen(const plat::ListView& l) {
        QStringList z;
        for (int i = 1; i <= l.itemCount(); ++i) {
            QStringList texte{l.itemKey(i), l.itemText(i)};
            for (int c = 1; c < l.columnHeaderCount(); ++c) texte << l.subItem(i, c);
            z << texte.join('|');
        }
        return z;
    }
    // The active pupils' list as the database holds it now, read into a list of the test's own.
    static QStringList ausDerDatenbank() {
        plat::ListView l;
        mdlAllgemein::Datenbank_Oeffnen();
        mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv();
        mdlSchuelerDaten::Stammdaten_ListView_Fuellen(l);
        mdlAllgemein::Datenbank_Schliessen();
        return zeilen(l);
    }
    // The text the list shows for pupil id under a column header; empty when the pupil has no row.
    static QString zelle(const frmSchuelerIn* w, int id, const QString& kopf) {
        const plat::ListView& l = *w->lvwStammdaten;
        const int i = l.indexOfKey(mdlSchuelerDaten::Listenschluessel(id));
        if (i <= 0) return {};
        for (int c = 1; c < l.columnHeaderCount(); ++c)
            if (l.columnHeaderText(c) == kopf) return l.subItem(i, c);
        ADD_FAILURE() << "no column " << kopf.toStdString();
        return {};
    }
    static int markiert(const frmSchuelerIn* w) {
        const int i = w->lvwStammdaten->selectedIndex();
        return i > 0 ? w->lvwStammdaten->itemText(i).trimmed().toInt() : 0;
    }
};

// Each refusal of a correction whose pupil PC-B changed meanwhile: PC-B stored another canteen slot for Monday and
// another first name.
TEST_F(ListeNachAblehnung, AfterARefusedSaveTheListShowsWhatTheDatabaseHolds) {
    struct Fall {
        const char* name;
        std::function<void(int)> pcB;  // what PC-B does after PC-A loaded the pupil
        std::function<void(frmSchuelerIn*)> eingabe;
        QString meldungBeginn;  // the refusal begins so
        bool gehalten;          // PC-A still holds the pupil
    };
    const std::vector<Fall> faelle = {
        {"both changed the Monday canteen",
         [this](int id) { pcBSpeichert(id, "GR1_MO = '" + kM1 + "', SCH_Vorname = 'Maja'"); },
         [](frmSchuelerIn* w) { w->cmbGR1[0]->setCurrentIndex(0); }, "Das Feld „MENSA MO“ wurde inzwischen", true},
        {"PC-B holds the pupil",
         [this](int id) {
             pcBSpeichert(id, "GR1_MO = '" + kM1 + "', SCH_Vorname = 'Maja'");
             pcBNimmt(id);
         },
         [](frmSchuelerIn* w) { w->cmbGR1[0]->setCurrentIndex(0); }, "Der Datensatz wird gerade von PC-B", true},
        {"a unit typed that no group has",
         [this](int id) { pcBSpeichert(id, "GR1_MO = '" + kM1 + "', SCH_Vorname = 'Maja'"); },
         [](frmSchuelerIn* w) { w->cmbGR1[1]->setEditText("12:30 - 13:00 M9"); }, "Die Einheit „12:30 - 13:00 M9“",
         true},
        {"deleted at PC-B",
         [this](int id) { pcBSpeichert(id, "GR1_MO = '" + kM1 + "', SCH_Vorname = 'Maja', aktiv = 0"); },
         [](frmSchuelerIn* w) { w->cmbGR1[0]->setCurrentIndex(0); }, "Der Datensatz wurde inzwischen an einem", false},
    };
    klasse("2d", {0, 1, 2, 3, 4}, "08:00", "11:30");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stammdaten");
        db.execute("DELETE FROM GR1");
        mensaSlots();
        const int anna = schueler("Adam", "Anna", "2d", 2, true, {{"GR1_MO", kM2}});
        const int mia = schueler("Bauer", "Mia", "2d", 2, true, {{"GR1_MO", kM2}});
        frmSchuelerIn* w = oeffnen(Modus::Korrektur, 2);
        ASSERT_EQ(w->gehaltenerSchueler(), mia);
        ASSERT_EQ(zelle(w, mia, "ME-MO"), kM2);

        f.pcB(mia);
        db.execute("UPDATE Stammdaten SET SCH_Vorname = 'Anja' WHERE ID = ?", {anna});  // and another pupil
        w->txtSCH[2]->setText("01.02.2016");
        f.eingabe(w);
        const QString montag = w->cmbGR1[0]->currentText();
        boxen.clear();
        w->cmdOK_Click();

        ASSERT_EQ(boxen.texts().size(), 1u);
        EXPECT_TRUE(boxen.texts().front().startsWith(f.meldungBeginn)) << boxen.texts().front().toStdString();
        EXPECT_TRUE(feld(mia, "SCH_Geb").isNull());  // nothing of the input was written
        // The list as the database holds it, PC-B's values in the pupil's row.
        EXPECT_EQ(zeilen(*w->lvwStammdaten), ausDerDatenbank());
        EXPECT_EQ(zelle(w, anna, "Schüler VN"), "Anja");
        if (f.gehalten) {
            EXPECT_EQ(zelle(w, mia, "ME-MO"), kM1);
            EXPECT_EQ(zelle(w, mia, "Schüler VN"), "Maja");
            // The input stays, the pupil is held and marked, and nothing was loaded over the fields.
            EXPECT_EQ(w->gehaltenerSchueler(), mia);
            EXPECT_EQ(markiert(w), mia);
            EXPECT_EQ(w->txtSCH[1]->text(), "Mia");
            EXPECT_EQ(w->txtSCH[2]->text(), "01.02.2016");
            EXPECT_EQ(w->cmbGR1[0]->currentText(), montag);
        } else {
            EXPECT_EQ(w->lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(mia)), 0);
        }
    }
}

}  // namespace
