// The lesson times, lesson units, classes, building-block and timetable windows, driven offscreen
// against a real database file, with the scripted message box.
#include "classes/Steuerelemente.h"
#include "classes/frmBaustein.h"
#include "classes/frmKlassenNeuLoeschen.h"
#include "classes/frmMsgBox.h"
#include "classes/frmStundenplan.h"
#include "classes/frmUnterrichtseinheiten.h"
#include "classes/frmUnterrichtszeiten.h"
#include "classes/mdlKlassenDaten.h"
#include "klassen_fixture.h"
#include "platform/listview.h"
#include "shell/Klassenregel.h"
#include "shell/mdlFehler.h"
#include "support/klassenschreibweisen.h"
#include "support/tippen.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

using klassentest::KlassenTest;
namespace mb = plat::mb;

namespace {

// A click with the mouse on row index (1-based) of a list view.
void zeileKlicken(plat::ListView* l, int index) {
    QTreeWidgetItem* it = l->topLevelItem(index - 1);
    ASSERT_NE(it, nullptr);
    l->scrollToItem(it);
    const QRect r = l->visualItemRect(it);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.left() + l->columnWidth(0) + 20, r.center().y()));
}
// A click with the mouse on the entry in row `row` (0-based) of a list box.
void eintragKlicken(QListWidget* l, int row) {
    QListWidgetItem* it = l->item(row);
    ASSERT_NE(it, nullptr);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it).center());
}

// Index of the row whose sub-item column holds text.
int zeileMit(plat::ListView* l, int column, const QString& text) {
    for (int i = 1; i <= l->itemCount(); ++i)
        if (l->cellText(i, column) == text) return i;
    return 0;
}
bool istFehler(const QWidget* w) {
    return klassenfenster::Hintergrund(w) == QColor::fromRgb(klassenfenster::FarbeFehler);
}

// The refusal of typed times: a line for each box, then the format with the latest time the box takes.
QString zeitMeldung(const std::vector<std::pair<QString, QString>>& textUndFeld, const char* bis) {
    QString m;
    for (const auto& [text, feld] : textUndFeld)
        m += QStringLiteral("Die Uhrzeit „") + text + QStringLiteral("“ im Feld „") + feld +
             QStringLiteral("“ ist ungültig.\n");
    return m + QStringLiteral("Bitte geben Sie die Zeit im Format hh:mm (00:00 bis ") + QString::fromLatin1(bis) +
           QStringLiteral(") ein.");
}
// Texts that are no time "hh:mm", in the format or out of it.
const char* const kKeineZeiten[] = {"25:99", "-1:00", "7:5",   "7:45",  " 7:30",
                                    "07.45", "23:60", "24:01", "ab:cd", "12:3a"};

template <class T> T* zeigen() {
    T* w = plat::form<T>();
    w->show();
    w->Form_Activate();
    return w;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Lesson times
// ---------------------------------------------------------------------------------------------------

class Unterrichtszeiten : public KlassenTest {
protected:
    frmUnterrichtszeiten* oeffnen() { return zeigen<frmUnterrichtszeiten>(); }
    // Chooses the row of class k and weekday tag with the mouse.
    void waehlen(frmUnterrichtszeiten* w, const QString& k, const QString& tag) {
        for (int i = 1; i <= w->lvwKlasse->itemCount(); ++i)
            if (w->lvwKlasse->subItem(i, 1) == k && w->lvwKlasse->subItem(i, 2) == tag) {
                zeileKlicken(w->lvwKlasse, i);
                return;
            }
        FAIL() << "no row " << k.toStdString() << " " << tag.toStdString();
    }
    QString zeit(const QString& k, const QString& tag, const char* spalte) {
        return mdlKlassenDaten_Zeit(db.scalar(
            QStringLiteral("SELECT %1 FROM Klassen WHERE Klasse=? AND Tag=?").arg(QLatin1String(spalte)), {k, tag}));
    }
    static QString mdlKlassenDaten_Zeit(const plat::Value& v) {
        const QDateTime dt = v.toDateTime();
        return v.isNull() ? QStringLiteral("<leer>") : dt.time().toString("hh:mm");
    }
};

TEST_F(Unterrichtszeiten, ListeZeigtSpaltenUndLeereZeitenLeer) {
    klasse("2b", "07:45", "00:00");
    auto* w = oeffnen();
    const QStringList koepfe = {"ID", "Klasse", "Tag", "Beginn-VM", "Ende-VM", "Beginn-NM", "Ende-NM"};
    for (int c = 0; c < koepfe.size(); ++c) EXPECT_EQ(w->lvwKlasse->columnHeaderText(c), koepfe[c]);
    ASSERT_EQ(w->lvwKlasse->itemCount(), 5);
    const std::int64_t id = db.scalar("SELECT ID FROM Klassen WHERE Tag='MO'").toLong();
    EXPECT_EQ(w->lvwKlasse->itemText(1), QStringLiteral("%1").arg(id, 4, 10, QChar('0')));
    EXPECT_EQ(w->lvwKlasse->itemKey(1), QStringLiteral("A%1").arg(id, 5, 10, QChar('0')));
    EXPECT_EQ(w->lvwKlasse->subItem(1, 3), "07:45");
    EXPECT_EQ(w->lvwKlasse->subItem(1, 4), "");  // 00:00
    EXPECT_EQ(w->lvwKlasse->subItem(1, 5), "");  // no value
    EXPECT_EQ(w->lvwKlasse->font().family(), "Arial");
}

// Every box that holds no time of day is named in one message, in the unit editor's words; only those
// boxes are marked, they keep their text, and nothing is written. The columns hold a time of day, so
// 24:00 is refused here too.
TEST_F(Unterrichtszeiten, KeineUhrzeitWirdMitIhremFeldGemeldetUndNichtGespeichert) {
    klasse("1a");
    auto* w = oeffnen();
    waehlen(w, "1a", "MI");
    EXPECT_EQ(w->txtKlasse->text(), "1a");
    EXPECT_EQ(w->txtTag->text(), "MI");
    const QStringList vorher = abbild();
    std::vector<const char*> falsch(std::begin(kKeineZeiten), std::end(kKeineZeiten));
    falsch.push_back("24:00");
    for (const char* t : falsch) {
        SCOPED_TRACE(t);
        const std::array<QString, 4> texte{"07:45", QString::fromLatin1(t), "", "15:00"};
        for (int k = 0; k < 4; ++k) w->Zeitfelder()[k]->setText(texte[k]);
        boxen.clear();
        w->cmdOK->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{zeitMeldung({{texte[1], "Ende Vormittag"}}, "23:59")});
        EXPECT_EQ(boxen.shown()[0].style, 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(istFehler(w->Zeitfelder()[k]), k == 1) << k;
            EXPECT_EQ(w->Zeitfelder()[k]->text(), texte[k]);
        }
    }
    // Several such boxes: one message, a line for each in the order of the boxes; a box corrected since
    // goes back to white.
    const std::array<QString, 4> texte{"-1:00", "12:00", "25:99", "24:00"};
    for (int k = 0; k < 4; ++k) w->Zeitfelder()[k]->setText(texte[k]);
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(
        boxen.texts(),
        std::vector<QString>{zeitMeldung(
            {{"-1:00", "Beginn Vormittag"}, {"25:99", "Beginn Nachmittag"}, {"24:00", "Ende Nachmittag"}}, "23:59")});
    for (int k = 0; k < 4; ++k) EXPECT_EQ(istFehler(w->Zeitfelder()[k]), k != 1) << k;
    EXPECT_EQ(abbild(), vorher);
}

TEST_F(Unterrichtszeiten, GuteZeitenWerdenGespeichertLeereAlsNullUhr) {
    klasse("1a");
    klasse("1b");
    auto* w = oeffnen();
    waehlen(w, "1a", "DI");
    w->txtUnterrichtsbeginn->setText("07:45");
    w->txtUnterrichtsende->setText("23:59");
    w->txtUnterrichtsendeNM->setText("15:10");
    w->cmdOK->click();
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(zeit("1a", "DI", "Unterrichtsbeginn"), "07:45");
    EXPECT_EQ(zeit("1a", "DI", "Unterrichtsende"), "23:59");
    EXPECT_EQ(zeit("1a", "DI", "UnterrichtsbeginnNM"), "00:00");
    EXPECT_EQ(zeit("1a", "DI", "UnterrichtsendeNM"), "15:10");
    EXPECT_EQ(zeit("1b", "DI", "Unterrichtsbeginn"), "<leer>");
    EXPECT_EQ(zeit("1a", "MO", "Unterrichtsbeginn"), "<leer>");
    for (QLineEdit* t : {w->txtKlasse, w->txtTag, w->txtUnterrichtsbeginn, w->txtUnterrichtsende,
                         w->txtUnterrichtsbeginnNM, w->txtUnterrichtsendeNM})
        EXPECT_TRUE(t->text().isEmpty());
    // The list shows the new times at once; 00:00 empty, in the list and in the box.
    int i = 0;
    for (int k = 1; k <= w->lvwKlasse->itemCount(); ++k)
        if (w->lvwKlasse->subItem(k, 1) == "1a" && w->lvwKlasse->subItem(k, 2) == "DI") i = k;
    ASSERT_GT(i, 0);
    EXPECT_EQ(w->lvwKlasse->subItem(i, 3), "07:45");
    EXPECT_EQ(w->lvwKlasse->subItem(i, 5), "");
    EXPECT_EQ(w->lvwKlasse->subItem(i, 6), "15:10");
    zeileKlicken(w->lvwKlasse, i);
    EXPECT_EQ(w->txtUnterrichtsbeginnNM->text(), "");
    EXPECT_EQ(w->txtUnterrichtsendeNM->text(), "15:10");
    EXPECT_EQ(gDatensatzID, 0);  // the pupil window's chosen record is not touched

    // A second OK after the save has no chosen row: nothing is written, the user is told, the typed time stays.
    const QStringList vorher = abbild();
    w->txtKlasse->clear();
    w->txtTag->clear();
    w->DatensatzID = 0;
    w->txtUnterrichtsbeginn->setText("09:00");
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(abbild(), vorher);
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith("Bitte wählen Sie zuerst in der Liste")) << boxen.texts()[0].toStdString();
    EXPECT_EQ(w->txtUnterrichtsbeginn->text(), "09:00");
}

