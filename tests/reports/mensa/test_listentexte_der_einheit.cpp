// The texts of canteen and study-time lists belong to the unit and the class, whatever time each day of the unit
// has: read back through the list dialog after corrections and deletions of one day made by the unit writers, at
// this workstation and at another one meanwhile.
#include "mensa_fixture.h"

#include "platform/rtf.h"

#include "reports/Einheitenauswahl.h"
#include "reports/listentexte/mdlListentexte.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "units/mdlEinheitenSchreiben.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QItemDelegate>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextEdit>

#include <functional>

using namespace mensatest;
using namespace mdlEinheitenSchreiben;

namespace {

// A kind of unit: its group and the unit "Mittag früh" or "Lernzeit früh" the tests give it.
struct Art {
    mdlEinheiten::Gruppe gruppe;
    bool mensa;
    const char* kName;
    const char* lName;
    const char* tabelle;
    const char* typ;
};
const Art kArten[] = {{mdlEinheiten::Gruppe::Mensa, true, "M1", "Mittag früh", "GR1", "Mensa"},
                      {mdlEinheiten::Gruppe::Lernzeit, false, "L1", "Lernzeit früh", "GR2", "Lernzeit"}};

class ListentexteDerEinheit : public MensaTest {
protected:
    void SetUp() override {
        MensaTest::SetUp();
        for (const char* t : {"GR1", "GR2", "Parameter", "ME_LZ_AG_Notizen"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // The unit editor's writers, each on a connection of its own as the editor's OK opens it.
    static void schreiben(const std::function<void()>& f) {
        mdlAllgemein::Datenbank_Oeffnen();
        f();
        mdlAllgemein::Datenbank_Schliessen();
    }
    static EinheitEingabe eingabe(const Art& a, const QString& tag, const QString& von, const QString& bis) {
        EinheitEingabe e;
        e.kName = QString::fromUtf8(a.kName);
        e.lName = QString::fromUtf8(a.lName);
        e.tag = tag;
        e.von = von;
        e.bis = bis;
        return e;
    }
    void neu(const Art& a) {
        EinheitEingabe e = eingabe(a, {}, "11:45", "12:15");
        e.tage = {true, true, true, true, true};
        schreiben([&] { ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, e)); });
    }
    std::int64_t id(const Art& a, const char* tag) {
        return db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE Tag = ?").arg(a.tabelle), {tag}).toLong();
    }
    // The row of that day as the editor keeps it when the user chooses it.
    static GewaehlteEinheit gewaehlt(const Art& a, std::int64_t id, const QString& von, const QString& bis,
                                     const QString& tag) {
        return {id, mdlEinheiten::Zeit_Text(von, bis), tag, mdlEinheiten::Slot_Text(von, bis, a.kName),
                mdlEinheiten::Einheit_Lesen(a.gruppe, id).value()};
    }
    void korrigieren(const Art& a, const char* tag, const QString& von, const QString& bis, const QString& vonNeu,
                     const QString& bisNeu) {
        const std::int64_t i = id(a, tag);
        schreiben([&] {
            ASSERT_EQ(ME_LZ_Daten_KORREKTUR(a.gruppe, eingabe(a, tag, vonNeu, bisNeu), gewaehlt(a, i, von, bis, tag)),
                      Ergebnis::Geschrieben);
        });
    }
    void loeschen(const Art& a, const char* tag, const QString& von, const QString& bis) {
        const std::int64_t i = id(a, tag);
        schreiben([&] {
            ASSERT_EQ(ME_LZ_Daten_LOESCHEN(a.gruppe, eingabe(a, tag, von, bis), gewaehlt(a, i, von, bis, tag)),
                      Ergebnis::Geschrieben);
        });
    }

    // What each entry of the unit box offers, chosen in turn: the drop-down list's text, the box's text, the
    // texts before and after the table.
    static QStringList angebot(frmME_LZ_Anzeigen* w) {
        QStringList l;
        for (int i = 0; i < w->cmbME_LZ->count(); ++i) {
            waehlen(w->cmbME_LZ, i);
            l << QStringList({Einheitenauswahl::Angezeigt(w->cmbME_LZ, i), w->cmbME_LZ->currentText(),
                              w->rtfVorher->toPlainText(), w->rtfNachher->toPlainText()})
                     .join(QLatin1Char('|'));
        }
        return l;
    }
    // Types the texts into the chosen entry's list and presses OK; true when the viewer showed the list.
    static bool tippenUndOk(frmME_LZ_Anzeigen* w, int eintrag, const QString& vorher, const QString& nachher) {
        waehlen(w->cmbME_LZ, eintrag);
        w->rtfVorher->setPlainText(vorher);
        w->rtfNachher->setPlainText(nachher);
        return okUndWarten(w);
    }
    // Presses OK; true when the viewer showed the list.
    static bool okUndWarten(frmME_LZ_Anzeigen* w) {
        frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        w->cmdOK->click();
        return v->isVisible() && (!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    }
    // Saves every entry's list as it stands, as OK saves it: texts as loaded write nothing, and each unit is there.
    static void jedeListeSpeichert(frmME_LZ_Anzeigen* w) {
        for (int i = 0; i < w->cmbME_LZ->count(); ++i) {
            waehlen(w->cmbME_LZ, i);
            mdlDatenAnzeigen::Verbindung v;
            EXPECT_EQ(w->Texte_Vorher_Nachher_Speichern().ergebnis, Listentexttabelle::Gespeichert::Unveraendert) << i;
        }
    }
    // Types texts into each entry's list in turn ("Liste i" before, "nach i" after the table) and saves them with OK.
    static void jedeListeTippen(frmME_LZ_Anzeigen* w) {
        for (int i = 0; i < w->cmbME_LZ->count(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(tippenUndOk(w, i, QStringLiteral("Liste %1").arg(i), QStringLiteral("nach %1").arg(i)));
        }
    }
    // Every text row: class, slot text and the two texts as plain text, by ID.
    QStringList tabelleKlar() {
        QStringList l;
        const plat::Recordset rs =
            db.query("SELECT Klasse, Zeit_K_Name, Anmerkung_V, Anmerkung_N FROM ME_LZ_AG_Notizen ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r)
            l << QStringList({rs.at(r, 0).toString(), rs.at(r, 1).toString(),
                              plat::rtfToPlainText(rs.at(r, 2).toString()),
                              plat::rtfToPlainText(rs.at(r, 3).toString())})
                     .join(QLatin1Char('|'));
        return l;
    }
    // M2 from an older version: Monday to Thursday at `zeit`, Friday at `freitag`, each written apart.
    void m2Aelter(const Art& a, const char* zeit, const char* freitag) {
        EinheitEingabe e = eingabe(a, {}, QString::fromLatin1(zeit).left(5), QString::fromLatin1(zeit).right(5));
        e.kName = QStringLiteral("M2");
        e.tage = {true, true, true, true, false};
        schreiben([&] { ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, e)); });
        e.von = QString::fromLatin1(freitag).left(5);
        e.bis = QString::fromLatin1(freitag).right(5);
        e.tage = {false, false, false, false, true};
        schreiben([&] { ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, e)); });
    }
    // A text row of M2 as an older version left it.
    void zeileM2(const Art& a, const char* klasse, const char* kName, const char* slot, const char* text) {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                       {"Klasse", klasse},
                                                       {"K_Name", kName},
                                                       {"L_Name", a.lName},
                                                       {"Zeit", QString::fromLatin1(slot).left(13)},
                                                       {"Zeit_K_Name", slot},
                                                       {"Anmerkung_V", plat::plainTextToRtf(QString::fromUtf8(text))}});
    }
    // The kind's text rows: class, slot text.
    QStringList zeilen(const Art& a) {
        return testenv::rows(db, "SELECT Klasse, Zeit_K_Name FROM ME_LZ_AG_Notizen WHERE Typ = ? ORDER BY Klasse",
                             {a.typ});
    }
};

