// Slot keys, times of day and the pupil column names of the unit records.
#include "einheiten_fixture.h"

#include "units/mdlEinheiten.h"

namespace {

using namespace einheitentest;
using namespace mdlEinheiten;

// Slot_Zerlegen only accepts "HH:MM - HH:MM NAME" with a blank on each side of the dash and colons
// in both times, so "13:30 - 15:00 FUSS" splits into von 13:30, bis 15:00 and kName FUSS, while
// the null string, a plain word, "12:00-12:45" and dotted times give no value.
TEST(Slotschluessel, BautUndZerlegtDenSlotTextOhneEtwasZuAendern) {
    EXPECT_EQ(Zeit_Text("12:00", "12:45"), "12:00 - 12:45");
    EXPECT_EQ(Slot_Text("12:00", "12:45", "M1"), "12:00 - 12:45 M1");
    // The two-argument form joins the time and the name with one blank, so the name's own leading
    // blank makes two.
    EXPECT_EQ(Slot_Text("12:00 - 12:45", " m 1"), "12:00 - 12:45  m 1");  // nothing trimmed, case kept
    const auto t = Slot_Zerlegen("13:30 - 15:00 FUSS");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->von, "13:30");
    EXPECT_EQ(t->bis, "15:00");
    EXPECT_EQ(t->kName, "FUSS");
    for (const QString& kein :
         {QString(), QStringLiteral("12:00-12:45 M1"), QStringLiteral("Mittag"), QStringLiteral("12.00 - 12.45 M1")})
        EXPECT_FALSE(Slot_Zerlegen(kein)) << kein.toStdString();
}

// The result names a pupil column, so only groups 1 to 7 with an exact upper-case weekday MO to FR
// pass; lower case, a trailing blank, the empty day or a longer text that merely begins with a day
// are all refused.
TEST(Slotschluessel, SchuelerspalteNurAusDenFestenListen) {
    EXPECT_EQ(Schuelerspalte(1, "MO").value_or(""), "GR1_MO");
    EXPECT_EQ(Schuelerspalte(7, "FR").value_or(""), "GR7_FR");
    const std::vector<std::pair<int, QString>> abgelehnt = {
        {1, "SA"}, {3, "SO"}, {1, "mo"}, {0, "MO"}, {8, "MO"}, {1, "MO='', GR1_DI"}, {2, "MO "}, {1, ""}};
    for (const auto& [gruppe, tag] : abgelehnt)
        EXPECT_FALSE(Schuelerspalte(gruppe, tag)) << gruppe << " " << tag.toStdString();
}

// Each part needs exactly two digits; 24:00 is the one time past 23:59 that passes, and it counts
// as 24 × 60 = 1440 minutes.
TEST(Uhrzeit, PrueftDasFormatHhMm) {
    for (const QString gut : {"00:00", "07:30", "23:59", "24:00"}) EXPECT_TRUE(Zeit_Pruefen(gut)) << gut.toStdString();
    for (const QString schlecht :
         {"24:01", "12:60", "7:30", "07.30", "ab:cd", " 7:30", "25:00", "-1:00", "+1:00", "1a:00", "", "07:300"})
        EXPECT_FALSE(Zeit_Pruefen(schlecht)) << schlecht.toStdString();
    EXPECT_EQ(Zeit_Minuten(QStringLiteral("24:00")).value_or(-1), 1440);
}

class UhrzeitGespeichert : public EinheitenTest {};

// Each time goes into Zeit_Von and is read back as a raw database value, which must show as the
// typed text and give the same minutes as that text.
TEST_F(UhrzeitGespeichert, KommtAusDerDateiSoZurueckWieEingegeben) {
    for (const QString z : {"00:00", "12:45", "23:59", "24:00"}) {
        const std::int64_t id = einheit("GR1", "M1", "Mittag", "MO", z, z);
        const plat::Value v = db.scalar("SELECT Zeit_Von FROM GR1 WHERE ID = ?", {id});
        EXPECT_EQ(Zeit_Anzeige(v), z);
        EXPECT_EQ(Zeit_Minuten(v), Zeit_Minuten(z));
    }
    // 24:00 sorts after every other time of the day, as the pupil window orders the slots.
    EXPECT_EQ(wert("SELECT Zeit FROM GR1 ORDER BY Zeit_von DESC LIMIT 1"), "24:00 - 24:00");
}

}  // namespace
