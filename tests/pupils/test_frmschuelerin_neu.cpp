// One new pupil after another in one window: after NEU the saved pupil stands marked in the list, and the
// fields hold nothing of it for the next one (no pupil held, no lock) unless the user loads a pupil from the
// list on purpose, as to enter a brother or sister.
#include "platform/rtf.h"
#include "test_frmschuelerin_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <ostream>

using namespace fenstertest;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kMensa = QStringLiteral("12:00 - 12:30 M1");
const QString kChor = QStringLiteral("14:00 - 15:00 Chor");

class NeuerSchueler : public SchuelerFenster {
protected:
    void SetUp() override {
        SchuelerFenster::SetUp();
        klasse("1a", {0, 1, 2, 3, 4}, "08:00", "12:00");
        slot(1, "MO", kMensa);
        slot(3, "DI", kChor);
        db.insert("Bausteine", {{"Bausteine", "Musik"}});
        db.execute("UPDATE Einstellungen SET BeitragAktiv = 1 WHERE Feld LIKE 'Beitrag_%'");
        db.execute("UPDATE Einstellungen SET SchülerZusatz = 1 WHERE Feld IN ('Schwimmer', 'Baustein', 'Kennung')");
        // Pupils and school beginners listed before the new ones: the list must scroll to show them.
        for (int i = 1; i <= 12; ++i) {
            schueler(QStringLiteral("Albers%1").arg(i, 2, 10, QLatin1Char('0')), "Ida", "1a", 1);
            schueler(QStringLiteral("Albers%1").arg(i, 2, 10, QLatin1Char('0')), "Ole", "0a", 0);
        }
    }

    // The window opened in mode m as the main window opens it, shown and active.
    frmSchuelerIn* oeffnenAktiv(Modus m) {
        frmSchuelerIn* w = oeffnen(m);
        aktivieren(w);
        return w;
    }

    // Keys typed into w, umlauts included.
    static void tippen(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The first tab as the office types it, from the box with the cursor: surname, first name, birth date
    // and class, Tab between them.
    static void ersteSeiteTippen(const QString& nn, const QString& vn, const QString& geb, const QString& kl) {
        const QString werte[4] = {nn, vn, geb, kl};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tippen(QApplication::focusWidget(), werte[i]);
        }
    }

    // Everything beyond the first tab: marks, bookings, the contact tab with its remark, and fees.
    static void weitereAngabenTippen(frmSchuelerIn* w) {
        tippen(w->txtKennung, "K1");
        w->cmbBaustein->setCurrentIndex(w->cmbBaustein->findText("Musik"));
        w->chkSchwimmer->setChecked(true);
        w->cmbGR1[0]->setCurrentIndex(1);
        w->cmbGR3[1]->setCurrentIndex(1);
        w->SSTab1->setCurrentIndex(1);
        tippen(w->txtGV1[0], "Müller");
        tippen(w->txtGV1[1], "Petra");
        tippen(w->txtGV1[5], "0351 123456");
        tippen(w->txtGV2[0], "Müller");
        tippen(w->txtNotfallRN, "112");
        // a remark in bold, so that a format left in the box would show in the next remark
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        w->rtfAnmerkung->setCurrentCharFormat(fett);
        tippen(w->rtfAnmerkung, "Allergie: Nüsse");
        w->SSTab1->setCurrentIndex(2);
        w->txtBeitrag[0]->setFocus();
        tippen(w->txtBeitrag[0], "12,50");
        QTest::keyClick(w->txtBeitrag[0], Qt::Key_Tab);
        tippen(QApplication::focusWidget(), "3");
    }