// A lesson ends after it begins, in the morning and in the afternoon: a pair whose end is not after its begin
// is refused with one message naming both boxes, both are marked, the typed times stay and nothing is written.
// A pair left empty or half filled (00:00 is "no time") is saved as before.
TEST_F(Unterrichtszeiten, EinEndeNichtNachDemBeginnWirdMitBeidenFeldernGemeldetUndNichtGespeichert) {
    klasse("1a", "07:45", "12:00");
    auto* w = oeffnen();
    const QString zeile = QStringLiteral("\nim Feld „%1“ steht %2, im Feld „%3“ %4.");
    const QString kopf = QStringLiteral("Das Ende des Unterrichts muss nach seinem Beginn liegen:");
    const QString fuss = QStringLiteral("\nBitte korrigieren Sie Ihre Eingabe.");
    const QString vm = zeile.arg("Beginn Vormittag", "13:00", "Ende Vormittag", "08:00");
    struct Fall {
        std::array<QString, 4> texte;
        QString meldung;               // empty: saved
        std::array<bool, 4> markiert;  // refused: the boxes marked
    };
    const Fall faelle[] = {
        {{"13:00", "08:00", "", ""}, kopf + vm + fuss, {true, true, false, false}},
        {{"08:00", "08:00", "13:00", "15:00"},
         kopf + zeile.arg("Beginn Vormittag", "08:00", "Ende Vormittag", "08:00") + fuss,
         {true, true, false, false}},
        {{"", "12:00", "15:00", "14:59"},
         kopf + zeile.arg("Beginn Nachmittag", "15:00", "Ende Nachmittag", "14:59") + fuss,
         {false, false, true, true}},
        {{"13:00", "08:00", "16:00", "16:00"},
         kopf + vm + zeile.arg("Beginn Nachmittag", "16:00", "Ende Nachmittag", "16:00") + fuss,
         {true, true, true, true}},
        {{"08:00", "", "", "15:00"}, {}, {}},
        {{"08:00", "00:00", "00:00", "00:00"}, {}, {}},
        {{"07:59", "08:00", "12:00", "23:59"}, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.texte[0] + "-" + f.texte[1] + " " + f.texte[2] + "-" + f.texte[3]).toStdString());
        waehlen(w, "1a", "MO");
        const QStringList vorher = abbild();
        for (int k = 0; k < 4; ++k) w->Zeitfelder()[k]->setText(f.texte[k]);
        boxen.clear();
        w->cmdOK->click();
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(boxen.texts().empty());
            EXPECT_EQ(zeit("1a", "MO", "Unterrichtsbeginn"), f.texte[0].isEmpty() ? "00:00" : f.texte[0]);
            EXPECT_EQ(zeit("1a", "MO", "UnterrichtsendeNM"), f.texte[3].isEmpty() ? "00:00" : f.texte[3]);
            continue;
        }
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(abbild(), vorher);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(istFehler(w->Zeitfelder()[k]), f.markiert[k]) << k;
            EXPECT_EQ(w->Zeitfelder()[k]->text(), f.texte[k]) << k;
        }
        EXPECT_EQ(w->txtKlasse->text(), "1a");
    }
}

TEST_F(Unterrichtszeiten, SpaltenklickSortiertUndKehrtUm) {
    klasse("1b", "08:00");
    klasse("1a", "07:45");
    auto* w = oeffnen();
    auto spalte = [&](int c) {
        QStringList l;
        for (int i = 1; i <= w->lvwKlasse->itemCount(); ++i) l << w->lvwKlasse->cellText(i, c);
        return l;
    };
    const QStringList ids = spalte(0);
    w->lvwKlasse_ColumnClick(0);  // "ID": nothing
    EXPECT_EQ(spalte(0), ids);
    w->lvwKlasse_ColumnClick(2);  // each click reverses the list's order: descending first
    EXPECT_EQ(spalte(2).mid(0, 4), (QStringList{"MO", "MO", "MI", "MI"}));
    w->lvwKlasse_ColumnClick(2);
    EXPECT_EQ(spalte(2).mid(0, 4), (QStringList{"DI", "DI", "DO", "DO"}));
    w->lvwKlasse_ColumnClick(3);
    EXPECT_EQ(spalte(3).first(), "08:00");
    EXPECT_EQ(spalte(3).last(), "07:45");
}

// The rows of one class stand together whatever blanks and letter case an older file gave them: by the class, then
// the weekday, then the older row first (the one the pupil window reads).
TEST_F(Unterrichtszeiten, ZeilenEinerKlasseStehenInJederSchreibweiseZusammen) {
    klassenschreibweisen::Klasse_Eintragen(db, "2c", "2", "c");
    klassenschreibweisen::Klasse_Eintragen(db, "3a", "3", "a");
    klassenschreibweisen::Klasse_Eintragen(db, " 2C", "2", "C");
    auto* w = oeffnen();
    QStringList zeilen;
    for (int i = 1; i <= w->lvwKlasse->itemCount(); ++i)
        zeilen << w->lvwKlasse->subItem(i, 1) + "|" + w->lvwKlasse->subItem(i, 2);
    EXPECT_EQ(zeilen.mid(0, 4), (QStringList{"2c|MO", " 2C|MO", "2c|DI", " 2C|DI"}));
    EXPECT_EQ(zeilen.mid(10, 2), (QStringList{"3a|MO", "3a|DI"}));
}

TEST_F(Unterrichtszeiten, HilfeZeigtDenText) {
    auto* w = oeffnen();
    w->mnuErlaeuterung->trigger();
    ASSERT_TRUE(plat::isLoaded<frmMsgBox>());
    const QString t = plat::form<frmMsgBox>()->lblMsgBox->text();
    EXPECT_TRUE(t.startsWith("Tragen Sie hier BEGINN und ENDE des Unterrichts je Klasse ein.\r\n\r\nDiese Daten"));
    EXPECT_TRUE(t.contains("verwendet. \r\n\r\nFolgende Varianten sind möglich:\r\n\r\n1. Unterricht"));
    EXPECT_TRUE(t.contains("Unterricht:\r\nEs wird nur das Unterrichtsende"));
    EXPECT_TRUE(
        t.endsWith("Nachmittag\r\nEs werden Unterrichtsbeginn und Unterrichtsende für den Vormittag und den "
                   "Nachmittag benötigt!"));
}

// ---------------------------------------------------------------------------------------------------
// Lesson units
// ---------------------------------------------------------------------------------------------------

class Unterrichtseinheiten : public KlassenTest {
protected:
    frmUnterrichtseinheiten* oeffnen(bool* flag) {
        mdlAllgemein::Auswahl_Zuruecksetzen();
        *flag = true;
        return zeigen<frmUnterrichtseinheiten>();
    }
    void waehlen(frmUnterrichtseinheiten* w, const QString& zeit) {
        const int i = zeileMit(w->lvwUE, 1, zeit);
        ASSERT_GT(i, 0);
        zeileKlicken(w->lvwUE, i);
    }
    void eingeben(frmUnterrichtseinheiten* w, const QString& von, const QString& bis) {
        w->txtZeitVon->setText(von);
        w->txtZeitBis->setText(bis);
        w->cmdOK->click();
    }
};

TEST_F(Unterrichtseinheiten, ModusBestimmtBeschriftungen) {
    struct Fall {
        bool* flag;
        const char* titel;
        const char* knopf;
    };
    const Fall faelle[] = {{&gModusUE_Neu, "Unterrichtseinheit Neueingabe", "O K"},
                           {&gModusUE_Korrektur, "Unterrichtseinheit Korrigieren", "KORREKTUR"},
                           {&gModusUE_Loeschen, "Unterrichtseinheit Löschen", "LÖSCHEN"}};
    for (const Fall& f : faelle) {
        auto* w = oeffnen(f.flag);
        EXPECT_EQ(w->caption(), QString::fromUtf8(f.titel));
        EXPECT_EQ(w->cmdOK->text(), QString::fromUtf8(f.knopf));
        EXPECT_TRUE(w->lblText1->text().startsWith("Mit den hier eingegebenen Unterrichtseinheiten"));
    }
}

// Empty boxes are named first; then every box that holds no time "hh:mm" (00:00 to 24:00) is named in one
// message, in the unit editor's words. The boxes keep their text, nothing is written or renumbered.
TEST_F(Unterrichtseinheiten, KeineUhrzeitWirdMitIhremFeldGemeldet) {
    einheit(1, "07:45 - 08:30", 7);
    auto* w = oeffnen(&gModusUE_Neu);
    struct Fall {
        QString von, bis, meldung;
        bool vonFehler, bisFehler;
    };
    const QString leer = "Feld Zeit Von und Feld Zeit Bis dürfen nicht leer sein!";
    std::vector<Fall> faelle = {
        {"", "ab:cd", leer, true, false},
        {"", "", leer, true, true},
        {"7:45", "99:99", zeitMeldung({{"7:45", "Zeit Von"}, {"99:99", "Zeit Bis"}}, "24:00"), true, true},
    };
    for (const char* t : kKeineZeiten) {
        const QString z = QString::fromLatin1(t);
        faelle.push_back({z, "08:30", zeitMeldung({{z, "Zeit Von"}}, "24:00"), true, false});
        faelle.push_back({"07:45", z, zeitMeldung({{z, "Zeit Bis"}}, "24:00"), false, true});
    }
    const QStringList vorher = abbild();
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.von + " - " + f.bis).toStdString());
        boxen.clear();
        eingeben(w, f.von, f.bis);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(istFehler(w->txtZeitVon), f.vonFehler);
        EXPECT_EQ(istFehler(w->txtZeitBis), f.bisFehler);
        EXPECT_EQ(w->txtZeitVon->text(), f.von);  // the input stays
        EXPECT_EQ(w->txtZeitBis->text(), f.bis);
    }
    EXPECT_EQ(abbild(), vorher);

    // 24:00 closes the day.
    boxen.clear();
    eingeben(w, "23:15", "24:00");
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(text("SELECT Zeit FROM Unterrichtseinheiten WHERE ID=2"), "23:15 - 24:00");
}

