// The note store without a window: names of tables and columns only from their fixed lists, the
// length of a day-plan note, the ID rule.
#include "notizen_fixture.h"

#include "notes/mdlNotizen.h"

using namespace notiztest;

namespace {

class NotizSpeicher : public Notizen {
protected:
    // The store's functions run without any window, so the base fixture is set up first and then
    // the database connection is opened.
    void SetUp() override {
        Notizen::SetUp();
        mdlAllgemein::Datenbank_Oeffnen();
    }
};

TEST_F(NotizSpeicher, GroupAndDayComeOnlyFromTheirLists) {
    const int id = schueler("Adler", "Tim", "1a", 1, {{"GR7_FR", "x"}});
    // The valid names are GR7 and FR. The bad groups fall outside GR1 to GR7, are lower case, or
    // carry a quote and an SQL comment. The bad days are lower case, Saturday, or empty.
    const std::pair<QString, QString> faelle[] = {{"GR0", "MO"}, {"GR8", "MO"}, {"gr1", "MO"}, {"GR1\" --", "MO"},
                                                  {"GR1", "mo"}, {"GR1", "SA"}, {"GR1", ""}};
    for (const auto& [gr, tag] : faelle) {
        SCOPED_TRACE((gr + "/" + tag).toStdString());
        // Both reading and saving must throw for every bad pair, and neither may write anything.
        EXPECT_THROW(mdlNotizen::Schueler_Buchung_Lesen(id, gr, tag), plat::DbError);
        EXPECT_THROW(mdlNotizen::SCH_Notiz_Speichern({id, gr, tag, "x", "n", false}, false), plat::DbError);
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM SCH_Notiz"), 0);
    // A valid group and day read the booking stored for the pupil, and an unknown pupil ID gives
    // no value instead of throwing.
    EXPECT_EQ(mdlNotizen::Schueler_Buchung_Lesen(id, "GR7", "FR")->buchung, "x");
    EXPECT_FALSE(mdlNotizen::Schueler_Buchung_Lesen(id + 1, "GR7", "FR").has_value());
}

TEST_F(NotizSpeicher, DayPlanNoteTakesAtMost255CharactersAndNumbersFromTheHighestID) {
    einheit("08:00 - 08:45");
    const int id = schueler("Adler", "Tim", "1a", 1);
    using mdlNotizen::Ergebnis;
    // 256 copies of ä are refused while 255 are stored, so the limit counts characters rather than
    // UTF-8 bytes.
    EXPECT_THROW(mdlNotizen::WP_Notiz_Neu({id, "08:00 - 08:45", "MO", QString(256, QChar(u'ä'))}), plat::DbError);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM WP_Notiz"), 0);
    EXPECT_EQ(mdlNotizen::WP_Notiz_Neu({id, "08:00 - 08:45", "MO", QString(255, QChar(u'ä'))}), Ergebnis::Erledigt);
    // A correction with 256 characters also throws, so the row with ID 1 keeps its 255-character
    // text.
    EXPECT_THROW(mdlNotizen::WP_Notiz_Korrektur({id, "08:00 - 08:45", "MO", QString(256, 'x')}), plat::DbError);
    EXPECT_EQ(feld("WP_Notiz", 1, "Notiz").toString(), QString(255, QChar(u'ä')));

    // With the rows at IDs 1 and 40, the new note gets 41, which is MAX(ID)+1, and not 3 from the
    // row count.
    db.insert("WP_Notiz", {{"ID", 40}, {"SCH_ID", id}, {"UE", "x"}, {"Tag", "DI"}});
    EXPECT_EQ(mdlNotizen::WP_Notiz_Neu({id, "08:00 - 08:45", "DI", "x"}), Ergebnis::Erledigt);
    EXPECT_EQ(anzahl("SELECT MAX(ID) FROM WP_Notiz"), 41);
}

TEST_F(NotizSpeicher, DayPlanNoteWritersStoreNoEmptyTextAndNothingForAVanishedUnit) {
    einheit("08:00 - 08:45");
    const int id = schueler("Adler", "Tim", "1a", 1);
    db.insert("WP_Notiz",
              {{"ID", 1}, {"SCH_ID", id}, {"UE", "08:00 - 08:45"}, {"Tag", "MO"}, {"Tag_Zahl", 0}, {"Notiz", "alt"}});
    using mdlNotizen::Ergebnis;
    // Empty text is answered with Leer, both for a new note and for a correction, and the stored
    // row stays untouched.
    EXPECT_EQ(mdlNotizen::WP_Notiz_Neu({id, "08:00 - 08:45", "DI", ""}), Ergebnis::Leer);
    EXPECT_EQ(mdlNotizen::WP_Notiz_Korrektur({id, "08:00 - 08:45", "MO", ""}), Ergebnis::Leer);
    EXPECT_EQ(zeilen("WP_Notiz", "ID, Notiz"), QStringList{"1|alt"});

    // The unit took another time meanwhile: a correction under the old time finds no unit.
    db.execute("UPDATE Unterrichtseinheiten SET Zeit = '08:05 - 08:50'");
    // The correction reports UEFehlt and leaves the old text in place.
    EXPECT_EQ(mdlNotizen::WP_Notiz_Korrektur({id, "08:00 - 08:45", "MO", "neu"}), Ergebnis::UEFehlt);
    EXPECT_EQ(zeilen("WP_Notiz", "ID, Notiz"), QStringList{"1|alt"});
}

}  // namespace
