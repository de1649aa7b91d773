// The column set-up of every report code, the Friday check, the pupil count, names and canteen cells.
#include "reports/mdlDatenAnzeigen.h"
#include "support/berichtstest.h"

#include <QUrl>

using namespace mdlDatenAnzeigen;

namespace {

// Fixture on the report test base whose helpers turn the global report descriptor gBericht into
// comparable text and put pupils into Stammdaten for the tests below.
class Spaltenkopf : public berichtstest::BerichtTest {
protected:
    // The columns as "title/name width alignment", one text per column.
    static QStringList spalten() {
        QStringList out;
        // Columns are numbered from 1, so the loop runs up to ListeSpalten inclusive; with no
        // columns the list stays empty, which is what the codes 0 and 2 expect.
        for (int c = 1; c <= gBericht.ListeSpalten; ++c) {
            const BerichtSpalte s = gBericht.SpalteLesen(c);
            // The name is added only when it differs from the title: title AN with name
            // ANWESENHEIT gives "AN/ANWESENHEIT 2 1", while NAME with name NAME stays "NAME 10 1".
            QString t = s.Titel == s.Name ? s.Titel : s.Titel + QLatin1Char('/') + s.Name;
            out << QStringLiteral("%1 %2 %3").arg(t).arg(s.Breite).arg(s.Ausrichtung);
        }
        return out;
    }
    // Joins n copies of l end to end, e.g. ({a, b}, 2) gives a, b, a, b; n of 0 or less gives an
    // empty list.
    static QStringList wiederholt(const QStringList& l, int n) {
        QStringList out;
        for (int i = 0; i < n; ++i) out += l;
        return out;
    }
    // Inserts one pupil with its active flag and the Friday slots of group 1 (GR1_FR) and group 2
    // (GR2_FR).
    void pupil(const QString& name, const QVariant& fr1, const QVariant& fr2, bool aktiv = true) {
        // A null QVariant becomes a column without value, anything else becomes text, so the
        // Friday test can tell a missing slot from an empty string.
        auto wert = [](const QVariant& v) { return v.isNull() ? plat::Value() : plat::Value(v.toString()); };
        db.insert(QStringLiteral("Stammdaten"),
                  {{"SCH_Name", name}, {"aktiv", aktiv}, {"GR1_FR", wert(fr1)}, {"GR2_FR", wert(fr2)}});
    }
};

}  // namespace