// A unit an earlier version stored with an impossible time: a correction must give it a real time, and a
// deletion removes it as it stands.
TEST_F(Unterrichtseinheiten, EinheitMitUnmoeglicherZeitWirdKorrigiertOderGeloescht) {
    einheit(1, "-1:00 - 08:45", 1);
    einheit(2, "25:99 - 26:00", 2);
    for (int n = 1; n <= 7; ++n) slot(n, "frueh", "-1:00 - 08:45");
    auto* w = oeffnen(&gModusUE_Korrektur);
    waehlen(w, "-1:00 - 08:45");
    const QStringList vorher = abbild();
    boxen.clear();
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{zeitMeldung({{"-1:00", "Zeit Von"}}, "24:00")});
    EXPECT_EQ(abbild(), vorher);
    boxen.clear();
    eingeben(w, "08:00", "08:45");
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(ueZeiten("frueh"), QStringList(7, "08:00 - 08:45").join('|'));

    w = oeffnen(&gModusUE_Loeschen);
    waehlen(w, "25:99 - 26:00");
    boxen.clear();
    boxen.answer(mb::Yes);
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].title, "Unterrichtseinheit löschen");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Unterrichtseinheiten WHERE ID=2"), 0);
}

TEST_F(Unterrichtseinheiten, NeueingabeLegtAnUndNummeriert) {
    einheit(3, "09:00 - 09:45", 1);
    auto* w = oeffnen(&gModusUE_Neu);
    zeileKlicken(w->lvwUE, 1);
    EXPECT_TRUE(w->txtZeitVon->text().isEmpty());  // a click fills nothing in this mode
    eingeben(w, "10:00", "09:00");
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(text("SELECT Zeit FROM Unterrichtseinheiten WHERE ID=4"), "10:00 - 09:00");
    EXPECT_EQ(anzahl("SELECT Sort_NR FROM Unterrichtseinheiten WHERE ID=4"), 2);
    EXPECT_EQ(w->lvwUE->itemCount(), 2);
    EXPECT_EQ(w->lvwUE->subItem(2, 1), "10:00 - 09:00");
    EXPECT_TRUE(w->txtZeitVon->text().isEmpty());
}

TEST_F(Unterrichtseinheiten, KorrekturSchreibtGenauDieSlotsDerAltenZeit) {
    einheit(1, "07:45 - 08:30", 1);
    einheit(2, "08:30 - 09:15", 2);
    for (int n = 1; n <= 7; ++n) {
        slot(n, "alt", "07:45 - 08:30");
        slot(n, "andere", "08:30 - 09:15");
        slot(n, "ohne", "");
    }
    auto* w = oeffnen(&gModusUE_Korrektur);

    // Without a chosen row OK writes nothing and says so.
    const QStringList vorher = abbild();
    eingeben(w, "07:50", "08:35");
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith("Bitte wählen Sie zuerst die Unterrichtseinheit"));
    EXPECT_EQ(abbild(), vorher);

    // Choosing the row gives up the times typed before (asked, Ja).
    boxen.answer(mb::Yes);
    waehlen(w, "07:45 - 08:30");
    EXPECT_EQ(w->txtZeitVon->text(), "07:45");
    EXPECT_EQ(w->txtZeitBis->text(), "08:30");
    boxen.clear();
    eingeben(w, "07:50", "08:35");
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(ueZeiten("alt"), QStringList(7, "07:50 - 08:35").join('|'));
    EXPECT_EQ(ueZeiten("andere"), QStringList(7, "08:30 - 09:15").join('|'));
    EXPECT_EQ(ueZeiten("ohne"), QStringList(7, "").join('|'));
    EXPECT_EQ(zeileMit(w->lvwUE, 1, "07:50 - 08:35"), 1);

    // The chosen row is forgotten after the action: a second OK changes nothing.
    const QStringList danach = abbild();
    eingeben(w, "06:00", "06:45");
    EXPECT_EQ(abbild(), danach);

    // Chosen again, the unit holds its new time, and a second correction finds the slots.
    boxen.answer(mb::Yes);
    waehlen(w, "07:50 - 08:35");
    eingeben(w, "08:00", "08:45");
    EXPECT_EQ(ueZeiten("alt"), QStringList(7, "08:00 - 08:45").join('|'));
}

TEST_F(Unterrichtseinheiten, KorrekturAufDieZeitEinerAnderenEinheitWirdAbgelehnt) {
    einheit(1, "15:30 - 16:15", 1);
    einheit(2, "16:15 - 17:00", 2);
    slot(1, "a", "15:30 - 16:15");
    notiz(1, 1, "15:30 - 16:15", "MO", "a");
    auto* w = oeffnen(&gModusUE_Korrektur);
    waehlen(w, "15:30 - 16:15");
    const QStringList vorher = abbild();
    eingeben(w, "16:15", "17:00");
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{
                  "Die Zeit „16:15 - 17:00“ hat bereits eine andere Unterrichtseinheit. Die Zuordnungen von Mensa, "
                  "Lernzeit und Arbeitsgruppen und die Tagesplan-Notizen beider Einheiten wären danach nicht mehr zu "
                  "unterscheiden. Es wurde nichts gespeichert. Wollen Sie zwei Unterrichtseinheiten tauschen, geben "
                  "Sie zuerst einer von beiden eine freie Zeit."});
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(w->txtZeitVon->text(), "16:15");
    EXPECT_EQ(w->txtZeitBis->text(), "17:00");

    // The chosen unit stays chosen: a free time typed over it is taken, with the note.
    boxen.clear();
    eingeben(w, "15:35", "16:20");
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(notizUEs(), "1:15:35 - 16:20");
}

TEST_F(Unterrichtseinheiten, LoeschenNachFrage) {
    einheit(1, "07:45 - 08:30", 1);
    einheit(2, "08:30 - 09:15", 2);
    einheit(3, "09:15 - 10:00", 3);
    for (int n = 1; n <= 7; ++n) slot(n, "weg", "08:30 - 09:15");
    auto* w = oeffnen(&gModusUE_Loeschen);
    waehlen(w, "08:30 - 09:15");
    const QStringList vorher = abbild();
    boxen.answer(mb::No);
    w->cmdOK->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].title, "Unterrichtseinheit löschen");
    EXPECT_EQ(boxen.shown()[0].style, 20);
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(w->txtZeitVon->text(), "08:30");

    boxen.answer(mb::Yes);
    w->cmdOK->click();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Unterrichtseinheiten WHERE ID=2"), 0);
    EXPECT_EQ(ueZeiten("weg"), QStringList(7, "").join('|'));
    EXPECT_EQ(anzahl("SELECT Sort_NR FROM Unterrichtseinheiten WHERE ID=3"), 2);
    EXPECT_EQ(w->lvwUE->itemCount(), 2);
}

TEST_F(Unterrichtseinheiten, ModuswechselVergisstDieGewaehlteZeile) {
    einheit(1, "07:45 - 08:30", 1);
    for (int n = 1; n <= 7; ++n) slot(n, "a", "07:45 - 08:30");
    auto* w = oeffnen(&gModusUE_Loeschen);
    waehlen(w, "07:45 - 08:30");
    oeffnen(&gModusUE_Korrektur);
    const QStringList vorher = abbild();
    eingeben(w, "09:00", "09:45");
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].contains("korrigiert"));
    EXPECT_EQ(abbild(), vorher);
}

// The shared reset of another opener clears the flags, not the mode the window was opened in.
TEST_F(Unterrichtseinheiten, NachDemZuruecksetzenBleibtDerModusDesFensters) {
    einheit(1, "09:00 - 09:45", 5);
    einheit(2, "08:00 - 08:45", 5);
    auto* w = oeffnen(&gModusUE_Neu);
    mdlAllgemein::Auswahl_Zuruecksetzen();
    w->Form_Activate();
    eingeben(w, "10:00", "10:45");
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Unterrichtseinheiten"), 3);
    EXPECT_EQ(anzahl("SELECT Sort_NR FROM Unterrichtseinheiten WHERE ID=2"), 1);
    EXPECT_EQ(anzahl("SELECT Sort_NR FROM Unterrichtseinheiten WHERE Zeit = '10:00 - 10:45'"), 3);
    EXPECT_TRUE(w->txtZeitVon->text().isEmpty());
    EXPECT_EQ(w->caption(), "Unterrichtseinheit Neueingabe");
}

// Without a mode ever set (no opener) OK only renumbers.
TEST_F(Unterrichtseinheiten, OhneModusWirdNurNummeriert) {
    einheit(1, "09:00 - 09:45", 5);
    einheit(2, "08:00 - 08:45", 5);
    mdlAllgemein::Auswahl_Zuruecksetzen();
    auto* w = zeigen<frmUnterrichtseinheiten>();
    eingeben(w, "10:00", "10:45");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Unterrichtseinheiten"), 2);
    EXPECT_EQ(anzahl("SELECT Sort_NR FROM Unterrichtseinheiten WHERE ID=2"), 1);
    EXPECT_TRUE(w->txtZeitVon->text().isEmpty());
}

// ---------------------------------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------------------------------

class Klassen : public KlassenTest {
protected:
    frmKlassenNeuLoeschen* oeffnen() {
        klassenlistenLesen();
        return zeigen<frmKlassenNeuLoeschen>();
    }
    static QStringList liste(frmKlassenNeuLoeschen* w) {
        QStringList l;
        for (int i = 0; i < w->lstKlassen->count(); ++i) l << w->lstKlassen->item(i)->text();
        return l;
    }
};