    // The window unloaded and gone.
    static void weg() {
        plat::unload<frmSchuelerIn>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void neuKlicken(frmSchuelerIn* w) { QTest::mouseClick(w->cmdOK, Qt::LeftButton); }

    // A click of the mouse on the list row of pupil id.
    static void klicken(frmSchuelerIn* w, int id) {
        plat::ListView* l = w->lvwStammdaten;
        const int zeile = l->indexOfKey(mdlSchuelerDaten::Listenschluessel(id));
        ASSERT_GT(zeile, 0);
        l->scrollToItem(l->topLevelItem(zeile - 1));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          QPoint(20, l->visualItemRect(l->topLevelItem(zeile - 1)).center().y()));
    }

    int idVon(const QString& nn, const QString& vn) {
        return anzahl("SELECT ID FROM Stammdaten WHERE SCH_Name = ? AND SCH_Vorname = ?", {nn, vn});
    }

    // Every column of pupil id that the window writes from what it shows: all but the ID, the names and
    // the lock.
    QStringList gespeichert(int id) {
        const QStringList ohne = {"ID", "SCH_Name", "SCH_Vorname", "ZeitStempel", "PC_Name"};
        QStringList a;
        for (const QString& spalte :
             testenv::rows(db, "SELECT name FROM pragma_table_info('Stammdaten') ORDER BY cid")) {
            if (ohne.contains(spalte, Qt::CaseInsensitive)) continue;
            const plat::Value v = feld(id, '"' + spalte + '"');
            a << spalte + "=" + (v.isNull() ? QStringLiteral("<Null>") : v.toString());
        }
        return a;
    }

    // After a new pupil was saved: it stands marked and in view in the list, the window holds no pupil and
    // no lock is left, and the fields wait empty for the next one, the cursor in the surname box.
    void leerFuerDenNaechsten(frmSchuelerIn* w, int gespeichertId) {
        plat::ListView* l = w->lvwStammdaten;
        const int zeile = l->indexOfKey(mdlSchuelerDaten::Listenschluessel(gespeichertId));
        ASSERT_GT(zeile, 0);
        EXPECT_EQ(l->selectedIndex(), zeile);
        const QRect reihe = l->visualItemRect(l->topLevelItem(zeile - 1));  // in view, top to bottom
        EXPECT_TRUE(reihe.top() >= 0 && reihe.bottom() < l->viewport()->height()) << reihe.top();
        EXPECT_EQ(w->gehaltenerSchueler(), 0);
        EXPECT_EQ(gDatensatzID, 0);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stammdaten WHERE IFNULL(PC_Name, '') <> '' OR "
                         "IFNULL(ZeitStempel, '') <> ''"),
                  0);
        EXPECT_EQ(QApplication::focusWidget(), w->txtSCH[0]);
        EXPECT_TRUE(w->chkNeu->isChecked());
        for (QLineEdit* t : w->txtSCH) EXPECT_EQ(t->text(), "");
        EXPECT_EQ(w->txtGV1[0]->text(), "");
        EXPECT_EQ(w->txtGV1[5]->text(), "");
        EXPECT_EQ(w->txtNotfallRN->text(), "");
        EXPECT_EQ(w->rtfAnmerkung->toPlainText(), "");
        EXPECT_EQ(w->rtfAnmerkung->fontWeight(), QFont::Normal);
        for (QLineEdit* t : w->txtBeitrag) EXPECT_EQ(t->text(), "");
        EXPECT_EQ(w->txtKennung->text(), "");
        EXPECT_EQ(w->cmbBaustein->currentText(), "");
        EXPECT_FALSE(w->chkSchwimmer->isChecked());
        EXPECT_FALSE(w->chkNichtOG->isChecked());
        for (int n = 1; n <= 7; ++n)
            for (int d = 0; d < 5; ++d) {
                EXPECT_EQ(w->cmbGR(n, d)->currentText(), "") << n << d;
                EXPECT_TRUE(w->N_GR(n, d)->isHidden()) << n << d;
                EXPECT_TRUE(w->Y_GR(n, d)->isHidden()) << n << d;
            }
        EXPECT_EQ(w->txtU_Beginn[0]->text(), "");
    }
};