// Each case sets the report code and the Friday flag, runs the column set-up and compares every
// column, in order, with the expected texts.
TEST_F(Spaltenkopf, EveryReportCodeGetsItsColumns) {
    // The note column of codes 4 and 5 is titled with an image tag whose source is the file URL of
    // Notiz20.jpg in the program folder; FullyEncoded percent-escapes characters that a URL cannot
    // hold as they are.
    const QString notiz = QStringLiteral("<img src=\"") +
                          QUrl::fromLocalFile(mdlAllgemein::Programmordner() + QStringLiteral("/Notiz20.jpg"))
                              .toString(QUrl::FullyEncoded) +
                          QStringLiteral("\">/NOTIZ 7 1");
    // The four weekday columns shared by several codes; Friday is added to them only where a case
    // expects it.
    const QStringList tage4 = {"MO 10 3", "DI 10 3", "MI 10 3", "DO 10 3"};
    // Slot 0 stays empty: only entries 1 to gAnzahlAlleZeiten, here two, become the time columns
    // of code 8.
    gAlleZeiten = {QString(), "08:00 - 08:45", "08:45 - 09:30"};
    gAnzahlAlleZeiten = 2;
    struct Fall {
        int code;
        bool freitag;
        QStringList erwartet;
    };
    // Where the Friday flag matters, the same kind of report differs by one day: code 4 has four
    // name/note pairs and code 5 with Friday five, and code 14 gains FR only when the flag is
    // true; codes 3 and 15 show FR regardless of the flag.
    const std::vector<Fall> faelle = {
        {3, false, {"KLASSE 15 3", "MO 10 3", "DI 10 3", "MI 10 3", "DO 10 3", "FR 10 3"}},
        {4, false, wiederholt({"NAME 10 1", notiz}, 4)},
        {5, true, wiederholt({"NAME 10 1", notiz}, 5)},
        {6, false, QStringList{"NAME 10 1", "KLASSE 5 1"} + wiederholt({"AN/ANWESENHEIT 2 1"}, 6)},
        {7,
         false,
         {"NAME 9 1", "KL 3 3", "TAG 3 3", "U-ENDE/U 9 3", "ME 9 3", "LZ 9 3", "AG1 9 3", "AG2 9 3", "AG3 9 3",
          "AG4 9 3", "AG5 9 3"}},
        {8, false, {"NAME 11 1", "KL 3 3", "08:00 - 08:45 8 3", "08:45 - 09:30 8 3"}},
        {9, false, {"NAME 11 1", "KL 3 3"}},
        {11, false, QStringList{"MENSA-ZEIT 30 3"} + tage4},
        {12, true, QStringList{"MENSA-ZEIT 30 3"} + tage4 + QStringList{"FR 10 3"}},
        {21, false, QStringList{"MENSA-ZEIT 30 3"} + tage4},
        {22, true, QStringList{"MENSA-ZEIT 30 3"} + tage4 + QStringList{"FR 10 3"}},
        {13, false, {"MENSA 20 3", "ZEIT 20 3", "A 10 3", "B 10 3", "C 10 3", "D 10 3", "GES 10 3"}},
        {23, false, {"LERNZEIT 20 3", "ZEIT 20 3", "A 10 3", "B 10 3", "C 10 3", "D 10 3", "GES 10 3"}},
        {14, false, {"NAME 18 1", "MO 12 3", "DI 12 3", "MI 12 3", "DO 12 3"}},
        {14, true, {"NAME 18 1", "MO 12 3", "DI 12 3", "MI 12 3", "DO 12 3", "FR 12 3"}},
        {15, false, QStringList{"NAME 22 1", "KLASSE 7 1", "NOTIZ 14 1"} + tage4 + QStringList{"FR 10 3"}},
        {16, false, {"NAME 20 1", "KL 7 1", "NOTIZ 25 1", "MENSA 20 3"}},
        {31, false, {"ARBEITSGRUPPE 20 1", "TAG 10 3", "ZEIT 10 3", "SUMME 10 3"}},
        {41, false, {"NAME 15 1", "KLASSE 3 3", "TAG 3 3", "L_NAME 13 3", "ZEIT 13 3", "NOTIZ 20 1"}},
        {42, false, {"NAME 15 1", "KLASSE 5 3", "TAG 5 3", "UE 10 3", "NOTIZ 25 1"}},
        {51, false, {"ART 15 1", "BEZEICHNUNG 45 1"}},
        {61, false, {"NR 8 3", "BAUSTEIN 45 1"}},
        {0, false, {}},
        {2, false, {}},
    };
    // The cases share the global state, so their order counts: codes 0 and 2 come right after 61
    // and must leave its columns untouched.
    for (const Fall& f : faelle) {
        gListenNr = f.code;
        // Set before the set-up, since it decides whether the Friday column is built.
        gBericht.FreitagVorhanden = f.freitag;
        // A code without columns leaves the descriptors of the report before as they are.
        const BerichtSpalte erste = gBericht.SpalteLesen(1);
        // The column set-up runs on every pass, so each pass also checks that one code's columns
        // do not leak into the next.
        Spaltenkopf_Festlegen();
        EXPECT_EQ(spalten(), f.erwartet) << "code " << f.code;
        // Only a code without columns is checked against the earlier descriptor; ListeSpalten is
        // then 0, so spalten() alone cannot show what happened to them.
        if (f.erwartet.isEmpty()) {
            EXPECT_EQ(gBericht.SpalteLesen(1).Titel, erste.Titel);
        }
        // Whatever the code, the set-up ends with no contact columns and fee 1 off.
        EXPECT_EQ(gBericht.AnzahlKontaktSpalten, 0);
        EXPECT_FALSE(gBericht.BeitragAktiv[1]);
    }
}