TEST_F(Klassen, AktiveSchuelerVerhindernDasLoeschen) {
    struct Fall {
        int aktive, inaktive;
        const char* meldung;
    };
    const Fall faelle[] = {
        {1, 3,
         "In dieser Klasse ist noch 1 Schüler vorhanden. Sie müssen vorher diesen Schüler löschen oder dessen Klasse "
         "ändern!"},
        {3, 2,
         "In dieser Klasse sind noch 3 Schüler vorhanden. Sie müssen vorher diese Schüler löschen oder deren Klasse "
         "ändern!"},
    };
    for (const Fall& f : faelle) {
        db.execute("DELETE FROM Stammdaten");
        db.execute("DELETE FROM Klassen");
        klasse("4c");
        for (int i = 0; i < f.inaktive; ++i) schueler("Inaktiv", "4c", false);
        for (int i = 0; i < f.aktive; ++i) schueler("Aktiv", "4c", true);
        auto* w = oeffnen();
        boxen.clear();
        w->txtKlasse->setText("4c");
        const QStringList vorher = abbild();
        w->cmdLoeschen->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(abbild(), vorher);
        EXPECT_EQ(w->txtKlasse->text(), "4c");
    }
}

TEST_F(Klassen, KlasseOhneAktiveSchuelerWirdNachDerFrageGeloescht) {
    klasse("3'a");
    klasse("3b");
    const int p = schueler("Alt", "3'a", false);
    auto* w = oeffnen();
    EXPECT_EQ(liste(w), (QStringList{"3'A", "3B"}));
    QTest::mouseClick(w->lstKlassen->viewport(), Qt::LeftButton, {},
                      w->lstKlassen->visualItemRect(w->lstKlassen->item(0)).center());
    EXPECT_EQ(w->txtKlasse->text(), "3'A");

    boxen.answer(mb::No);
    w->cmdLoeschen->click();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse=?", {"3'a"}), 5);
    EXPECT_EQ(w->txtKlasse->text(), "3'A");

    boxen.clear();
    boxen.answer(mb::Yes);
    w->cmdLoeschen->click();
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_EQ(boxen.shown()[0].text, "Klasse wirklich löschen?");
    EXPECT_EQ(boxen.shown()[0].title, "Klasse löschen");
    EXPECT_EQ(boxen.shown()[0].style, 20);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse=?", {"3'a"}), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 5);
    EXPECT_EQ(text("SELECT Klasse FROM Stammdaten WHERE ID=?", {p}), "3'a");
    EXPECT_TRUE(w->txtKlasse->text().isEmpty());
    EXPECT_EQ(liste(w), QStringList{"3B"});
    EXPECT_EQ(gAnzahlKlassen, 1);
}

TEST_F(Klassen, UnbekannteKlasseUndNeueKlasse) {
    auto* w = oeffnen();
    w->cmdLoeschen->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Klasse  ist nicht vorhanden!"});

    boxen.clear();
    w->txtKlasse->setText("5c");
    w->cmdNeu->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 5c wurde erstellt!"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse='5c'"), 5);
    EXPECT_EQ(liste(w), QStringList{"5C"});
    EXPECT_EQ(w->txtKlasse->text(), "5c");

    // Pupils in a class that table Klassen no longer holds: the refusal, not the not-found message.
    db.execute("DELETE FROM Klassen");
    schueler("Aktiv", "5c", true);
    boxen.clear();
    w->cmdLoeschen->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith("In dieser Klasse ist noch 1 Schüler"));
}

// A class name longer than the lists and reports show is refused with a message, never cut; the typed text stays.
// A name too long or holding an emoji is refused with its message: nothing is stored, the list does not
// show it and the typed name stays.
TEST_F(Klassen, ZuLangerKlassennameOderEmojiWirdAbgelehnt) {
    auto* w = oeffnen();
    const QString zuLang = "Der Name einer Klasse darf höchstens 10 Zeichen lang sein.";
    const QString emoji = QString::fromUtf8("1😀");
    struct Fall {
        QString name;
        QString meldung;
        bool angelegt;
    };
    const Fall faelle[] = {
        {QString(300, QLatin1Char('x')), zuLang, false},
        {"Vorklasse11", zuLang, false},
        {emoji,
         "Die Klasse " + emoji + " wurde nicht erstellt: Das Zeichen „" + QString::fromUtf8("😀") +
             "“ kann nicht in einem Klassennamen stehen. Bitte verwenden Sie Ziffern und Buchstaben, zum Beispiel 5c.",
         false},
        {"Vorklasse1", "Die Klasse Vorklasse1 wurde erstellt!", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        boxen.clear();
        w->txtKlasse->setText(f.name);
        w->cmdNeu->click();
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse=?", {f.name}), f.angelegt ? 5 : 0);
        EXPECT_EQ(Klassenregel::Enthaelt(liste(w), f.name), f.angelegt);
        EXPECT_EQ(w->txtKlasse->text(), f.name);
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 5);
}

// An older file holds the class list as "1a " and "3B " (and "3b" beside it) and the pupils as "1a", "1A" and "3b":
// the window lists each class once and counts, refuses, finds and deletes one class in all its spellings.
TEST_F(Klassen, EineKlasseInAllenSchreibweisen) {
    using namespace klassenschreibweisen;
    Klasse_Eintragen(db, "1a ", "1", "a");
    Klasse_Eintragen(db, "3B ", "3", "B");
    Klasse_Eintragen(db, "3b", "3", "b");
    Klasse_Eintragen(db, "4c", "4", "c");
    Schueler_Eintragen(db, "Aa", "Kim", "1a", 1);
    Schueler_Eintragen(db, "Ab", "Kim", "1A", 1);
    Schueler_Eintragen(db, "Ac", "Kim", "1a ", 1, false);
    Schueler_Eintragen(db, "Ba", "Kim", "3b", 3, false);
    auto* w = oeffnen();
    EXPECT_EQ(liste(w), (QStringList{"1A", "3B", "4C"}));
    const QStringList vorher = abbild();

    w->txtKlasse->setText("1a ");
    w->cmdLoeschen->click();
    w->txtKlasse->setText("3b");
    w->cmdNeu->click();
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"In dieser Klasse sind noch 2 Schüler vorhanden. Sie müssen vorher "
                                                   "diese Schüler löschen oder deren Klasse ändern!",
                                                   "Klasse 3b ist bereits vorhanden!"}));
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(w->lstKlassen->selectedItems().value(0) ? w->lstKlassen->selectedItems()[0]->text() : "", "3B");

    // Every row of 3b in both spellings, after Ja only; its pupil keeps the class text.
    boxen.clear();
    boxen.answer(mb::No);
    w->cmdLoeschen->click();
    EXPECT_EQ(abbild(), vorher);
    boxen.answer(mb::Yes);
    w->cmdLoeschen->click();
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{"Klasse wirklich löschen?", "Klasse wirklich löschen?"}));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE trimmed_nocase_key(Klasse)='3b'"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 10);
    EXPECT_EQ(text("SELECT Klasse FROM Stammdaten WHERE SCH_Name='Ba'"), "3b");
    EXPECT_EQ(liste(w), (QStringList{"1A", "4C"}));
    EXPECT_TRUE(w->txtKlasse->text().isEmpty());
}

// Another workstation puts a pupil into the class while the question is open: nothing is deleted, and the message
// says why.
TEST_F(Klassen, SchuelerDesAnderenArbeitsplatzesNachDerFrageVerhindertDasLoeschen) {
    klassenschreibweisen::Klasse_Eintragen(db, "3B ", "3", "B");
    auto* w = oeffnen();
    w->txtKlasse->setText("3B");
    boxen.onShow = [this](const plat::ShownBox& b) {
        if (b.text == "Klasse wirklich löschen?")
            andererArbeitsplatz([this] { klassenschreibweisen::Schueler_Eintragen(db, "Neu", "Kim", "3b", 3); });
    };
    boxen.answer(mb::Yes);
    w->cmdLoeschen->click();
    boxen.onShow = nullptr;
    EXPECT_EQ(boxen.texts(), (std::vector<QString>{
                                 "Klasse wirklich löschen?",
                                 "Die Klasse 3B wurde nicht gelöscht: An einem anderen Arbeitsplatz wurde inzwischen "
                                 "ein Schüler in diese Klasse eingetragen. In dieser Klasse ist noch 1 Schüler "
                                 "vorhanden. Sie müssen vorher diesen Schüler löschen oder dessen Klasse ändern!"}));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen"), 5);
    EXPECT_EQ(w->txtKlasse->text(), "3B");
    EXPECT_EQ(liste(w), QStringList{"3B"});
}

// The class the list put into the box, typed again in other letters or with blanks around it, is no input: BEENDEN
// leaves without a question. Another class asks; Nein keeps it typed, Ja shows the class of the list again.
TEST_F(Klassen, DieGewaehlteKlasseAndersGeschriebenIstKeineEingabe) {
    klasse("2b");
    klasse("2c");
    struct Fall {
        const char* getippt;
        bool gefragt;
    };
    for (const Fall& f : {Fall{"2b", false}, Fall{" 2B ", false}, Fall{"2c", true}, Fall{" 2C", true}}) {
        SCOPED_TRACE(f.getippt);
        auto* w = oeffnen();
        QTest::mouseClick(w->lstKlassen->viewport(), Qt::LeftButton, {},
                          w->lstKlassen->visualItemRect(w->lstKlassen->item(0)).center());
        ASSERT_EQ(w->txtKlasse->text(), "2B");
        w->txtKlasse->selectAll();
        QTest::keyClicks(w->txtKlasse, QString::fromLatin1(f.getippt));
        boxen.clear();
        if (f.gefragt) boxen.answer(mb::No);
        w->cmdBeenden->click();
        EXPECT_EQ(boxen.texts(), f.gefragt ? std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. "
                                                                  "Wollen Sie sie verwerfen?"}
                                           : std::vector<QString>{});
        EXPECT_EQ(w->isVisible(), f.gefragt);
        EXPECT_EQ(w->txtKlasse->text(), f.getippt);
        if (!f.gefragt) continue;
        boxen.answer(mb::Yes);
        w->cmdBeenden->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->txtKlasse->text(), "2B");
    }
}

