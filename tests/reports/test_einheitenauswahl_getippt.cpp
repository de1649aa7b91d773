// A unit's long name typed into the unit box of a canteen or study-time list (the box as the list windows fill it
// from GR1 / GR2) that several entries of the box bear, none of them chosen: the message says whether the name is
// one unit at several times or several units of which one is to be chosen, names the name as typed, and the box goes
// back to its choice.
#include "reports/Einheitenauswahl.h"
#include "support/berichtstest.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <vector>

namespace {

using EinheitGetippt = berichtstest::BerichtTest;

}  // namespace

TEST_F(EinheitGetippt, ANameOfSeveralUnitsSaysWhetherItIsOneUnitAtSeveralTimesOrSeveralUnits) {
    const QString mehrereEinheiten =
        QStringLiteral("Es gibt mehrere Einheiten „mittag“. Bitte wählen Sie eine aus der Liste aus!");
    const QString mehrereZeiten =
        QStringLiteral("Die Einheit „mittag“ gibt es zu mehreren Zeiten. Bitte wählen Sie sie aus der Liste aus!");
    struct Fall {
        const char* name;
        const char* tabelle;
        Listentexttabelle::Art art;
        std::vector<std::array<const char*, 3>> einheiten;  // short name, weekday, time of a "Mittag" row
        QString meldung;
    };
    const Fall faelle[] = {
        {"two units at one time",
         "GR1",
         Listentexttabelle::Art::Mensa,
         {{"M1", "MO", "11:45 - 12:15"}, {"M1", "DI", "11:45 - 12:15"}, {"M2", "MO", "11:45 - 12:15"}},
         mehrereEinheiten},
        {"one unit at two times",
         "GR1",
         Listentexttabelle::Art::Mensa,
         {{"M1", "MO", "11:45 - 12:15"}, {"M1", "DI", "12:30 - 13:00"}},
         mehrereZeiten},
        {"two study-time units at one time and a third at another",
         "GR2",
         Listentexttabelle::Art::Lernzeit,
         {{"L1", "MO", "13:00 - 13:45"}, {"L2", "MO", "13:00 - 13:45"}, {"L3", "DI", "14:00 - 14:45"}},
         mehrereEinheiten},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        db.execute(QStringLiteral("DELETE FROM %1").arg(tabelle));
        db.insert(tabelle, {{"K_Name", "A1"},
                            {"L_Name", "Abend"},
                            {"Tag", "MO"},
                            {"Zeit", "17:00 - 17:30"},
                            {"Zeit_K_Name", "17:00 - 17:30 A1"}});
        for (const auto& [kurz, tag, zeit] : f.einheiten)
            db.insert(tabelle, {{"K_Name", kurz},
                                {"L_Name", "Mittag"},
                                {"Tag", tag},
                                {"Zeit", zeit},
                                {"Zeit_K_Name", QString::fromLatin1(zeit) + ' ' + QString::fromLatin1(kurz)}});
        QComboBox box;
        box.setEditable(true);
        mdlAllgemein::Datenbank_Oeffnen();
        Einheitenauswahl::Anbieten(&box, Einheitenauswahl::Einheiten_Lesen(tabelle));
        mdlAllgemein::Datenbank_Schliessen();
        ASSERT_EQ(box.currentText(), "Abend");
        boxen.clear();

        box.setEditText(QStringLiteral(" mittag "));
        const bool genommen = Einheitenauswahl::Getippt_Uebernehmen(
            &box,
            [] {
                ADD_FAILURE() << "a unit was chosen";
                return true;
            },
            [&box] { Einheitenauswahl::Setzen(&box, box.currentIndex()); },
            [&f](const QString& text, const std::vector<Einheitenauswahl::Eintrag>& gleichnamige) {
                return Einheitenauswahl::Meldung_Getippt(f.art, text, gleichnamige);
            });
        EXPECT_FALSE(genommen);
        EXPECT_EQ(boxen.texts(), std::vector<QString>{f.meldung});
        EXPECT_EQ(box.currentText(), "Abend");
    }
}