// Lesson units are inserted with the later time first; the expected columns list 08:00 first, so
// the set-up sorts them by time.
TEST_F(Spaltenkopf, DayPlanColumnsComeFromTheLessonUnitsOnceOrTwice) {
    for (const char* z : {"09:30 - 10:15", "08:00 - 08:45"})
        db.insert(QStringLiteral("Unterrichtseinheiten"), {{"Zeit", z}});
    // Code 9 is the day plan: NAME and KL, then the lesson units once, or twice when the two-day
    // choice is set.
    gListenNr = 9;
    for (bool zweiTage : {false, true}) {
        gDialogZustand.frmWochenplan.chk2Tage = zweiTage;
        Spaltenkopf_Festlegen();  // without an open connection it opens its own
        QStringList einheiten = {"08:00 - 08:45 8 3", "09:30 - 10:15 8 3"};
        // With two days the two units repeat: 2 fixed columns plus 2 × 2 units.
        EXPECT_EQ(spalten(), QStringList({"NAME 11 1", "KL 3 3"}) + wiederholt(einheiten, zweiTage ? 2 : 1));
    }
    // Here the caller already holds gConn open, and the set-up must use it and leave it open.
    mdlAllgemein::Datenbank_Oeffnen();  // inside the caller's connection, which stays open
    Spaltenkopf_Festlegen();
    EXPECT_TRUE(gConn.isOpen());
    // chk2Tage is still true from the last loop pass: 2 fixed columns plus 2 × 2 unit columns = 6.
    EXPECT_EQ(gBericht.ListeSpalten, 6);
}