// Two new pupils in a row, as the office types them; the second on the first tab only. Then the same first
// tab in a window opened afresh: the second pupil is stored exactly as that one.
TEST_F(NeuerSchueler, TheNextNewPupilTakesNothingOfThePupilSavedBefore) {
    struct Fall {
        Modus modus;
        QString klasse, gespeicherteKlasse;
    };
    for (const Fall& f : {Fall{Modus::Neu, "1a", "1a"}, Fall{Modus::SA_Neu, "a", "0a"}}) {
        SCOPED_TRACE(f.klasse.toStdString());
        const QString zusatz = f.modus == Modus::Neu ? QString() : QStringLiteral("-SA");
        frmSchuelerIn* w = oeffnenAktiv(f.modus);
        ASSERT_EQ(QApplication::focusWidget(), w->txtSCH[0]);
        boxen.clear();

        ersteSeiteTippen("Müller" + zusatz, "Lena", "01.02.2016", f.klasse);
        weitereAngabenTippen(w);
        neuKlicken(w);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        const int erste = idVon("Müller" + zusatz, "Lena");
        ASSERT_GT(erste, 0);
        EXPECT_EQ(feld(erste, "Klasse").toString(), f.gespeicherteKlasse);
        EXPECT_EQ(feld(erste, "GV_Name1").toString(), "Müller");
        EXPECT_EQ(feld(erste, "Tel_privat1").toString(), "0351 123456");
        EXPECT_EQ(plat::rtfToPlainText(feld(erste, "Anmerkung").toString()), "Allergie: Nüsse");
        EXPECT_EQ(feld(erste, "Beitrag_0").currencyTenThousandths(), 125000);
        EXPECT_EQ(feld(erste, "GR1_MO").toString(), kMensa);
        EXPECT_EQ(feld(erste, "GR3_DI").toString(), kChor);
        EXPECT_EQ(feld(erste, "Baustein").toString(), "Musik");
        leerFuerDenNaechsten(w, erste);

        ersteSeiteTippen("Schmidt" + zusatz, "Jonas", "03.04.2016", f.klasse);
        neuKlicken(w);
        EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
        const int zweite = idVon("Schmidt" + zusatz, "Jonas");
        ASSERT_GT(zweite, 0);
        EXPECT_EQ(feld(zweite, "GV_Name1").toString(), "");
        EXPECT_EQ(feld(zweite, "Tel_privat1").toString(), "");
        EXPECT_EQ(plat::rtfToPlainText(feld(zweite, "Anmerkung").toString()), "");
        EXPECT_TRUE(feld(zweite, "Beitrag_0").isNull());
        EXPECT_EQ(feld(zweite, "GR1_MO").toString(), "");
        leerFuerDenNaechsten(w, zweite);

        // Closed: nothing to ask about.
        QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
        EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().front().toStdString();
        EXPECT_TRUE(w->isHidden());

        // The same first tab in a window made afresh.
        weg();
        w = oeffnenAktiv(f.modus);
        ersteSeiteTippen("Schulz" + zusatz, "Jonas", "03.04.2016", f.klasse);
        neuKlicken(w);
        const int frisch = idVon("Schulz" + zusatz, "Jonas");
        ASSERT_GT(frisch, 0);
        EXPECT_EQ(gespeichert(zweite), gespeichert(frisch));
        weg();
    }
}