QString eintrag(const Art& a, const char* zeit, const char* vorher, const char* nachher) {
    return QStringLiteral("%1  (%2)|%1|%3|%4")
        .arg(QString::fromUtf8(a.lName), QLatin1String(zeit), QString::fromUtf8(vorher), QString::fromUtf8(nachher));
}

}  // namespace

// The unit runs Monday to Friday at 11:45 - 12:15 with texts for class 1A and letter A. Its Friday moves to
// 12:00 - 12:30: each day's list offers the texts it offered before. New texts saved in the Monday list, a
// second Friday correction (12:05 - 12:35) and the deletion of that Friday: every list offers the texts, and OK
// with them as offered writes nothing. The last day's deletion takes them.
TEST_F(ListentexteDerEinheit, EveryDaysListOffersTheUnitsTextsThroughCorrectionsAndDeletionsOfOneDay) {
    for (const Art& a : kArten) {
        SCOPED_TRACE(a.typ);
        neu(a);
        frmME_LZ_Anzeigen* w = oeffnen(3, a.mensa);
        ASSERT_EQ(w->cmbKlasse->currentText(), "1A");
        ASSERT_TRUE(tippenUndOk(w, 0, "vor 1A", "nach 1A"));
        w = oeffnen(1, a.mensa);
        ASSERT_EQ(w->cmbKlasse->currentText(), "A");
        ASSERT_TRUE(tippenUndOk(w, 0, "vor A", "nach A"));

        korrigieren(a, "FR", "11:45", "12:15", "12:00", "12:30");
        w = oeffnen(3, a.mensa);
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "vor 1A", "nach 1A"),
                                           eintrag(a, "12:00 - 12:30", "vor 1A", "nach 1A")}));
        w = oeffnen(1, a.mensa);
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "vor A", "nach A"),
                                           eintrag(a, "12:00 - 12:30", "vor A", "nach A")}));

        // New texts in the Monday list of 1A: the Friday list offers them too.
        w = oeffnen(3, a.mensa);
        ASSERT_TRUE(tippenUndOk(w, 0, "Montag 1A", "danach"));
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "Montag 1A", "danach"),
                                           eintrag(a, "12:00 - 12:30", "Montag 1A", "danach")}));

        korrigieren(a, "FR", "12:00", "12:30", "12:05", "12:35");
        w = oeffnen(3, a.mensa);
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "Montag 1A", "danach"),
                                           eintrag(a, "12:05 - 12:35", "Montag 1A", "danach")}));
        jedeListeSpeichert(w);
        w = oeffnen(1, a.mensa);
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "vor A", "nach A"),
                                           eintrag(a, "12:05 - 12:35", "vor A", "nach A")}));
        jedeListeSpeichert(w);
        // One row per list, under the time that the other four days keep.
        const QString slot = QStringLiteral("11:45 - 12:15 ") + a.kName;
        EXPECT_EQ(zeilen(a), QStringList({"1A|" + slot, "A|" + slot}));

        loeschen(a, "FR", "12:05", "12:35");
        w = oeffnen(3, a.mensa);
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "Montag 1A", "danach")}));
        jedeListeSpeichert(w);
        w = oeffnen(1, a.mensa);
        EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "vor A", "nach A")}));
        ASSERT_TRUE(tippenUndOk(w, 0, "nur noch vier Tage", "nach A"));
        EXPECT_EQ(zeilen(a).size(), 2);

        for (const char* tag : {"MO", "DI", "MI"}) loeschen(a, tag, "11:45", "12:15");
        EXPECT_EQ(zeilen(a).size(), 2);
        loeschen(a, "DO", "11:45", "12:15");
        EXPECT_EQ(zeilen(a), QStringList());
        EXPECT_TRUE(boxen.shown().empty());
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The drop-down list tells the two entries of "Mittag früh" apart by their times and is wide enough to show them
// whole; the box's text, which the list prints as its title, stays the long name.
TEST_F(ListentexteDerEinheit, TheDropDownShowsEachEntrysTimeAndTheBoxKeepsTheLongName) {
    const Art& a = kArten[0];
    neu(a);
    korrigieren(a, "FR", "11:45", "12:15", "12:00", "12:30");
    frmME_LZ_Anzeigen* w = oeffnen(3, a.mensa);
    ASSERT_EQ(w->cmbME_LZ->count(), 2);
    EXPECT_EQ(w->cmbME_LZ->findText("Mittag früh"), 0);
    w->cmbME_LZ->showPopup();
    QAbstractItemView* liste = w->cmbME_LZ->view();
    ASSERT_TRUE(liste->isVisible());
    // Each entry is painted as a plain list entry holding the name and the time would be, whole.
    const auto malen = [&](QAbstractItemDelegate* d, const QModelIndex& index) {
        QStyleOptionViewItem o;
        o.initFrom(liste);
        o.font = liste->font();
        o.rect = QRect(0, 0, liste->viewport()->width(), liste->sizeHintForRow(0));
        QImage bild(o.rect.size(), QImage::Format_ARGB32);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        d->paint(&maler, o, index);
        return bild;
    };
    QItemDelegate schlicht;
    for (int i = 0; i < 2; ++i) {
        const QString text = i == 0 ? "Mittag früh  (11:45 - 12:15)" : "Mittag früh  (12:00 - 12:30)";
        EXPECT_EQ(Einheitenauswahl::Angezeigt(w->cmbME_LZ, i), text);
        EXPECT_EQ(w->cmbME_LZ->itemText(i), "Mittag früh");
        QStandardItemModel vergleich;
        vergleich.appendRow(new QStandardItem(text));
        vergleich.appendRow(new QStandardItem("Mittag früh"));
        const QImage gemalt = malen(liste->itemDelegate(), liste->model()->index(i, 0));
        EXPECT_EQ(gemalt, malen(&schlicht, vergleich.index(0, 0))) << i;
        EXPECT_NE(gemalt, malen(&schlicht, vergleich.index(1, 0))) << i;
        EXPECT_GE(liste->viewport()->width(), liste->fontMetrics().horizontalAdvance(text) + 6) << i;
    }
    w->cmbME_LZ->hidePopup();
    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->cmbME_LZ->currentText(), "Mittag früh");
    EXPECT_EQ(w->txtZeit_K_Name->text(), "12:00 - 12:30 M1");
    EXPECT_EQ(ListeMensa::gDialogwerte.cmbME_LZ, "Mittag früh");
    // A long name typed is never completed: the box has no completer.
    EXPECT_EQ(w->cmbME_LZ->completer(), nullptr);
}