TEST_F(Spaltenkopf, PupilListsFollowTheDialogsChoices) {
    // Contact labels: category "Eltern" holds fields 0, 1 and 5 (one label with markup), "Notfall" field 6.
    db.execute(QStringLiteral("DELETE FROM Einstellungen WHERE Feld = 'Kontakt'"));
    for (const auto& [nr, bez, kat] : {std::tuple{5, "Telefon <privat>", "Eltern"}, std::tuple{0, "Name", "Eltern"},
                                       std::tuple{1, "Vorname", "Eltern"}, std::tuple{6, "Mobil", "Notfall"}})
        db.insert(QStringLiteral("Einstellungen"),
                  {{"Feld", "Kontakt"}, {"Nummer", nr}, {"Bezeichnung", bez}, {"KategorieKontakte", kat}});
    // Every fee is switched off first, so only the two fees below are active.
    db.execute(QStringLiteral("UPDATE Einstellungen SET BeitragAktiv = 0"));
    // Fee 1 gets a plain label.
    db.execute(QStringLiteral("UPDATE Einstellungen SET BeitragAktiv = 1, BeitragBezeichnung = ? WHERE Feld = ?"),
               {"Essen", "Beitrag_1"});
    // Fee 4 gets a label with an ampersand, which must appear escaped in the column title.
    db.execute(QStringLiteral("UPDATE Einstellungen SET BeitragAktiv = 1, BeitragBezeichnung = ? WHERE Feld = ?"),
               {"Fahrt & Co", "Beitrag_4"});

    DialogZustand::Dialog& d = gDialogZustand.frmDialog;
    // The columns that most pupil lists begin with.
    const QStringList nrNameVorname = {"NR 5 2", "NACHNAME 15 1", "VORNAME 10 1"};
    // Contact columns take the label as title, with its markup escaped, and "Kontakt" as name; the
    // raw label never reaches the title.
    const QStringList eltern = {"Name/Kontakt 15 1", "Vorname/Kontakt 15 1", "Telefon &lt;privat&gt;/Kontakt 15 1"};
    struct Fall {
        int code;
        bool kontakte, gebDatum, klasse, zusatz, beitraege;
        std::array<QString, 3> kategorien;
        QStringList erwartet;
        std::vector<int> kontaktNummern;
    };
    // Code 115 keeps its NR column only without contacts; an empty category or "Keine" adds
    // nothing, and the same category chosen twice adds its fields twice, so KontaktNummer becomes
    // 0, 1, 5, 0, 1, 5.
    const std::vector<Fall> faelle = {
        {111, false, false, false, false, false, {}, {"NAME 15 1"}, {}},
        {112, false, false, false, false, false, {}, nrNameVorname, {}},
        {101,
         false,
         true,
         true,
         false,
         false,
         {},
         nrNameVorname + QStringList{"GEB. DAT./GEB. DATUM 15 2", "KL 3 3"},
         {}},
        {113, false, false, false, false, false, {}, nrNameVorname + QStringList{"KL 3 3"}, {}},
        {114, false, false, false, false, false, {}, nrNameVorname + QStringList{"KL 3 3"}, {}},
        {115, false, false, false, false, false, {}, {"NR 5 2", "NAME 15 1"}, {}},
        {115,
         true,
         false,
         false,
         false,
         false,
         {"Eltern", "", "Notfall"},
         QStringList{"NAME 15 1"} + eltern + QStringList{"Mobil/Kontakt 15 1"},
         {0, 1, 5, 6}},
        {115,
         true,
         false,
         false,
         false,
         false,
         {"Eltern", "Eltern", "Keine"},
         QStringList{"NAME 15 1"} + eltern + eltern,
         {0, 1, 5, 0, 1, 5}},
        {1,
         false,
         false,
         false,
         true,
         true,
         {},
         nrNameVorname + QStringList{"SCHWIMMER 8 3", "KENNUNG 12 3", "BAUSTEIN 12 3", "Essen 7 2",
                                     "Fahrt &amp; Co/Fahrt & Co 7 2"},
         {}},
    };
    for (const Fall& f : faelle) {
        // Each case starts from a fresh dialog state, so a choice from the case before cannot add
        // columns.
        d = DialogZustand::Dialog();
        d.chkKontakteNeu = f.kontakte;
        d.chkGebDatum = f.gebDatum;
        d.chkKlasse = f.klasse;
        // One case flag switches on all three extra columns, SCHWIMMER, KENNUNG and BAUSTEIN,
        // together.
        d.chkSchwimmer = d.chkKennung = d.chkBaustein = f.zusatz;
        d.chkBeitraege = f.beitraege;
        d.cmbKontakte = f.kategorien;
        gListenNr = f.code;
        Spaltenkopf_Festlegen();
        EXPECT_EQ(spalten(), f.erwartet) << "code " << f.code;
        // ASSERT rather than EXPECT, as the loop below reads KontaktNummer from index 1 up to the
        // expected count.
        ASSERT_EQ(gBericht.AnzahlKontaktSpalten, static_cast<int>(f.kontaktNummern.size())) << f.code;
        for (size_t i = 0; i < f.kontaktNummern.size(); ++i)
            EXPECT_EQ(gBericht.KontaktNummer[i + 1], f.kontaktNummern[i]);
        // Without a caller's connection, the set-up opens its own and closes it again.
        EXPECT_FALSE(gConn.isOpen());
    }
    // The last case: fees 1 and 4 in columns 7 and 8.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(gBericht.BeitragAktiv[static_cast<size_t>(k)], k == 2 || k == 5) << k;
    // NR, NACHNAME, VORNAME, SCHWIMMER, KENNUNG and BAUSTEIN take columns 1 to 6, so the two fee
    // columns are 7 and 8.
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(gBericht.SpalteBeitrag[static_cast<size_t>(c)], c >= 7) << c;

    // The next set-up clears the fee flags and the contact count for every code.
    gListenNr = 61;
    Spaltenkopf_Festlegen();
    // Every index is checked, index 0 included, not just the columns this code has.
    for (bool b : gBericht.SpalteBeitrag) EXPECT_FALSE(b);
    EXPECT_EQ(gBericht.AnzahlKontaktSpalten, 0);
}