// A pupil clicked in the list after a save loads under its lock, and a new pupil saved from it takes its
// values on purpose: a brother or sister.
TEST_F(NeuerSchueler, APupilClickedAfterASaveLoadsAndANewPupilSavedFromItTakesItsValues) {
    const int adler = schueler("Adler", "Tim", "1a", 1, true,
                               {{"GV_Name1", "Adler"},
                                {"Tel_privat1", "0351 999"},
                                {"Anmerkung", plat::plainTextToRtf("Brille")},
                                {"Beitrag_0", plat::Value::currency(125000)},
                                {"GR1_MO", kMensa}});
    notiz(adler, "GR1", 0, kMensa);
    frmSchuelerIn* w = oeffnenAktiv(Modus::Neu);
    ersteSeiteTippen("Zander", "Kai", "", "1a");
    neuKlicken(w);
    const int zander = idVon("Zander", "Kai");
    ASSERT_GT(zander, 0);
    leerFuerDenNaechsten(w, zander);

    // The marked pupil clicked: loaded under the lock.
    klicken(w, zander);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(w->gehaltenerSchueler(), zander);
    EXPECT_EQ(w->txtSCH[0]->text(), "Zander");
    EXPECT_EQ(feld(zander, "PC_Name").toString(), "PC-A");

    // The brother clicked: loaded with his note mark; the pupil before is given back.
    klicken(w, adler);
    ASSERT_EQ(w->gehaltenerSchueler(), adler);
    EXPECT_EQ(feld(adler, "PC_Name").toString(), "PC-A");
    EXPECT_EQ(feld(zander, "PC_Name").toString(), "");
    EXPECT_EQ(w->txtGV1[0]->text(), "Adler");
    EXPECT_FALSE(w->Y_GR1[0]->isHidden());

    // His sister typed over his names and saved as new: she takes his contacts, remark, fees and bookings,
    // not his note.
    w->txtSCH[1]->setFocus();
    w->txtSCH[1]->selectAll();
    tippen(w->txtSCH[1], "Tina");
    boxen.clear();
    neuKlicken(w);
    EXPECT_TRUE(boxen.texts().empty()) << boxen.texts().front().toStdString();
    const int tina = idVon("Adler", "Tina");
    ASSERT_GT(tina, 0);
    EXPECT_EQ(feld(tina, "GV_Name1").toString(), "Adler");
    EXPECT_EQ(feld(tina, "Tel_privat1").toString(), "0351 999");
    EXPECT_EQ(plat::rtfToPlainText(feld(tina, "Anmerkung").toString()), "Brille");
    EXPECT_EQ(feld(tina, "Beitrag_0").currencyTenThousandths(), 125000);
    EXPECT_EQ(feld(tina, "GR1_MO").toString(), kMensa);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz WHERE SCH_ID = ?", {tina}), 0);
    // and the window is empty for the next one; the brother's lock is given back
    leerFuerDenNaechsten(w, tina);

    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    EXPECT_TRUE(boxen.shown().empty());
}

// The list cannot be read after the save (a table of the work groups is gone): the message says that the
// pupil was saved, and the window is empty for the next one as after any save.
TEST_F(NeuerSchueler, ANewPupilWhoseListCannotBeReadAfterItsSaveIsReportedAsSaved) {
    frmSchuelerIn* w = oeffnenAktiv(Modus::Neu);
    ersteSeiteTippen("Zander", "Kai", "", "1a");
    weitereAngabenTippen(w);
    db.execute("DROP TABLE GR7");
    boxen.clear();
    neuKlicken(w);
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(
        boxen.texts()[0].startsWith("Die Daten wurden gespeichert. Die Schülerliste konnte aber nicht neu "
                                    "aus der Datenbank gelesen werden."))
        << boxen.texts()[0].toStdString();
    const int zander = idVon("Zander", "Kai");
    ASSERT_GT(zander, 0);
    EXPECT_EQ(feld(zander, "GV_Name1").toString(), "Müller");
    EXPECT_EQ(w->txtGV1[0]->text(), "");
    EXPECT_TRUE(w->chkNeu->isChecked());
    EXPECT_EQ(w->gehaltenerSchueler(), 0);
    boxen.clear();
    QTest::mouseClick(w->cmdBeenden, Qt::LeftButton);
    EXPECT_TRUE(boxen.shown().empty());
}

}  // namespace