// Another workstation corrects the Friday again while the dialog shows the Friday list with typed texts: OK is
// refused with the message naming the list's unit, nothing is lost, and chosen anew the Friday list stores them.
// Another workstation deletes the Friday while the Monday list is being typed: the Monday list saves.
TEST_F(ListentexteDerEinheit, ChangesOfAnotherWorkstationLoseNoTexts) {
    const Art& a = kArten[0];
    neu(a);
    korrigieren(a, "FR", "11:45", "12:15", "12:00", "12:30");
    frmME_LZ_Anzeigen* w = oeffnen(3, a.mensa);
    ASSERT_TRUE(tippenUndOk(w, 0, "vorher", "nachher"));
    const std::int64_t fr = id(a, "FR");

    waehlen(w->cmbME_LZ, 1);
    w->rtfVorher->setPlainText("Freitag getippt");
    andererArbeitsplatz([&] {
        const QString neu = "12:05 - 12:35 M1";
        db.execute("UPDATE GR1 SET Zeit = '12:05 - 12:35', Zeit_K_Name = ? WHERE ID = ?", {neu, fr});
        db.execute("UPDATE ME_LZ_AG_Notizen SET Zeit = '12:05 - 12:35', Zeit_K_Name = ? WHERE K_Name = 'M1'", {neu});
        db.execute("UPDATE Parameter SET Feld2 = '12:05 - 12:35', Feld3 = ? WHERE Bezeichnung = 'M1'", {neu});
    });
    const QStringList anderswo = testenv::tableRows(db, {QStringLiteral("ME_LZ_AG_Notizen")});
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{ListeMensa::Meldung_Einheiten_Fehlen(
                                 {{"Mittag früh", "12:00 - 12:30", "12:00 - 12:30 M1"}})});
    EXPECT_EQ(testenv::tableRows(db, {QStringLiteral("ME_LZ_AG_Notizen")}), anderswo);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Freitag getippt");
    ASSERT_EQ(w->cmbME_LZ->count(), 2);
    EXPECT_EQ(Einheitenauswahl::Angezeigt(w->cmbME_LZ, 1), "Mittag früh  (12:05 - 12:35)");
    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Freitag getippt");
    boxen.clear();
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(zeilen(a), QStringList({"1A|12:05 - 12:35 M1"}));
    w = oeffnen(3, a.mensa);
    EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "Freitag getippt", "nachher"),
                                       eintrag(a, "12:05 - 12:35", "Freitag getippt", "nachher")}));

    // The Monday list while the Friday goes elsewhere.
    waehlen(w->cmbME_LZ, 0);
    w->rtfNachher->setPlainText("Montag getippt");
    andererArbeitsplatz([&] { db.execute("DELETE FROM GR1 WHERE ID = ?", {fr}); });
    ASSERT_TRUE(tippenUndOk(w, 0, "Freitag getippt", "Montag getippt"));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(zeilen(a), QStringList({"1A|12:05 - 12:35 M1"}));
    w = oeffnen(3, a.mensa);
    EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "Freitag getippt", "Montag getippt")}));
}