// A drag with the mouse from one class to another chooses the class it ends on, as a click does: LÖSCHEN deletes the
// class the list marks. With a name typed, the drag asks first; Nein keeps the name, and the list marks the class the
// name is (none where it names none).
TEST_F(Klassen, EinZugMitDerMausWaehltDieKlasseAufDerErEndet) {
    klasse("9x");
    klasse("9y");
    klasse("9z");
    auto* w = oeffnen();
    ASSERT_EQ(liste(w), (QStringList{"9X", "9Y", "9Z"}));
    const auto ziehen = [w](int von, int nach) {
        QWidget* vp = w->lstKlassen->viewport();
        const auto mitte = [w](int r) { return w->lstKlassen->visualItemRect(w->lstKlassen->item(r)).center(); };
        QTest::mousePress(vp, Qt::LeftButton, {}, mitte(von));
        for (int r = von; r != nach; r += nach > von ? 1 : -1) QTest::mouseMove(vp, mitte(r));
        QTest::mouseMove(vp, mitte(nach));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, mitte(nach));
    };
    const auto markiert = [w] {
        const QList<QListWidgetItem*> m = w->lstKlassen->selectedItems();
        return m.isEmpty() ? QString() : m.first()->text();
    };
    const auto fokus = [w] { return w->lstKlassen->currentItem() ? w->lstKlassen->currentItem()->text() : QString(); };

    eintragKlicken(w->lstKlassen, 1);
    ASSERT_EQ(w->txtKlasse->text(), "9Y");
    ziehen(1, 2);
    EXPECT_EQ(w->txtKlasse->text(), "9Z");
    EXPECT_EQ(markiert(), "9Z");
    boxen.answer(mb::Yes);
    w->cmdLoeschen->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Klasse wirklich löschen?"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse='9z'"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Klassen WHERE Klasse IN ('9x', '9y')"), 10);
    ASSERT_EQ(liste(w), (QStringList{"9X", "9Y"}));

    // Typed names: Nein at the drag keeps the name, and the list marks the class it is as its focus row.
    struct Fall {
        const char* getippt;
        const char* markiert;
    };
    for (const Fall& f : {Fall{"9y", "9Y"}, Fall{"Getippt", ""}}) {
        SCOPED_TRACE(f.getippt);
        w->txtKlasse->setText(QString::fromLatin1(f.getippt));
        boxen.clear();
        boxen.answer(mb::No);
        ziehen(1, 0);
        EXPECT_EQ(boxen.texts(),
                  std::vector<QString>{"Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?"});
        EXPECT_EQ(w->txtKlasse->text(), f.getippt);
        EXPECT_EQ(markiert(), f.markiert);
        EXPECT_EQ(fokus(), f.markiert);
    }
}

// The class the window marks itself (after NEU, when the window opens again) is the list's focus row: Down chooses the
// class after it.
TEST_F(Klassen, DieTastenGehenVonDerMarkiertenKlasseAus) {
    for (const char* k : {"1a", "2b", "4d"}) klasse(k);
    auto* w = oeffnen();
    const auto runter = [w] {
        QApplication::setActiveWindow(w);
        w->lstKlassen->setFocus(Qt::TabFocusReason);
        tippen::Taste(Qt::Key_Down);
    };

    w->txtKlasse->setText("3c");
    w->cmdNeu->click();
    ASSERT_EQ(liste(w), (QStringList{"1A", "2B", "3C", "4D"}));
    runter();
    EXPECT_EQ(w->txtKlasse->text(), "4D");

    eintragKlicken(w->lstKlassen, 1);
    ASSERT_EQ(w->txtKlasse->text(), "2B");
    w->cmdLoeschen->setFocus();
    w->cmdBeenden->click();
    ASSERT_FALSE(w->isVisible());
    ASSERT_EQ(zeigen<frmKlassenNeuLoeschen>(), w);
    runter();
    EXPECT_EQ(w->txtKlasse->text(), "3C");
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Die Klasse 3c wurde erstellt!"});
}

// ---------------------------------------------------------------------------------------------------
// Building blocks
// ---------------------------------------------------------------------------------------------------

class Bausteine : public KlassenTest {
protected:
    frmBaustein* oeffnen(const QString& tag) {
        frmBaustein* w = plat::form<frmBaustein>();
        w->Tag = tag;
        w->show();
        w->Form_Activate();
        return w;
    }
    QString baustein(int id) { return text("SELECT Baustein FROM Stammdaten WHERE ID=?", {id}); }
};

TEST_F(Bausteine, UmbenennenTraegtDenNamenGenauZuDenSchuelern) {
    db.insert("Bausteine", {{"ID", 12}, {"Bausteine", "Sport' AG"}});
    db.insert("Bausteine", {{"ID", 13}, {"Bausteine", "Chor"}});
    const int a = schueler("Ahn", "1a", true, "Sport' AG");
    const int b = schueler("Bo", "2a", false, "Sport' AG");
    const int c = schueler("Cem", "1a", true, "Chor");
    const int d = schueler("Dag", "1a", true, "");
    auto* w = oeffnen("Korrektur");
    EXPECT_EQ(w->cmdOK->text(), "KORREKTUR");
    EXPECT_EQ(w->lvwBausteine->itemText(1), "0012");
    EXPECT_EQ(w->lvwBausteine->itemKey(1), "A00012");
    EXPECT_EQ(w->lvwBausteine->columnHeaderText(1), "                BAUSTEINE");

    // Without a chosen row: a message and nothing written.
    w->txtBaustein->setText("Schwimmen");
    const QStringList vorher = abbild();
    w->cmdOK->click();
    ASSERT_EQ(boxen.texts().size(), 1u);
    EXPECT_TRUE(boxen.texts()[0].startsWith("Bitte wählen Sie zuerst den Baustein"));
    EXPECT_EQ(abbild(), vorher);

    // Choosing the row gives up the name typed before (asked, Ja).
    boxen.answer(mb::Yes);
    zeileKlicken(w->lvwBausteine, 1);
    EXPECT_EQ(w->txtBaustein->text(), "Sport' AG");
    w->txtBaustein->setText("Schwimmen");
    boxen.clear();
    w->cmdOK->click();
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(baustein(a), "Schwimmen");
    EXPECT_EQ(baustein(b), "Schwimmen");
    EXPECT_EQ(baustein(c), "Chor");
    EXPECT_EQ(baustein(d), "");
    EXPECT_EQ(w->lvwBausteine->subItem(1, 1), "Schwimmen");
    EXPECT_TRUE(w->txtBaustein->text().isEmpty());

    // The chosen row is forgotten: renaming again without a click relabels nobody.
    w->txtBaustein->setText("Chor");
    const QStringList danach = abbild();
    w->cmdOK->click();
    EXPECT_EQ(abbild(), danach);
}

TEST_F(Bausteine, NeuUndLoeschenMitFrage) {
    auto* w = oeffnen("Neu");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(), std::vector<QString>{"Feld Baustein ist leer!"});
    w->txtBaustein->setText("Chor");
    w->cmdOK->click();
    db.execute("UPDATE Bausteine SET ID=7");
    w->txtBaustein->setText("Chor");
    w->cmdOK->click();
    EXPECT_EQ(text("SELECT group_concat(ID) FROM (SELECT ID FROM Bausteine ORDER BY ID)"), "7,8");
    const int a = schueler("Ahn", "1a", true, "Chor");

    // In "Neu" a click fills nothing; switching to "Löschen" needs a click there.
    zeileKlicken(w->lvwBausteine, 1);
    EXPECT_TRUE(w->txtBaustein->text().isEmpty());
    w = oeffnen("Löschen");
    EXPECT_EQ(w->cmdOK->text(), "LÖSCHEN");
    zeileKlicken(w->lvwBausteine, 1);
    boxen.clear();
    boxen.answer(mb::No);
    w->cmdOK->click();
    EXPECT_EQ(boxen.shown().at(0).title, "Baustein löschen");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Bausteine"), 2);
    EXPECT_EQ(w->txtBaustein->text(), "Chor");
    boxen.answer(mb::Yes);
    w->cmdOK->click();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Bausteine WHERE ID=7"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Bausteine WHERE ID=8"), 1);
    EXPECT_EQ(baustein(a), "");
    EXPECT_EQ(w->lvwBausteine->itemCount(), 1);
}

TEST_F(Bausteine, ModuswechselVergisstDieWahl) {
    db.insert("Bausteine", {{"ID", 1}, {"Bausteine", "Chor"}});
    const int a = schueler("Ahn", "1a", true, "Chor");
    auto* w = oeffnen("Löschen");
    zeileKlicken(w->lvwBausteine, 1);
    w = oeffnen("Korrektur");
    w->txtBaustein->setText("Theater");
    w->cmdOK->click();
    EXPECT_EQ(baustein(a), "Chor");
    EXPECT_EQ(text("SELECT Bausteine FROM Bausteine WHERE ID=1"), "Chor");
}

// ---------------------------------------------------------------------------------------------------
// Timetable grid
// ---------------------------------------------------------------------------------------------------

class Stundenplan : public KlassenTest {
protected:
    void einheiten(int n) {
        for (int i = 0; i < n; ++i)
            einheit(i + 1, QStringLiteral("%1:00 - %1:45").arg(7 + i, 2, 10, QChar('0')), n - i);
    }
    frmStundenplan* oeffnen() {
        klassenlistenLesen();
        return zeigen<frmStundenplan>();
    }
    // Every row of table Stundenplan by ID: "ID|Klasse|UE|MO|FR", joined with "; ".
    QString zeilen() {
        QStringList l;
        const plat::Recordset rs = db.query("SELECT ID, Klasse, UE, MO, FR FROM Stundenplan ORDER BY ID");
        for (int r = 0; r < rs.count(); ++r) {
            QStringList z;
            for (int c = 0; c < 5; ++c) z << rs.at(r, c).toString();
            l << z.join('|');
        }
        return l.join("; ");
    }
};

