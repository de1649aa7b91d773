// Texts typed key by key into the settings window's lists, where a longer entry that begins with the typed one
// stands above it: O K stores the entry the text names (letter case and blanks around it aside), and a text that
// names no entry as typed, whether the typing ends with Tab, with Enter or with the click on O K.
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "settings/frmEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/datenbank_fixture.h"
#include "support/testenv.h"
#include "support/tippen.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class EinstellungenGetippt : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        gNamensKuerzung = {};
        gNamensFolge = {};
        DatenbankTest::SetUp();
        // Made first, so listed first: the longer category above the one it begins with.
        db.insert("KategorieKontakte", {{"ID", 6}, {"Name", "Notfall Arzt"}});
        db.insert("KategorieKontakte", {{"ID", 7}, {"Name", "Notfall"}});
        db.insert("KategorieKontakte", {{"ID", 8}, {"Name", "Abholung Oma"}});
    }
    void TearDown() override {
        plat::unload<frmEinstellungen>();
        mdlAllgemein::Auswahl_Zuruecksetzen();
        DatenbankTest::TearDown();
    }
    QString wert(const QString& sql) { return db.scalar(sql).toString(); }
};

TEST_F(EinstellungenGetippt, OkSpeichertDenEintragDenDerTextNenntSonstDenText) {
    enum class Ende { Tab, Enter, OK };
    using Box = std::function<QComboBox*(frmEinstellungen*)>;
    const auto kategorie = [](size_t n) { return [n](frmEinstellungen* f) { return f->cmbKategorie[n]; }; };
    const auto kontakt = [](int n) {
        return QStringLiteral("SELECT KategorieKontakte FROM Einstellungen WHERE Feld = 'Kontakt' AND Nummer = %1")
            .arg(n);
    };
    struct Fall {
        Box box;
        QString getippt;
        Ende ende;
        QString sql;
        QString gespeichert;
    };
    const Fall faelle[] = {
        {kategorie(3), "notfall ", Ende::OK, kontakt(3), "Notfall"},
        {kategorie(4), "Notfall", Ende::Tab, kontakt(4), "Notfall"},
        {kategorie(5), "Notfall", Ende::Enter, kontakt(5), "Notfall"},
        {kategorie(6), "Abholung", Ende::OK, kontakt(6), "Abholung"},  // names no category: as typed
        {[](frmEinstellungen* f) { return f->cmbSchrift[0]; }, "1", Ende::OK,
         "SELECT Grösse FROM Einstellungen WHERE Feld = 'TabelleKopfZeile'", "1"},
        {[](frmEinstellungen* f) { return f->cmbSchrift[3]; }, "1", Ende::Enter,
         "SELECT Grösse FROM Einstellungen WHERE Feld = 'WochenPlanKopfZeile'", "1"},
        {[](frmEinstellungen* f) { return f->cmbNameZuerst[0]; }, "nachname vorname", Ende::Tab,
         "SELECT NameZuerst FROM Einstellungen WHERE Feld = 'Name_Liste_ME_LZ'", "Nachname Vorname"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.sql.toStdString() + " " + fall.getippt.toStdString());
        boxen.clear();
        frmEinstellungen* f = plat::form<frmEinstellungen>();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->Form_Activate();
        ASSERT_NE(wert(fall.sql), fall.gespeichert);
        QComboBox* c = fall.box(f);
        tippen::In(c, fall.getippt);
        EXPECT_EQ(c->currentText(), fall.getippt) << "completed while typing";
        if (fall.ende == Ende::Tab) tippen::Taste(Qt::Key_Tab);
        if (fall.ende == Ende::Enter) tippen::Taste(Qt::Key_Return);
        tippen::Klick(f->cmdOK);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{"Zur Übernahme der Daten bitte das Programm neu starten!"});
        EXPECT_EQ(wert(fall.sql), fall.gespeichert);
        EXPECT_FALSE(f->isVisible());
    }
}

// The category editor's buttons refill the category lists and keep a category chosen and not saved: one typed
// counts as the category it names.
TEST_F(EinstellungenGetippt, EineGetippteKategorieBleibtNachNeuGewaehlt) {
    frmEinstellungen* f = plat::form<frmEinstellungen>();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->Form_Activate();
    f->txtKategorie->setText("Elternabend");
    tippen::In(f->cmbKategorie[2], "notfall");
    tippen::Klick(f->cmdNeu);
    EXPECT_TRUE(boxen.shown().empty());
    EXPECT_EQ(f->cmbKategorie[2]->itemText(f->cmbKategorie[2]->count() - 1), "Elternabend");
    EXPECT_EQ(f->cmbKategorie[2]->currentText(), "Notfall");
    tippen::Klick(f->cmdOK);
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Zur Übernahme der Daten bitte das Programm neu starten!"});
    EXPECT_EQ(wert("SELECT KategorieKontakte FROM Einstellungen WHERE Feld = 'Kontakt' AND Nummer = 2"), "Notfall");
}

}  // namespace

namespace {

// The entry a list shows, typed again in other letters or with blanks and left by a click on BEENDEN, is no input
// to ask about; another entry typed is (Nein, the default, keeps the window with it).
TEST_F(EinstellungenGetippt, DerGezeigteEintragNeuGetipptIstKeineEingabe) {
    const QString frage = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
    struct Fall {
        std::function<QComboBox*(frmEinstellungen*)> box;
        std::function<QString(const QString&)> getippt;  // from the text shown
        bool gefragt;
    };
    const Fall faelle[] = {
        {[](frmEinstellungen* f) { return f->cmbKategorie[1]; }, [](const QString& t) { return t.toLower(); }, false},
        {[](frmEinstellungen* f) { return f->cmbKategorie[2]; }, [](const QString& t) { return " " + t.toUpper(); },
         false},
        {[](frmEinstellungen* f) { return f->cmbSchrift[0]; }, [](const QString& t) { return t + " "; }, false},
        {[](frmEinstellungen* f) { return f->cmbNameZuerst[1]; }, [](const QString& t) { return t.toLower(); }, false},
        {[](frmEinstellungen* f) { return f->cmbKategorie[3]; },
         [](const QString& t) { return t == "Notfall" ? QStringLiteral("abholung oma") : QStringLiteral("notfall"); },
         true},
        {[](frmEinstellungen* f) { return f->cmbSchrift[1]; }, [](const QString& t) { return t + "1"; }, true},
    };
    for (const Fall& fall : faelle) {
        frmEinstellungen* f = plat::form<frmEinstellungen>();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->Form_Activate();
        QComboBox* c = fall.box(f);
        const QString getippt = fall.getippt(c->currentText());
        SCOPED_TRACE(c->objectName().toStdString() + " " + c->currentText().toStdString() + " -> " +
                     getippt.toStdString());
        boxen.clear();
        tippen::In(c, getippt);
        tippen::Klick(f->cmdAbbrechen);
        EXPECT_EQ(boxen.texts(), fall.gefragt ? std::vector<QString>{frage} : std::vector<QString>{});
        EXPECT_EQ(f->isVisible(), fall.gefragt);
        plat::unload<frmEinstellungen>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