// A database of an older version holds a text row per time for M2 and class 1A: the Monday to Thursday list's
// (12:30), the Friday list's (12:35, written apart after the canteen moved only its Friday) and a row of the
// Monday time in other letter case. O K with the texts as offered writes nothing; O K with changed texts writes
// only the list's own row; a correction of another day (a new time on Wednesday, the lesson unit alone on Tuesday)
// leaves every row. Each list keeps offering its own texts.
TEST_F(ListentexteDerEinheit, OlderDataWithARowPerTimeKeepsEveryListsTexts) {
    const Art& a = kArten[0];
    EinheitEingabe e = eingabe(a, {}, "12:30", "13:00");
    e.kName = QStringLiteral("M2");
    e.tage = {true, true, true, true, false};
    schreiben([&] { ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, e)); });
    e.von = QStringLiteral("12:35");
    e.bis = QStringLiteral("13:05");
    e.tage = {false, false, false, false, true};
    schreiben([&] { ASSERT_TRUE(ME_LZ_Daten_NEU(a.gruppe, e)); });
    const auto zeile = [&](const char* kName, const char* slot, const char* text) {
        db.insert(QStringLiteral("ME_LZ_AG_Notizen"), {{"Typ", "Mensa"},
                                                       {"Klasse", "1A"},
                                                       {"K_Name", kName},
                                                       {"L_Name", a.lName},
                                                       {"Zeit", QString::fromLatin1(slot).left(13)},
                                                       {"Zeit_K_Name", slot},
                                                       {"Anmerkung_V", plat::plainTextToRtf(QString::fromUtf8(text))}});
    };
    zeile("M2", "12:30 - 13:00 M2", "KOPF 1A M2");
    zeile("M2", "12:35 - 13:05 M2", "FREITAG eigener Kopf");
    zeile("m2", "12:30 - 13:00 m2", "klein");
    const auto tabelle = [&] { return testenv::rows(db, "SELECT * FROM ME_LZ_AG_Notizen ORDER BY ID"); };
    const QStringList vorher = tabelle();
    const QStringList beide = {eintrag(a, "12:30 - 13:00", "KOPF 1A M2", ""),
                               eintrag(a, "12:35 - 13:05", "FREITAG eigener Kopf", "")};

    frmME_LZ_Anzeigen* w = oeffnen(3);
    ASSERT_EQ(w->cmbKlasse->currentText(), "1A");
    EXPECT_EQ(angebot(w), beide);
    for (int i : {0, 1}) {
        waehlen(w->cmbME_LZ, i);
        ASSERT_TRUE(okUndWarten(w));
        EXPECT_EQ(tabelle(), vorher) << i;
    }

    w = oeffnen(3);
    ASSERT_TRUE(tippenUndOk(w, 0, "Montag neu", "danach"));
    EXPECT_EQ(testenv::rows(db, "SELECT Zeit_K_Name FROM ME_LZ_AG_Notizen ORDER BY ID"),
              QStringList({"12:30 - 13:00 M2", "12:35 - 13:05 M2", "12:30 - 13:00 m2"}));
    const QStringList nachOk = tabelle();
    EXPECT_EQ(nachOk[1], vorher[1]);  // the Friday row
    EXPECT_EQ(nachOk[2], vorher[2]);  // the row in other letter case
    w = oeffnen(3);
    const QStringList danach = {eintrag(a, "12:30 - 13:00", "Montag neu", "danach"),
                                eintrag(a, "12:35 - 13:05", "FREITAG eigener Kopf", "")};
    EXPECT_EQ(angebot(w), danach);

    korrigieren(a, "MI", "12:30", "13:00", "12:40", "13:10");
    EinheitEingabe ue = eingabe(a, "DI", "12:30", "13:00");
    ue.kName = QStringLiteral("M2");
    ue.ueZeit = QStringLiteral("11:30 - 12:15");
    const std::int64_t di = id(a, "DI");
    schreiben([&] {
        ASSERT_EQ(ME_LZ_Daten_KORREKTUR(a.gruppe, ue, gewaehlt(a, di, "12:30", "13:00", "DI")), Ergebnis::Geschrieben);
    });
    EXPECT_EQ(tabelle(), nachOk);
    w = oeffnen(3);
    ASSERT_EQ(w->cmbME_LZ->count(), 3);  // 12:30, 12:35 and Wednesday's 12:40
    waehlen(w->cmbME_LZ, 0);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Montag neu");
    waehlen(w->cmbME_LZ, 1);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "FREITAG eigener Kopf");
    EXPECT_TRUE(boxen.shown().empty());
}