TEST_F(Stundenplan, EineSpalteJeEinheitUndBreiteAbElf) {
    klasse("1a");
    struct Fall {
        int einheiten;
        int breiteZusatz;
    };
    for (const Fall f : {Fall{3, 0}, Fall{10, 0}, Fall{11, 1050}, Fall{14, 4200}}) {
        db.execute("DELETE FROM Unterrichtseinheiten");
        einheiten(f.einheiten);
        auto* w = oeffnen();
        int sichtbar = 0;
        for (QLabel* k : w->lblUE) sichtbar += k->isVisibleTo(w) ? 1 : 0;
        EXPECT_EQ(sichtbar, f.einheiten);
        // Columns in the order of Sort_NR: the last unit by time comes first.
        EXPECT_EQ(w->lblUE[0]->text(), QStringLiteral("%1:00 - %1:45").arg(6 + f.einheiten, 2, 10, QChar('0')));
        EXPECT_EQ(w->frmStundenplan1->width(), plat::twips(frmStundenplan::kRahmenBreite + f.breiteZusatz));
        EXPECT_EQ(w->width(), plat::twips(frmStundenplan::kFensterBreite + f.breiteZusatz));
        EXPECT_EQ(w->Zelle(4, f.einheiten - 1)->objectName(), QStringLiteral("txtFR(%1)").arg(f.einheiten - 1));
        plat::unload<frmStundenplan>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Stundenplan, SpeichernLesenUndKlassenwechsel) {
    klasse("1a");
    klasse("2b");
    einheiten(2);  // column 0: 08:00 - 08:45, column 1: 07:00 - 07:45
    auto* w = oeffnen();
    EXPECT_EQ(w->cmbKlasse->currentText(), "1A");
    w->Zelle(0, 0)->setText("Deutsch");
    w->Zelle(4, 1)->setText("Kunst");
    w->cmdOK->click();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stundenplan WHERE Klasse='1a'"), 2);
    EXPECT_EQ(text("SELECT MO FROM Stundenplan WHERE Klasse='1a' AND UE='08:00 - 08:45'"), "Deutsch");
    EXPECT_EQ(text("SELECT FR FROM Stundenplan WHERE Klasse='1a' AND UE='07:00 - 07:45'"), "Kunst");
    w->Zelle(0, 0)->setText("Mathe");
    w->cmdOK->click();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stundenplan"), 2);
    EXPECT_EQ(text("SELECT MO FROM Stundenplan WHERE Klasse='1a' AND UE='08:00 - 08:45'"), "Mathe");
    EXPECT_TRUE(boxen.texts().empty());

    w->cmbKlasse->setCurrentText("2B");
    EXPECT_TRUE(w->Zelle(0, 0)->text().isEmpty());
    EXPECT_TRUE(w->Zelle(4, 1)->text().isEmpty());
    w->cmbKlasse->setCurrentText("1A");
    EXPECT_EQ(w->Zelle(0, 0)->text(), "Mathe");
    EXPECT_EQ(w->Zelle(4, 1)->text(), "Kunst");

    // After a unit's time changed, its old rows no longer show.
    db.execute("UPDATE Unterrichtseinheiten SET Zeit='08:05 - 08:50' WHERE Zeit='08:00 - 08:45'");
    w->Form_Activate();
    EXPECT_TRUE(w->Zelle(0, 0)->text().isEmpty());
    EXPECT_EQ(w->Zelle(4, 1)->text(), "Kunst");
}

// A class stored "2c " and "2C" in table Klassen, its timetable rows " 2C" and "2c": the box offers 2C once, the grid
// shows the class's first row of a unit, and saving updates that row by its ID and adds the other unit under the class
// list's first spelling without its blanks.
TEST_F(Stundenplan, KlasseInJederSchreibweiseWirdGelesenUndGespeichert) {
    klassenschreibweisen::Klasse_Eintragen(db, "2c ", "2", "c");
    klassenschreibweisen::Klasse_Eintragen(db, "2C", "2", "C");
    einheiten(2);  // column 0: 08:00 - 08:45, column 1: 07:00 - 07:45
    db.insert("Stundenplan", {{"ID", 7}, {"Klasse", " 2C"}, {"UE", "08:00 - 08:45"}, {"MO", "Deutsch"}});
    db.insert("Stundenplan", {{"ID", 9}, {"Klasse", "2c"}, {"UE", "08:00 - 08:45"}, {"MO", "Alt"}});
    auto* w = oeffnen();
    ASSERT_EQ(w->cmbKlasse->count(), 1);
    EXPECT_EQ(w->cmbKlasse->currentText(), "2C");
    EXPECT_EQ(w->Zelle(0, 0)->text(), "Deutsch");
    w->Zelle(0, 0)->setText("Mathe");
    w->Zelle(4, 1)->setText("Kunst");
    w->cmdOK->click();
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(zeilen(), "7| 2C|08:00 - 08:45|Mathe|; 9|2c|08:00 - 08:45|Alt|; 10|2c|07:00 - 07:45||Kunst");
    EXPECT_FALSE(w->Eingaben_Ungespeichert());
}

// Another workstation changed or removed a row the grid read, or gave a unit a row, before O K: nothing is saved and
// the window asks. Ja shows the stored timetable; Nein keeps the typed texts, and the next O K saves them.
TEST_F(Stundenplan, AenderungEinesAnderenArbeitsplatzesWirdNichtStillUeberschrieben) {
    klassenschreibweisen::Klasse_Eintragen(db, "2c ", "2", "c");
    einheiten(2);
    struct Fall {
        const char* name;
        const char* andererArbeitsplatz;
        bool ja;
        const char* gezeigt;  // cells (MO, 0) and (FR, 1) after Ja
    };
    const Fall faelle[] = {
        {"row changed", "UPDATE Stundenplan SET MO='Sport' WHERE ID=7", false, ""},
        {"row removed", "DELETE FROM Stundenplan WHERE ID=7", true, "|"},
        {"unit given a row", "INSERT INTO Stundenplan (ID, Klasse, UE, FR) VALUES (8, '2C', '07:00 - 07:45', 'Chor')",
         true, "Deutsch|Chor"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Stundenplan");
        db.insert("Stundenplan", {{"ID", 7}, {"Klasse", "2c "}, {"UE", "08:00 - 08:45"}, {"MO", "Deutsch"}});
        plat::unload<frmStundenplan>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* w = oeffnen();
        w->Zelle(0, 0)->setText("Mathe");
        w->Zelle(4, 1)->setText("Kunst");
        andererArbeitsplatz([&] { db.execute(QString::fromUtf8(f.andererArbeitsplatz)); });
        const QString nachB = zeilen();
        boxen.clear();
        boxen.answer(f.ja ? mb::Yes : mb::No);
        w->cmdOK->click();
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text,
                  "Der Stundenplan der Klasse 2C wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde "
                  "nichts gespeichert.\nWollen Sie den gespeicherten Stundenplan anzeigen? Ihre Eingaben gehen dann "
                  "verloren. Mit „Nein“ bleiben Ihre Eingaben stehen, und „O K“ speichert sie an Stelle der Änderung.");
        EXPECT_EQ(boxen.shown()[0].style, mb::YesNo + mb::Exclamation + mb::DefaultButton2);
        EXPECT_EQ(zeilen(), nachB);
        if (f.ja) {
            EXPECT_EQ(w->Zelle(0, 0)->text() + "|" + w->Zelle(4, 1)->text(), QString::fromUtf8(f.gezeigt));
            EXPECT_FALSE(w->Eingaben_Ungespeichert());
        } else {
            EXPECT_EQ(w->Zelle(0, 0)->text(), "Mathe");
            boxen.clear();
            w->cmdOK->click();
            EXPECT_TRUE(boxen.texts().empty());
            EXPECT_EQ(zeilen(), "7|2c |08:00 - 08:45|Mathe|; 8|2c|07:00 - 07:45||Kunst");
        }
    }
}

TEST_F(Stundenplan, OhneKlasseWirdNichtsGespeichert) {
    einheiten(2);
    auto* w = oeffnen();
    EXPECT_EQ(w->cmbKlasse->count(), 0);
    w->Zelle(0, 0)->setText("Deutsch");
    w->cmdOK->click();
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{"Es ist keine Klasse gewählt. Der Stundenplan wurde nicht gespeichert."});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Stundenplan"), 0);
}

// ---------------------------------------------------------------------------------------------------
// A database that refuses a statement halfway: one German message, nothing changed, the input kept
// ---------------------------------------------------------------------------------------------------

TEST_F(KlassenTest, VerweigerteAnweisungWirdGemeldetUndAendertNichts) {
    einheit(1, "07:45 - 08:30", 1);
    for (int n = 1; n <= 6; ++n) slot(n, "a", "07:45 - 08:30");
    db.insert("Bausteine", {{"ID", 1}, {"Bausteine", "Chor"}});
    db.execute("ALTER TABLE GR7 DROP COLUMN UE_Zeit");
    db.execute("ALTER TABLE Stammdaten DROP COLUMN Baustein");
    const QStringList vorher = abbild();

    mdlAllgemein::Auswahl_Zuruecksetzen();
    gModusUE_Loeschen = true;
    auto* u = zeigen<frmUnterrichtseinheiten>();
    zeileKlicken(u->lvwUE, 1);
    boxen.answer(mb::Yes);
    u->cmdOK->click();

    auto* b = plat::form<frmBaustein>();
    b->Tag = "Korrektur";
    b->show();
    b->Form_Activate();
    zeileKlicken(b->lvwBausteine, 1);
    b->txtBaustein->setText("Theater");
    b->cmdOK->click();

    ASSERT_EQ(boxen.texts().size(), 3u);  // the question, then one message per refused action
    EXPECT_TRUE(boxen.texts()[1].startsWith("Fehler beim Löschen der Daten in der Datenbank!"))
        << boxen.texts()[1].toStdString();
    EXPECT_TRUE(boxen.texts()[2].startsWith("Fehler beim Ändern der Daten in der Datenbank!"));
    EXPECT_FALSE(boxen.texts()[2].contains("UE_Zeit") || boxen.texts()[2].contains("Baustein"));
    // The engine's own text goes to the error log.
    EXPECT_TRUE(QString::fromUtf8(testenv::readBytes(mdlFehler::Fehlerprotokoll_Pfad())).contains("Baustein"));
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(u->txtZeitVon->text(), "07:45");
    EXPECT_EQ(b->txtBaustein->text(), "Theater");
}

// ---------------------------------------------------------------------------------------------------
// Typed input: asked before it goes
// ---------------------------------------------------------------------------------------------------

