// A work group's list text belongs to its long name on all its days: deleting one of its days leaves the text to
// the lists of its other days, and the text goes with the last day, also when another workstation deleted the
// other days meanwhile.
#include "ag_fixture.h"

#include "units/mdlEinheitenSchreiben.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include <functional>

using namespace mdlEinheitenSchreiben;

namespace {

class AgListentext : public agtest::AgTest {
protected:
    void SetUp() override {
        AgTest::SetUp();
        klasse(QStringLiteral("1a"));
    }
    static EinheitEingabe fussball(const QString& tag) {
        EinheitEingabe e;
        e.kName = QStringLiteral("Fb");
        e.lName = QStringLiteral("Fußball");
        e.tag = tag;
        e.von = QStringLiteral("14:00");
        e.bis = QStringLiteral("15:30");
        e.betreuer = QStringLiteral("Herr Kraus");
        e.ort = QStringLiteral("Halle");
        return e;
    }
    // "Fußball" on Monday and Wednesday, created as the unit editor does.
    static void anlegen() {
        EinheitEingabe e = fussball({});
        e.tage = {true, false, true, false, false};
        mdlAllgemein::Datenbank_Oeffnen();
        ASSERT_TRUE(AG_Daten_NEU(e));
        mdlAllgemein::Datenbank_Schliessen();
    }
    std::int64_t id(const char* tag) {
        return db.scalar(QStringLiteral("SELECT ID FROM GR3 WHERE L_Name = 'Fußball' AND Tag = ?"), {tag}).toLong();
    }
    // The unit editor deletes that day of the group, chosen just before.
    void loeschen(const char* tag) {
        const std::int64_t i = id(tag);
        mdlAllgemein::Datenbank_Oeffnen();
        const GewaehlteEinheit u{i, QStringLiteral("14:00 - 15:30"), tag, QStringLiteral("14:00 - 15:30 Fb"),
                                 mdlEinheiten::Einheit_Lesen(mdlEinheiten::Gruppe::Arbeitsgruppe, i).value()};
        EXPECT_EQ(AG_Daten_LOESCHEN(fussball(tag), u), Ergebnis::Geschrieben);
        mdlAllgemein::Datenbank_Schliessen();
    }
    // Shows the dialog and runs its activation, as when the user comes back to it.
    static frmAG_Anzeigen* oeffnen() {
        frmAG_Anzeigen* w = plat::form<frmAG_Anzeigen>();
        w->show();
        w->Form_Activate();
        return w;
    }
    // Each entry of the group box, chosen in turn: its day and the text before the table it offers.
    static QStringList angebot(frmAG_Anzeigen* w) {
        QStringList l;
        for (int i = 0; i < w->cmbAG->count(); ++i) {
            w->cmbAG->setCurrentIndex(i);
            w->cmbAG_Click();
            l << w->cmbAG->currentText() + "|" + w->txtTag->text() + "|" + w->rtfVorher->toPlainText();
        }
        return l;
    }
    int texte() { return static_cast<int>(db.scalar("SELECT COUNT(*) FROM ME_LZ_AG_Notizen").toLong()); }
};

}  // namespace

// The text is written in the Monday list (its row carries Monday); Monday goes: the Wednesday list offers it;
// Wednesday goes: the text goes. Then the same with the Monday deleted at another workstation meanwhile.
TEST_F(AgListentext, TheTextStaysWithTheGroupUntilItsLastDay) {
    anlegen();
    frmAG_Anzeigen* w = oeffnen();
    ASSERT_EQ(w->cmbAG->count(), 2);
    w->cmbAG->setCurrentIndex(0);
    w->cmbAG_Click();
    ASSERT_EQ(w->txtTag->text(), "MO");
    w->rtfVorher->setPlainText("Bitte Sportzeug mitbringen");
    frmAnzeige_WEB_Browser* v = plat::form<frmAnzeige_WEB_Browser>();
    QSignalSpy angezeigt(v, &frmAnzeige_WEB_Browser::berichtAngezeigt);
    w->cmdOK->click();
    ASSERT_TRUE(!angezeigt.isEmpty() || angezeigt.wait(testenv::kSchranke));
    ASSERT_EQ(testenv::rows(db, "SELECT Typ, L_Name, Tag FROM ME_LZ_AG_Notizen"),
              QStringList({"Arbeitsgruppe|Fußball|MO"}));

    loeschen("MO");
    w = oeffnen();
    EXPECT_EQ(angebot(w), QStringList({"Fußball|MI|Bitte Sportzeug mitbringen"}));
    loeschen("MI");
    EXPECT_EQ(texte(), 0);
    w = oeffnen();
    EXPECT_EQ(w->cmbAG->count(), 0);

    // Monday goes at another workstation while this one deletes the Wednesday it chose.
    anlegen();
    db.insert(QStringLiteral("ME_LZ_AG_Notizen"),
              {{"Typ", "Arbeitsgruppe"}, {"L_Name", "Fußball"}, {"Tag", "MI"}, {"Anmerkung_V", "Text"}});
    const std::int64_t mo = id("MO");
    const QByteArray name = qgetenv("ComputerName");
    qputenv("ComputerName", "PC-B");
    {
        plat::Transaction t(db);
        for (const char* tabelle : {"GR3", "GR4", "GR5", "GR6", "GR7"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(QLatin1String(tabelle)), {mo});
        t.commit();
    }
    qputenv("ComputerName", name);
    EXPECT_EQ(texte(), 1);
    loeschen("MI");
    EXPECT_EQ(texte(), 0);
    EXPECT_TRUE(boxen.shown().empty());
}