// PC-B saves texts for the list that PC-A has open. PC-A's O K without a change writes nothing; with texts typed
// it is refused with PC-B's texts shown, PC-A's stay in the boxes and PC-B's in the table; PC-A's next O K stores
// PC-A's texts and makes the list.
TEST_F(ListentexteDerEinheit, AnotherWorkstationsSaveBetweenReadingAndOkIsShownAndNothingIsLost) {
    const Art& a = kArten[0];
    neu(a);
    frmME_LZ_Anzeigen* w = oeffnen(3);
    ASSERT_TRUE(tippenUndOk(w, 0, "erste", ""));
    const auto vonPcB = [&](const char* text) {
        andererArbeitsplatz([&] {
            db.execute("UPDATE ME_LZ_AG_Notizen SET Anmerkung_V = ?", {plat::plainTextToRtf(QString::fromUtf8(text))});
        });
    };
    const auto gespeichert = [&] {
        return plat::rtfToPlainText(db.scalar("SELECT Anmerkung_V FROM ME_LZ_AG_Notizen").toString());
    };

    w = oeffnen(3);
    vonPcB("von PC-B");
    ASSERT_TRUE(okUndWarten(w));  // the texts as read: nothing written
    EXPECT_EQ(gespeichert(), "von PC-B");
    EXPECT_TRUE(boxen.shown().empty());

    w = oeffnen(3);
    EXPECT_EQ(w->rtfVorher->toPlainText(), "von PC-B");
    w->rtfVorher->setPlainText("von PC-A");
    vonPcB("wieder PC-B");
    plat::unload<frmAnzeige_WEB_Browser>();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    const QString m = boxen.texts()[0];
    EXPECT_TRUE(
        m.startsWith("Die Texte der Liste „Mittag früh“ (11:45 - 12:15 M1), Klasse 1A wurden inzwischen an "
                     "einem anderen Arbeitsplatz geändert. Ihre Texte wurden nicht gespeichert"))
        << m.toStdString();
    EXPECT_TRUE(m.contains("Text vor Tabelle: „wieder PC-B“")) << m.toStdString();
    EXPECT_FALSE(plat::isLoaded<frmAnzeige_WEB_Browser>());
    EXPECT_EQ(gespeichert(), "wieder PC-B");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "von PC-A");
    EXPECT_TRUE(w->Eingaben_Ungespeichert());

    boxen.clear();
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(gespeichert(), "von PC-A");
    EXPECT_FALSE(w->Eingaben_Ungespeichert());
}