// Each case leaves one pupil A with a Friday slot in group 1 (the canteen codes 4, 11, 12, 14) or
// in group 2 (the study-time codes 5, 21, 22); code 61 never has Friday.
TEST_F(Spaltenkopf, FridayCheckCountsEveryPupilOfTheReportsGroup) {
    struct Fall {
        QVariant mensaFr, lernzeitFr;
        bool aktiv;
        bool mensa, lernzeit;  // expected for the canteen and the study-time codes
    };
    // An empty slot text counts as no slot, just like a slot without value.
    const Fall faelle[] = {
        {"12:00 - 12:30 M1", QVariant(), true, true, false},
        {QVariant(), "13:00 - 14:00 L1", true, false, true},
        {"12:00 - 12:30 M1", QVariant(), false, true, false},  // a deactivated pupil counts too
        {"", "", true, false, false},
        {QVariant(), QVariant(), true, false, false},
    };
    for (const Fall& f : faelle) {
        db.execute(QStringLiteral("DELETE FROM Stammdaten"));
        pupil(QStringLiteral("A"), f.mensaFr, f.lernzeitFr, f.aktiv);
        for (int code : {4, 11, 12, 14, 5, 21, 22, 61}) {
            gListenNr = code;
            // The flag is set true before each check, so a false result can only come from
            // Freitag_Pruefen.
            gBericht.FreitagVorhanden = true;
            Freitag_Pruefen();
            // The codes that read the canteen slot; the remaining codes except 61 read the
            // study-time slot.
            const bool mensa = code == 4 || code == 11 || code == 12 || code == 14;
            const bool erwartet = code == 61 ? false : (mensa ? f.mensa : f.lernzeit);
            EXPECT_EQ(gBericht.FreitagVorhanden, erwartet) << code << " " << f.mensaFr.toString().toStdString();
            EXPECT_FALSE(gConn.isOpen());
        }
    }
    // The check is run again inside a connection the caller holds, which must stay open
    // afterwards.
    mdlAllgemein::Datenbank_Oeffnen();
    gListenNr = 4;
    Freitag_Pruefen_2();
    EXPECT_TRUE(gConn.isOpen());
    // B is inactive and has no slots.
    pupil(QStringLiteral("B"), QVariant(), QVariant(), false);
    // The count takes every pupil, inactive ones too: A from the last case plus B gives 2.
    EXPECT_EQ(Anzahl_Schueler_Ermitteln(), 2);
    db.execute(QStringLiteral("DELETE FROM Stammdaten"));
    EXPECT_EQ(Anzahl_Schueler_Ermitteln(), 0);
}

// For each kind of list 1 to 3, the case's shortening and order go into that kind's slot, and the
// formatted name must land in row 2, column 3.
TEST_F(Spaltenkopf, NamesFollowTheNameFormatOfTheListKind) {
    struct Fall {
        const char* kuerzung;
        const char* folge;
        const char* vorname;
        const char* nachname;
        const char* erwartet;
    };
    // Shortening turns each part split at a space into its first letter and a dot: "Anna Maria
    // Luise" gives "A. M. L.", an empty part gives a bare "." as in "Anna " → "A. .", and a hyphen
    // does not split, so "Müller-Lüdenscheidt" gives "M.".
    const Fall faelle[] = {
        {"Ungekürzt", "Vorname Nachname", "Lena", "Meier", "Lena Meier"},
        {"Ungekürzt", "Nachname Vorname", "Lena", "Meier", "Meier Lena"},
        {"Ungekürzt", "", "Lena", "Meier", "Meier Lena"},
        {"Ungekürzt", "Vorname Nachname", "", "Meier", " Meier"},
        {"Vorname gekürzt", "Nachname Vorname", "Anna Lena", "Meier", "Meier A. L."},
        {"Vorname gekürzt", "Vorname Nachname", "Anna Maria Luise", "Meier", "A. M. Meier"},
        {"Nachname gekürzt", "Vorname Nachname", "Tom", "Müller Schmidt", "Tom M. S."},
        {"Nachname gekürzt", "Vorname Nachname", "Tom", "Müller-Lüdenscheidt", "Tom M."},
        {"Nachname gekürzt", "Vorname Nachname", "Tom", "von Berg", "Tom v. B."},
        {"Vorname gekürzt", "Vorname Nachname", "Anna ", "Meier", "A. . Meier"},
        {"Vorname gekürzt", "Vorname Nachname", " Anna", "Meier", " . A. Meier"},
        {"Vorname gekürzt", "Vorname Nachname", "", "Meier", ". Meier"},
        // An unknown shortening counts as unshortened: the list never loses a name.
        {"ungekürzt", "Vorname Nachname", "Lena", "Meier", "Lena Meier"},
        {"", "Vorname Nachname", "Lena", "Meier", "Lena Meier"},
        // Names are data: escaped in the cell.
        {"Ungekürzt", "Vorname Nachname", "<b>Ida</b>", "O'Neil & Co", "&lt;b&gt;Ida&lt;/b&gt; O'Neil &amp; Co"},
    };
    // A report grid big enough for row 2, column 3.
    gBericht.Dimensionieren(3, 3);
    // Name_Formatieren writes into the current list row, which ZelleLesen(2, …) reads below.
    gBericht.ListeZeile = 2;
    for (const Fall& f : faelle) {
        for (int art = 1; art <= 3; ++art) {
            for (int k = 1; k <= 3; ++k) {
                // Only the slot of the list kind under test gets the case's values; the others get
                // "x" and "y", so reading the wrong slot would change the result.
                gNamensKuerzung[static_cast<size_t>(k)] =
                    k == art ? QString::fromUtf8(f.kuerzung) : QStringLiteral("x");
                gNamensFolge[static_cast<size_t>(k)] = k == art ? QString::fromUtf8(f.folge) : QStringLiteral("y");
            }
            // With order "" and no shortening the surname comes first ("Meier Lena"); an empty
            // forename leaves its separating space, giving " Meier".
            Name_Formatieren(QString::fromUtf8(f.vorname), QString::fromUtf8(f.nachname), 3, art);
            EXPECT_EQ(gBericht.ZelleLesen(2, 3), QString::fromUtf8(f.erwartet)) << f.kuerzung << " / " << f.vorname;
        }
    }
    gNamensKuerzung[1] = QStringLiteral("Vorname gekürzt");
    gNamensFolge[1] = QStringLiteral("Vorname Nachname");
    // Name parts without value are treated as empty: the short forename is a lone ".", then the
    // space, then nothing.
    Name_Formatieren(plat::Value(), plat::Value(), 1, 1);  // no value at all: an empty short form
    EXPECT_EQ(gBericht.ZelleLesen(2, 1), QStringLiteral(". "));
}