namespace {

// A window of the family with a box the user types into and a list whose rows (entries) fill it.
struct Eingabefenster {
    const char* name;
    std::function<QWidget*()> oeffnen;
    std::function<QLineEdit*(QWidget*)> box;
    std::function<void(QWidget*, int)> waehlen;  // chooses row (entry) 0 or 1 with the mouse
    QStringList geladen;                         // what rows 0 and 1 put into the box
    int markiertNachNein;                        // the row the list marks after Nein at a choice (1-based; 0 none)
    const char* beenden = "cmdBeenden";          // the button that leaves the window
};

// The row a window's list marks (1-based; 0 none).
int markierteZeile(QWidget* w) {
    if (auto* l = w->findChild<plat::ListView*>()) return l->selectedIndex();
    if (const auto* l = w->findChild<QListWidget*>())
        return !l->selectedItems().isEmpty() ? l->row(l->selectedItems().first()) + 1 : 0;
    const auto* c = w->findChild<QComboBox*>();
    return c ? c->currentIndex() + 1 : 0;
}

}  // namespace

// The windows of the family with a box and a list (or a choice) that fills it, over two classes, two lesson units,
// two building blocks and two timetable rows.
class Eingaben : public KlassenTest {
protected:
    void SetUp() override {
        KlassenTest::SetUp();
        klasse("1a", "07:45", "12:00");
        klasse("2b", "08:00", "13:00");
        klassenlistenLesen();
        einheit(1, "07:45 - 08:30", 1);
        einheit(2, "08:30 - 09:15", 2);
        db.insert("Bausteine", {{"ID", 1}, {"Bausteine", "Chor"}});
        db.insert("Bausteine", {{"ID", 2}, {"Bausteine", "Sport"}});
        db.insert("Stundenplan", {{"ID", 1}, {"Klasse", "1a"}, {"UE", "07:45 - 08:30"}, {"MO", "Deutsch"}});
        db.insert("Stundenplan", {{"ID", 2}, {"Klasse", "2b"}, {"UE", "07:45 - 08:30"}, {"MO", "Sport"}});
    }
    static const std::vector<Eingabefenster>& fenster() {
        static const std::vector<Eingabefenster> liste = {
            {"lesson times",
             [] { return static_cast<QWidget*>(zeigen<frmUnterrichtszeiten>()); },
             [](QWidget* w) { return static_cast<frmUnterrichtszeiten*>(w)->txtUnterrichtsende; },
             // 1a MO, then 2b MO (the list goes by class and weekday)
             [](QWidget* w, int n) { zeileKlicken(static_cast<frmUnterrichtszeiten*>(w)->lvwKlasse, n ? 6 : 1); },
             {"12:00", "13:00"},
             6},
            {"lesson units",
             [] {
                 mdlAllgemein::Auswahl_Zuruecksetzen();
                 gModusUE_Korrektur = true;
                 return static_cast<QWidget*>(zeigen<frmUnterrichtseinheiten>());
             },
             [](QWidget* w) { return static_cast<frmUnterrichtseinheiten*>(w)->txtZeitVon; },
             [](QWidget* w, int n) { zeileKlicken(static_cast<frmUnterrichtseinheiten*>(w)->lvwUE, n + 1); },
             {"07:45", "08:30"},
             2},
            {"classes",
             [] { return static_cast<QWidget*>(zeigen<frmKlassenNeuLoeschen>()); },
             [](QWidget* w) { return static_cast<frmKlassenNeuLoeschen*>(w)->txtKlasse; },
             [](QWidget* w, int n) { eintragKlicken(static_cast<frmKlassenNeuLoeschen*>(w)->lstKlassen, n); },
             {"1A", "2B"},
             0},
            {"building blocks",
             [] {
                 plat::form<frmBaustein>()->Tag = "Korrektur";
                 return static_cast<QWidget*>(zeigen<frmBaustein>());
             },
             [](QWidget* w) { return static_cast<frmBaustein*>(w)->txtBaustein; },
             [](QWidget* w, int n) { zeileKlicken(static_cast<frmBaustein*>(w)->lvwBausteine, n + 1); },
             {"Chor", "Sport"},
             2},
            {"timetable",
             [] { return static_cast<QWidget*>(zeigen<frmStundenplan>()); },
             [](QWidget* w) { return static_cast<frmStundenplan*>(w)->Zelle(0, 0); },
             [](QWidget* w, int n) { static_cast<frmStundenplan*>(w)->cmbKlasse->setCurrentIndex(n); },
             {"Deutsch", "Sport"},
             2,
             "cmdAbbrechen"},
        };
        return liste;
    }
};