// This workstation's unit editor moves the Friday the dialog shows while texts are typed there: activated again,
// the dialog shows the Friday at its new time and keeps the texts; O K saves them without a word of another
// workstation. When the editor deletes that Friday, the dialog has no unit chosen and keeps the texts.
TEST_F(ListentexteDerEinheit, TheOwnUnitEditorsChangeIsReadAtTheNextActivation) {
    const Art& a = kArten[0];
    neu(a);
    korrigieren(a, "FR", "11:45", "12:15", "12:00", "12:30");
    frmME_LZ_Anzeigen* w = oeffnen(3);
    waehlen(w->cmbME_LZ, 1);
    w->rtfVorher->setPlainText("Freitag getippt");
    korrigieren(a, "FR", "12:00", "12:30", "12:05", "12:35");
    w->Form_Activate();
    EXPECT_EQ(Einheitenauswahl::Angezeigt(w->cmbME_LZ, w->cmbME_LZ->currentIndex()), "Mittag früh  (12:05 - 12:35)");
    EXPECT_EQ(w->txtZeit->text(), "12:05 - 12:35");
    EXPECT_EQ(w->txtZeit_K_Name->text(), "12:05 - 12:35 M1");
    EXPECT_EQ(w->rtfVorher->toPlainText(), "Freitag getippt");
    ASSERT_TRUE(okUndWarten(w));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(zeilen(a), QStringList({"1A|12:05 - 12:35 M1"}));

    w->Form_Activate();
    waehlen(w->cmbME_LZ, 1);
    w->rtfNachher->setPlainText("noch nicht gespeichert");
    loeschen(a, "FR", "12:05", "12:35");
    w->Form_Activate();
    EXPECT_EQ(w->cmbME_LZ->count(), 1);
    EXPECT_EQ(w->cmbME_LZ->currentText(), "");
    EXPECT_EQ(w->txtZeit->text(), "");
    EXPECT_EQ(w->rtfNachher->toPlainText(), "noch nicht gespeichert");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Bitte wählen Sie eine Einheit aus der Liste aus!"});
    waehlen(w->cmbME_LZ, 0);
    EXPECT_EQ(w->rtfNachher->toPlainText(), "noch nicht gespeichert");
}