// The cell for a slot comes from the GR1 row whose Zeit_K_Name matches: the short name K_Name
// alone, or with the time option the Zeit without spaces, "<br /> " and the escaped short name.
TEST_F(Spaltenkopf, CanteenCellIsTheShortNameOrTimeAndName) {
    // Zeit "12:00 - 12:45" with the time option gives "12:00-12:45<br /> M1".
    db.insert(QStringLiteral("GR1"),
              {{"Tag", "MO"}, {"Zeit", "12:00 - 12:45"}, {"Zeit_K_Name", "12:00 - 12:45 M1"}, {"K_Name", "M1"}});
    // Zeit is stored as "12 :30 - 13:00" and the cell reads "12:30-13:00", so every space is
    // removed, not only those around the dash.
    db.insert(QStringLiteral("GR1"),
              {{"Tag", "DI"}, {"Zeit", "12 :30 - 13:00"}, {"Zeit_K_Name", "12:30 - 13:00 M<2>"}, {"K_Name", "M<2>"}});
    // Short name OB differs from the tail of the slot text: the cell takes K_Name, not the text
    // after the time.
    db.insert(QStringLiteral("GR1"),
              {{"Tag", "MI"}, {"Zeit", "11:00 - 11:30"}, {"Zeit_K_Name", "11:00 - 11:30 O'Brien"}, {"K_Name", "OB"}});
    mdlAllgemein::Datenbank_Oeffnen();
    struct Fall {
        const char* slot;
        bool mitZeit;
        const char* erwartet;
    };
    // A slot with no GR1 row and an empty slot both give an empty cell.
    const Fall faelle[] = {
        {"12:00 - 12:45 M1", false, "M1"},
        {"12:00 - 12:45 M1", true, "12:00-12:45<br /> M1"},
        {"12:30 - 13:00 M<2>", true, "12:30-13:00<br /> M&lt;2&gt;"},
        {"11:00 - 11:30 O'Brien", false, "OB"},  // a quote in the slot text is only a value
        {"09:00 - 09:30 weg", true, ""},
        {"", false, ""},
    };
    for (const Fall& f : faelle) {
        // The time option is read from the dialog state at each call.
        gDialogZustand.frmME_jeSchueler.chkMensaMitZeit = f.mitZeit;
        EXPECT_EQ(Mensa_Zelle_Ermitteln(QString::fromUtf8(f.slot)), QString::fromUtf8(f.erwartet)) << f.slot;
    }
    // The lookups use the connection opened above and leave it open.
    EXPECT_TRUE(gConn.isOpen());
}