// What a row put into the box is no input. Typed text stays at an activation; BEENDEN, a choice in the list that
// would replace it and the close box ask first: Nein keeps the window with the text (and the row chosen before), Ja
// goes on. With nothing typed the close box asks nothing.
TEST_F(Eingaben, GetippterTextGehtNurNachFrage) {
    const QString frage = "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?";
    for (const Eingabefenster& f : fenster()) {
        SCOPED_TRACE(f.name);
        boxen.clear();
        QWidget* w = f.oeffnen();
        auto* form = dynamic_cast<plat::FormBase*>(w);
        ASSERT_NE(form, nullptr);
        QLineEdit* box = f.box(w);
        f.waehlen(w, 0);
        f.waehlen(w, 1);
        EXPECT_EQ(box->text(), f.geladen[1]);
        EXPECT_FALSE(form->Eingaben_Ungespeichert());

        box->setText("Getippt");
        form->Form_Activate();
        EXPECT_EQ(box->text(), "Getippt");
        EXPECT_TRUE(boxen.texts().empty());

        // Nein at BEENDEN, at another row and at the close box: window, text and the row chosen before stay.
        boxen.answer(mb::No);
        w->findChild<QPushButton*>(QString::fromLatin1(f.beenden))->click();
        boxen.answer(mb::No);
        f.waehlen(w, 0);
        boxen.answer(mb::No);
        EXPECT_FALSE(w->close());
        ASSERT_EQ(boxen.shown().size(), 3u);
        for (const plat::ShownBox& b : boxen.shown()) {
            EXPECT_EQ(b.text, frage);
            EXPECT_EQ(b.title, w->windowTitle());
            EXPECT_EQ(b.style, mb::YesNo + mb::Question + mb::DefaultButton2);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(box->text(), "Getippt");
        EXPECT_EQ(markierteZeile(w), f.markiertNachNein);

        // Ja: the row is loaded; typed again, the close box closes the window.
        boxen.clear();
        boxen.answer(mb::Yes);
        f.waehlen(w, 0);
        EXPECT_EQ(box->text(), f.geladen[0]);
        box->setText("Getippt");
        boxen.answer(mb::Yes);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(boxen.shown().size(), 2u);
        EXPECT_EQ(boxen.pendingAnswers(), 0u);
        const auto geladen = plat::loadedForms();
        EXPECT_EQ(std::find(geladen.begin(), geladen.end(), form), geladen.end());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Nothing typed: the close box closes without a question.
        boxen.clear();
        w = f.oeffnen();
        f.waehlen(w, 0);
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(boxen.texts().empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A row (entry) chosen by keys is loaded as a click loads it: Space the one with the focus frame as the list takes the
// focus, an arrow key the next one. The keys that choose nothing leave typed text and the marks alone; a key that
// chooses asks first, and Nein keeps the text; the keys move on from the row marked after Nein (the first row where
// none is). Every window of the family but the timetable, which chooses by a drop-down list, keeps a list of the
// platform.
TEST_F(Eingaben, EineZeileMitDenTastenGewaehltWirdGeladenWieMitDerMaus) {
    const QString frage = "Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?";
    for (const Eingabefenster& f : fenster()) {
        SCOPED_TRACE(f.name);
        if (std::string_view(f.name) == "timetable") continue;
        QWidget* w = f.oeffnen();
        QAbstractItemView* liste = w->findChild<plat::ListView*>();
        if (!liste) liste = w->findChild<plat::ListBox*>();
        ASSERT_NE(liste, nullptr) << "no list of the platform";
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        liste->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(markierteZeile(w), 0);
        QLineEdit* box = f.box(w);
        boxen.clear();

        tippen::Taste(Qt::Key_Space);
        EXPECT_EQ(box->text(), f.geladen[0]);
        EXPECT_EQ(markierteZeile(w), 1);

        box->setText("Getippt");
        liste->setFocus(Qt::TabFocusReason);  // back in the list (the lesson times put the focus into a time box)
        for (const Qt::Key taste : {Qt::Key_Right, Qt::Key_Left, Qt::Key_S, Qt::Key_F5}) tippen::Taste(taste);
        EXPECT_TRUE(boxen.texts().empty());
        EXPECT_EQ(box->text(), "Getippt");
        EXPECT_EQ(markierteZeile(w), 1);

        boxen.answer(mb::No);
        tippen::Taste(Qt::Key_Down);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{frage});
        EXPECT_EQ(box->text(), "Getippt");
        const int nachNein = f.markiertNachNein ? 1 : 0;  // the class list marks none: "Getippt" is no class
        EXPECT_EQ(markierteZeile(w), nachNein);
        EXPECT_EQ(liste->currentIndex().row() + 1, nachNein);

        boxen.answer(mb::Yes);
        liste->setFocus(Qt::TabFocusReason);
        tippen::Taste(Qt::Key_Down);
        EXPECT_EQ(boxen.texts().size(), 2u);
        EXPECT_NE(box->text(), "Getippt");
        EXPECT_EQ(markierteZeile(w), nachNein + 1);
        w->hide();
    }
}

// ---------------------------------------------------------------------------------------------------
// Two workstations: A chooses a row, B changes or deletes it in its own window, then A presses OK
// ---------------------------------------------------------------------------------------------------

class ZweiArbeitsplaetze : public KlassenTest {
protected:
    void SetUp() override {
        KlassenTest::SetUp();
        gPCName = QStringLiteral("PC-A");
    }
    void TearDown() override {
        anderer.clear();
        KlassenTest::TearDown();
    }
    // A window of workstation B: a second instance of the same window, shown in B's mode.
    template <class T> T* fensterB(const QString& tag = {}) {
        anderer.push_back(std::make_unique<T>());
        T* w = static_cast<T*>(anderer.back().get());
        w->Tag = tag;
        return w;
    }
    // Runs what workstation B does, under B's computer name.
    template <class F> void alsB(F f) {
        gPCName = QStringLiteral("PC-B");
        f();
        gPCName = QStringLiteral("PC-A");
    }
    static QString geaendert(const QString& subjekt, bool loeschen) {
        return subjekt +
               " inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Die Liste wird neu eingelesen. Es "
               "wurde nichts " +
               (loeschen ? "gelöscht!" : "gespeichert!");
    }
    template <class T> static T* anzeigen(T* w) {
        w->show();
        w->Form_Activate();
        return w;
    }
    std::vector<std::unique_ptr<QWidget>> anderer;
};

TEST_F(ZweiArbeitsplaetze, BausteinDenBInzwischenUmbenannteOderLoeschteBleibtWieBIhnHinterliess) {
    struct Fall {
        const char* name;
        const char* tagA;
        const char* tagB;
        bool loeschenA;
        QStringList liste;    // A's list after its refused change
        const char* nachher;  // with the row chosen again: a count of what A's change then did
        int anzahlNachher;
    };
    const Fall faelle[] = {
        {"B renames, A renames",
         "Korrektur",
         "Korrektur",
         false,
         {"Musik2"},
         "SELECT COUNT(*) FROM Stammdaten WHERE Baustein='Musik3'",
         3},
        {"B renames, A deletes",
         "Löschen",
         "Korrektur",
         true,
         {"Musik2"},
         "SELECT COUNT(*) FROM Stammdaten WHERE Baustein='Musik2'",
         0},
        {"B deletes, A renames", "Korrektur", "Löschen", false, {}, nullptr, 0},
    };
    const auto namen = [](const plat::ListView* l) {
        QStringList n;
        for (int i = 1; i <= l->itemCount(); ++i) n << l->subItem(i, 1);
        return n;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Bausteine");
        db.execute("DELETE FROM Stammdaten");
        db.insert("Bausteine", {{"ID", 5}, {"Bausteine", "Musik1"}});
        for (int i = 0; i < 3; ++i) schueler("Kind", "1a", true, "Musik1");
        boxen.clear();

        plat::unload<frmBaustein>();  // A's window opens anew for each case
        frmBaustein* a = plat::form<frmBaustein>();
        a->Tag = QString::fromUtf8(f.tagA);
        anzeigen(a);
        zeileKlicken(a->lvwBausteine, 1);
        ASSERT_EQ(a->txtBaustein->text(), "Musik1");

        alsB([&] {
            frmBaustein* b = anzeigen(fensterB<frmBaustein>(QString::fromUtf8(f.tagB)));
            zeileKlicken(b->lvwBausteine, 1);
            b->txtBaustein->setText("Musik2");
            boxen.answer(mb::Yes);
            b->cmdOK->click();
        });
        const QStringList nachB = abbild();

        a->txtBaustein->setText("Musik3");
        if (f.loeschenA) boxen.answer(mb::Yes);
        boxen.clear();
        a->cmdOK->click();
        ASSERT_FALSE(boxen.texts().empty());
        EXPECT_EQ(boxen.texts().back(), geaendert("Der Baustein 'Musik1' wurde", f.loeschenA));
        EXPECT_EQ(abbild(), nachB);
        EXPECT_EQ(a->txtBaustein->text(), "Musik3");  // the typed name stays
        EXPECT_EQ(namen(a->lvwBausteine), f.liste);
        EXPECT_EQ(a->lvwBausteine->selectedIndex(), 0);

        // The row must be chosen again; then A's change acts on what B left (a rename carries B's name to the
        // pupils, a deletion takes it from them).
        boxen.clear();
        a->cmdOK->click();
        ASSERT_EQ(boxen.texts().size(), 1u);
        EXPECT_TRUE(boxen.texts()[0].startsWith("Bitte wählen Sie zuerst den Baustein"));
        if (f.nachher) {
            boxen.answer(mb::Yes);  // the name typed before is given up
            zeileKlicken(a->lvwBausteine, 1);
            EXPECT_EQ(a->txtBaustein->text(), "Musik2");
            a->txtBaustein->setText("Musik3");
            if (f.loeschenA) boxen.answer(mb::Yes);
            a->cmdOK->click();
            EXPECT_EQ(boxen.pendingAnswers(), 0u);
            EXPECT_EQ(anzahl(QString::fromUtf8(f.nachher)), f.anzahlNachher);
            EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Bausteine"), f.loeschenA ? 0 : 1);
        }
        anderer.clear();
    }
}

TEST_F(ZweiArbeitsplaetze, UnterrichtseinheitDieBInzwischenKorrigierteOderLoeschteBleibtWieBSieHinterliess) {
    struct Fall {
        const char* name;
        bool* modusA;
        bool* modusB;
    };
    const Fall faelle[] = {{"B corrects, A corrects", &gModusUE_Korrektur, &gModusUE_Korrektur},
                           {"B corrects, A deletes", &gModusUE_Loeschen, &gModusUE_Korrektur},
                           {"B deletes, A corrects", &gModusUE_Korrektur, &gModusUE_Loeschen}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db.execute("DELETE FROM Unterrichtseinheiten");
        for (int n = 1; n <= 7; ++n) db.execute(QStringLiteral("DELETE FROM GR%1").arg(n));
        einheit(1, "07:45 - 08:30", 1);
        einheit(2, "09:00 - 09:45", 2);
        for (int n = 1; n <= 7; ++n) slot(n, "a", "07:45 - 08:30");
        boxen.clear();

        mdlAllgemein::Auswahl_Zuruecksetzen();
        *f.modusA = true;
        plat::unload<frmUnterrichtseinheiten>();  // A's window opens anew for each case
        auto* a = anzeigen(plat::form<frmUnterrichtseinheiten>());
        zeileKlicken(a->lvwUE, zeileMit(a->lvwUE, 1, "07:45 - 08:30"));

        alsB([&] {
            mdlAllgemein::Auswahl_Zuruecksetzen();
            *f.modusB = true;
            auto* b = anzeigen(fensterB<frmUnterrichtseinheiten>());
            zeileKlicken(b->lvwUE, zeileMit(b->lvwUE, 1, "07:45 - 08:30"));
            b->txtZeitVon->setText("07:50");
            b->txtZeitBis->setText("08:35");
            boxen.answer(mb::Yes);
            b->cmdOK->click();
        });
        const QStringList nachB = abbild();
        const QString slotsNachB = ueZeiten("a");

        mdlAllgemein::Auswahl_Zuruecksetzen();
        *f.modusA = true;
        a->txtZeitVon->setText("08:00");
        a->txtZeitBis->setText("08:45");
        const bool loeschenA = f.modusA == &gModusUE_Loeschen;
        if (loeschenA) boxen.answer(mb::Yes);
        boxen.clear();
        a->cmdOK->click();
        ASSERT_FALSE(boxen.texts().empty());
        EXPECT_EQ(boxen.texts().back(), geaendert("Die Unterrichtseinheit '07:45 - 08:30' wurde", loeschenA));
        EXPECT_EQ(abbild(), nachB);
        EXPECT_EQ(ueZeiten("a"), slotsNachB);
        EXPECT_EQ(a->txtZeitVon->text(), "08:00");
        EXPECT_EQ(a->txtZeitBis->text(), "08:45");
        EXPECT_EQ(a->lvwUE->itemCount(), anzahl("SELECT COUNT(*) FROM Unterrichtseinheiten"));
        EXPECT_EQ(zeileMit(a->lvwUE, 1, "07:45 - 08:30"), 0);
        anderer.clear();
    }
}

TEST_F(ZweiArbeitsplaetze, UnterrichtszeitenDieBInzwischenGespeichertHatBleiben) {
    klasse("1a", "07:45", "12:00");
    auto waehlen = [](frmUnterrichtszeiten* w, const QString& tag) {
        for (int i = 1; i <= w->lvwKlasse->itemCount(); ++i)
            if (w->lvwKlasse->subItem(i, 1) == "1a" && w->lvwKlasse->subItem(i, 2) == tag)
                zeileKlicken(w->lvwKlasse, i);
    };
    auto* a = anzeigen(plat::form<frmUnterrichtszeiten>());
    waehlen(a, "MO");
    ASSERT_EQ(a->txtUnterrichtsende->text(), "12:00");

    alsB([&] {
        auto* b = anzeigen(fensterB<frmUnterrichtszeiten>());
        waehlen(b, "MO");
        b->txtUnterrichtsende->setText("13:00");
        b->cmdOK->click();
    });
    const QStringList nachB = abbild();

    a->txtUnterrichtsende->setText("11:30");
    a->cmdOK->click();
    EXPECT_EQ(boxen.texts(),
              std::vector<QString>{geaendert("Die Unterrichtszeiten der Klasse 1a am Tag MO wurden", false)});
    EXPECT_EQ(abbild(), nachB);
    EXPECT_EQ(a->txtUnterrichtsende->text(), "11:30");
    EXPECT_EQ(a->DatensatzID, 0);
    EXPECT_TRUE(a->txtKlasse->text().isEmpty());
    int mo = 0;
    for (int i = 1; i <= a->lvwKlasse->itemCount(); ++i)
        if (a->lvwKlasse->subItem(i, 2) == "MO") mo = i;
    EXPECT_EQ(a->lvwKlasse->subItem(mo, 4), "13:00");

    // Chosen again (the time typed before is given up, Ja), A's save goes through.
    boxen.answer(mb::Yes);
    waehlen(a, "MO");
    a->txtUnterrichtsende->setText("11:30");
    boxen.clear();
    a->cmdOK->click();
    EXPECT_TRUE(boxen.texts().empty());
    EXPECT_EQ(
        mdlKlassenDaten::Zeit_Text(db.scalar("SELECT Unterrichtsende FROM Klassen WHERE Klasse='1a' AND Tag='MO'")),
        "11:30");
}