// Each entry's list stores the texts typed for it into its own row: typed entry by entry and saved with O K, the
// rows of the older version's times (Monday to Thursday, Friday) take their own entry's texts, a unit without a row
// gets one, and the other class's row and the row in other letter case stay as they were. Each entry then offers
// its own texts.
TEST_F(ListentexteDerEinheit, EachEntrysTypedTextsAreSavedIntoItsOwnRow) {
    const Art& a = kArten[0];
    neu(a);  // M1, every day at 11:45
    m2Aelter(a, "12:30 - 13:00", "12:35 - 13:05");
    zeileM2(a, "1A", "M2", "12:30 - 13:00 M2", "KOPF 1A M2");
    zeileM2(a, "1A", "M2", "12:35 - 13:05 M2", "FREITAG eigener Kopf");
    zeileM2(a, "1B", "M2", "12:30 - 13:00 M2", "1B bleibt");
    zeileM2(a, "1A", "m2", "12:30 - 13:00 m2", "klein");
    frmME_LZ_Anzeigen* w = oeffnen(3);
    ASSERT_EQ(w->cmbKlasse->currentText(), "1A");
    ASSERT_EQ(w->cmbME_LZ->count(), 3);
    jedeListeTippen(w);
    EXPECT_EQ(tabelleKlar(), QStringList({"1A|12:30 - 13:00 M2|Liste 1|nach 1", "1A|12:35 - 13:05 M2|Liste 2|nach 2",
                                          "1B|12:30 - 13:00 M2|1B bleibt|", "1A|12:30 - 13:00 m2|klein|",
                                          "1A|11:45 - 12:15 M1|Liste 0|nach 0"}));
    EXPECT_TRUE(boxen.shown().empty());
    w = oeffnen(3);
    EXPECT_EQ(angebot(w), QStringList({eintrag(a, "11:45 - 12:15", "Liste 0", "nach 0"),
                                       QStringLiteral("Mittag früh  (12:30 - 13:00)|Mittag früh|Liste 1|nach 1"),
                                       QStringLiteral("Mittag früh  (12:35 - 13:05)|Mittag früh|Liste 2|nach 2")}));
}

// This workstation's unit editor moves M2's Friday onto the time of a list whose texts are being typed (older data:
// the Thursday list read an older row of M2 found by its short name; the Friday has a row of its own). O K never
// tells the correction as another workstation's, and never writes over texts the office was not shown.
class EigeneKorrektur : public ListentexteDerEinheit {
protected:
    // Types into the list of entry `eintrag` (0 the Thursday's 12:45, 1 the Friday's 12:50), moves the Friday onto
    // 12:45 and presses O K; true when the list was made.
    bool tippenKorrigierenOk(int eintrag) {
        Art m2 = kArten[0];
        m2.kName = "M2";
        m2Aelter(m2, "12:45 - 13:15", "12:50 - 13:20");
        zeileM2(m2, "1A", "M2", "12:30 - 13:00 M2", "ALT");
        zeileM2(m2, "1A", "M2", "12:50 - 13:20 M2", "FREITAG");
        w = oeffnen(3);
        waehlen(w->cmbME_LZ, eintrag);
        EXPECT_EQ(w->rtfVorher->toPlainText(), eintrag == 0 ? "ALT" : "FREITAG");
        w->rtfVorher->setPlainText("neu getippt");
        korrigieren(m2, "FR", "12:50", "13:20", "12:45", "13:15");
        w->Form_Activate();
        EXPECT_EQ(w->txtZeit_K_Name->text(), "12:45 - 13:15 M2");
        const bool gelistet = okUndWarten(w);
        for (const QString& t : boxen.texts()) EXPECT_FALSE(t.contains("anderen Arbeitsplatz")) << t.toStdString();
        EXPECT_EQ(vorher("12:50 - 13:20 M2"), "FREITAG");
        return gelistet;
    }
    QString vorher(const QString& slot) {
        return plat::rtfToPlainText(
            db.scalar("SELECT Anmerkung_V FROM ME_LZ_AG_Notizen WHERE Zeit_K_Name = ?", {slot}).toString());
    }
    frmME_LZ_Anzeigen* w = nullptr;
};

// Typed on the Thursday list: the correction left that list its own row, and O K stores the texts into it.
TEST_F(EigeneKorrektur, TheThursdayListKeepsItsRowAndStoresTheTypedTexts) {
    ASSERT_TRUE(tippenKorrigierenOk(0));
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(vorher("12:30 - 13:00 M2"), "neu getippt");
    EXPECT_TRUE(tabelleKlar().join('\n').contains("neu getippt"));
}

// Typed on the Friday list: the Friday entry is now the Thursday's, whose list offers other texts; O K says that texts
// are already stored for it, shows them and keeps the typed texts in the window.
TEST_F(EigeneKorrektur, TheFridayListNowTheThursdaysShowsItsStoredTextsFirst) {
    EXPECT_FALSE(tippenKorrigierenOk(1));
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith(
        "Für die Liste „Mittag früh“ (12:45 - 13:15 M2), Klasse 1A sind bereits Texte gespeichert."))
        << boxen.texts()[0].toStdString();
    EXPECT_TRUE(boxen.texts()[0].contains("Text vor Tabelle: „ALT“")) << boxen.texts()[0].toStdString();
    EXPECT_EQ(w->rtfVorher->toPlainText(), "neu getippt");
    EXPECT_EQ(vorher("12:30 - 13:00 M2"), "ALT");
}
