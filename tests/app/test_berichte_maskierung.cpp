// Every report family on one real database file whose texts are markup: each text that a pupil, a
// slot, a unit, a work group, a class, a note, a day-plan header text, a building block, a setting or the
// school carries, and each text of a dialog's state, reaches the report file escaped, and none of it
// stands there as markup.
#include "platform/rtf.h"
#include "reports/ag/ListeAG.h"
#include "reports/bausteine/ListeBausteine.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/mensa/mdlListeMensa.h"
#include "reports/notizen/ListeNotizen.h"
#include "reports/schueler/Schuelerblatt.h"
#include "reports/schueler/Schuelerlisten.h"
#include "reports/statistik/Statistik.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"
#include "support/berichtstest.h"

#include <QTime>
#include <functional>
#include <map>

namespace {

using Felder = std::vector<std::pair<QString, plat::Value>>;

// kBoese holds each character that HTML escapes: angle brackets, an ampersand and double quotes.
// kBoeseHtml is its escaped form, so a report body that holds kBoeseHtml and none of the raw
// pieces shows the text went through escaping.
const QString kBoese = QStringLiteral("<b>x</b> & \"y\"");
const QString kBoeseHtml = QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;");
// The short, long, class and work-group names each hold "<" and "&", so an unescaped copy of any
// of them is caught by the raw-piece checks at the end of the test. For example, kSlot reads
// "11:30 - 12:00 M<&".
const QString kKurz = QStringLiteral("M<&");
const QString kZeit = QStringLiteral("11:30 - 12:00");
const QString kSlot = kZeit + QStringLiteral(" ") + kKurz;
const QString kLang = QStringLiteral("Mensa <i>&");
const QString kKlasse = QStringLiteral("1<&");
const QString kAG = QStringLiteral("AG <i>&");
// Built the same way as kSlot, as "11:30 - 12:00 A<&". It is both group 3's slot text and the
// pupil's Monday booking in group 3.
const QString kAGSlot = kZeit + QStringLiteral(" A<&");

class Maskierung : public berichtstest::BerichtTest {
protected:
    // The database is filled so that every text source carries markup, then the dialog state the
    // builders read is set, all before any case builds a report.
    void SetUp() override {
        BerichtTest::SetUp();
        Schuelerlisten::Registrieren();
        ListeMensa::Registrieren();
        ListeBausteine::Registrieren();
        Statistik::Registrieren();
        ListeAG::Registrieren();
        ListeNotizen::Registrieren();
        ListeTagesplan::Registrieren();

        // The school's name, street and place all get kBoese. The test later expects kBoeseHtml
        // followed by "<br />" in every report that prints the address.
        for (const char* feld : {"SchuleName", "SchuleStrasse", "SchuleOrt"})
            einstellung(QString::fromLatin1(feld), {{"Bezeichnung", kBoese}});
        einstellung("Beitrag_0", {{"BeitragBezeichnung", kBoese}, {"BeitragAktiv", 1}});
        // The contact category "Eltern" matches the cmbKontakte chosen in the dialog state below,
        // so the contact columns are filled.
        db.insert("Einstellungen",
                  {{"Feld", "Kontakt"}, {"Bezeichnung", kBoese}, {"Nummer", 0}, {"KategorieKontakte", "Eltern"}});
        db.insert("Bausteine", {{"Bausteine", kBoese}});
        // The class name is kKlasse, so the class column, the header text and the not-taking-part
        // list below all carry markup.
        db.insert("Klassen", {{"Klasse", kKlasse}, {"Tag_Zahl", 0}});
        // Groups 1 and 2 each get one slot on every weekday from MO to FR, ten rows in all, with
        // the same names and times. This way every weekday column of the day-based reports has a
        // markup text.
        for (const char* gr : {"GR1", "GR2"})
            for (const char* tag : {"MO", "DI", "MI", "DO", "FR"})
                db.insert(QString::fromLatin1(gr), {{"K_Name", kKurz},
                                                    {"L_Name", kLang},
                                                    {"Tag", tag},
                                                    {"Zeit_Von", plat::Value::time(QTime(11, 30))},
                                                    {"Zeit_Bis", plat::Value::time(QTime(12, 0))},
                                                    {"Zeit", kZeit},
                                                    {"Zeit_K_Name", kSlot},
                                                    {"UE_Zeit", ""}});
        // A work group in a lesson unit, with supervisor and place.
        const std::int64_t agId = db.insert("GR3", {{"K_Name", "A<&"},
                                                    {"L_Name", kAG},
                                                    {"Tag", "MO"},
                                                    {"Zeit_Von", plat::Value::time(QTime(11, 30))},
                                                    {"Zeit_Bis", plat::Value::time(QTime(12, 0))},
                                                    {"Zeit", kZeit},
                                                    {"Zeit_K_Name", kAGSlot},
                                                    {"UE_Zeit", kZeit},
                                                    {"Betreuer", kBoese},
                                                    {"Ort", kBoese}});
        // One lesson unit whose time equals the work group's UE_Zeit and the day-plan note's UE.
        db.insert("Unterrichtseinheiten", {{"Zeit", kZeit}});
        // The class's header text is stored as RTF, so the day plan must take the plain text out
        // of the RTF and still escape it.
        db.insert("WochenplanTexte", {{"ID", 1}, {"Klasse", kKlasse}, {"TextVorher", plat::plainTextToRtf(kBoese)}});
        // Parameter row 1 carries "<5>" and "&", and "<5>" is one of the raw pieces that must
        // never reach a body.
        db.insert("Parameter", {{"ID", 1},
                                {"Bezeichnung", kKurz},
                                {"Feld1", "ME"},
                                {"Feld2", kZeit},
                                {"Feld3", kSlot},
                                {"Feld4", "<5>"},
                                {"Feld5", "&"},
                                {"Feld6", "1"},
                                {"Feld7", "1"},
                                {"Feld8", "1"}});
        // The pupil's text fields are all kBoese, and the pupil is booked in group 3 on Monday
        // under kAGSlot.
        Felder f = {{"SCH_Name", kBoese},  {"SCH_Vorname", kBoese}, {"SCH_Geb", kBoese},  {"Klasse", kKlasse},
                    {"Schulstufe", 1},     {"Kl_Nr", "a"},          {"aktiv", true},      {"Neu", true},
                    {"NichtOG", false},    {"Kennung", kBoese},     {"Baustein", kBoese}, {"GV_Name1", kBoese},
                    {"Schwimmer", kBoese}, {"GR3_MO", kAGSlot}};
        // The pupil is booked in groups 1 and 2 on every weekday under kSlot, the same text as the
        // slot rows' Zeit_K_Name.
        for (const char* tag : {"MO", "DI", "MI", "DO", "FR"}) {
            f.emplace_back(QStringLiteral("GR1_") + QLatin1String(tag), kSlot);
            f.emplace_back(QStringLiteral("GR2_") + QLatin1String(tag), kSlot);
        }
        const std::int64_t id = db.insert("Stammdaten", f);
        // One Monday slot note each for groups 1 and 2, both with the long name and the slot text.
        for (const char* gr : {"GR1", "GR2"})
            db.insert("SCH_Notiz", {{"SCH_ID", id},
                                    {"GR", gr},
                                    {"L_Name", kLang},
                                    {"Tag", "MO"},
                                    {"Zeit_K_Name", kSlot},
                                    {"Notiz", kBoese}});
        // The work-group note also carries Zeit, which the group-1 and group-2 notes leave out.
        db.insert("SCH_Notiz", {{"SCH_ID", id},
                                {"GR", "GR3"},
                                {"L_Name", kAG},
                                {"Tag", "MO"},
                                {"Zeit", kZeit},
                                {"Zeit_K_Name", kAGSlot},
                                {"Notiz", kBoese}});
        db.insert("WP_Notiz", {{"SCH_ID", id}, {"UE", kZeit}, {"Tag", "MO"}, {"Notiz", kBoese}});

        // The pupil lists read this state: filter everything, sort by last and first name, and
        // turn every optional column on, so every pupil field reaches the list.
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        d.cmbFiltern = {QStringLiteral("Alles auswählen"), QStringLiteral("Alles auswählen"),
                        QStringLiteral("Alles auswählen")};
        d.cmbSortieren = {QStringLiteral("Nachname"), QStringLiteral("Vorname")};
        d.chkGebDatum = d.chkKlasse = d.chkSchwimmer = d.chkKennung = d.chkBaustein = d.chkBeitraege = true;
        d.chkKontakteNeu = true;
        d.cmbKontakte = {QStringLiteral("Eltern")};
        // The per-pupil and individual canteen states both pick class kKlasse, and the individual
        // one also picks the long name kLang.
        gDialogZustand.frmME_jeSchueler.lstKlassen = {kKlasse};
        gDialogZustand.frmME_jeSchueler.chkMensaMitZeit = true;
        gDialogZustand.frmME_Individuell.cmbMensa = kLang;
        gDialogZustand.frmME_Individuell.optTag = 0;
        gDialogZustand.frmME_Individuell.lstKlassen = {kKlasse};
        gMitSchulanfaengern = true;

        // The work-group state points at the group inserted above through agId and repeats its
        // texts. The "<5>" in txtDatum is a raw piece that must not reach the body.
        DialogZustand::AG_Anzeigen& ag = gDialogZustand.frmAG_Anzeigen;
        ag.AG_ID = agId;
        ag.cmbAG = kAG;
        ag.txtTag = QStringLiteral("MO");
        ag.txtZeit = kZeit;
        ag.txtBetreuer = ag.txtOrt = kBoese;
        ag.txtDatum = {QStringLiteral("<5>"), QStringLiteral("17.02.2020")};
        ag.cmbSortierung = QStringLiteral("Nachname");
        // Both texts around the work-group list are RTF wrapping kBoese, like the class header
        // text.
        ag.rtfVorher = ag.rtfNachher = plat::plainTextToRtf(kBoese);
        ag.NichtTeilnahme[1] = {kKlasse};
        gDialogZustand.frmListeNotizen = {QStringLiteral("Alle"), QStringLiteral("Alle"), QStringLiteral("Alle")};
        // The day-plan state set here is a base only. For each case, the tagesplan builder
        // overwrites chk2Tage and cmbTag.
        gDialogZustand.frmWochenplan = {false, QStringLiteral("MO"), QStringLiteral("Alle"), QStringLiteral("A"),
                                        QStringLiteral("1")};
    }
    // Every form is unloaded and pending deleteLater deletions run before the base teardown.
    void TearDown() override {
        plat::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BerichtTest::TearDown();
    }

    // The row count for the field decides the path. With no row, one row is inserted with all
    // values plus Feld. Otherwise each column is updated on its own.
    void einstellung(const QString& feld, const Felder& werte) {
        if (db.scalar("SELECT COUNT(*) FROM Einstellungen WHERE Feld = ?", {feld}).toLong() == 0) {
            Felder f = werte;
            f.emplace_back("Feld", feld);
            db.insert("Einstellungen", f);
            return;
        }
        // The column name is joined into the statement text, and the value and field are bound as
        // parameters.
        for (const auto& [spalte, wert] : werte)
            db.execute("UPDATE Einstellungen SET " + spalte + " = ? WHERE Feld = ?", {wert, feld});
    }
};

// The pupil lists, whose builders their openers run before the file is written.
void schuelerliste(int code) {
    // The code is set before the column header and the data builder run. Code 3 takes the
    // lesson-times builder, and every other code takes the master-data builder.
    gListenNr = code;
    mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    if (code == 3)
        Schuelerlisten::Liste_Unterrichtszeiten_Daten();
    else
        Schuelerlisten::Liste_Stammdaten_Daten();
}

// For each case, the report is built, the HTML lines are made, and the body after the head is
// checked for the expected escaped text, the school's address and the absence of raw pieces.
TEST_F(Maskierung, EveryTextFromTheDatabaseOrTheUserIsEscapedInEveryReport) {
    struct Fall {
        int code;
        std::function<void()> bauen;  // what the opener does before the file is written
        QString erwartet;             // an escaped text the report must show
        // This is false only for the two code 9 day plans, which skip the address check.
        bool anschrift = true;        // the report prints the school's address
    };
    // These cases run no data builder of their own, only Freitag_Pruefen and the column header,
    // after setting their code.
    auto statistik = [](int code) {
        return [code] {
            gListenNr = code;
            mdlDatenAnzeigen::Freitag_Pruefen();
            mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        };
    };
    // The escaped forms of kKurz and kAG.
    const QString kurzHtml = QStringLiteral("M&lt;&amp;");
    const QString agHtml = QStringLiteral("AG &lt;i&gt;&amp;");
    // The day plans, built inside one connection as the day-plan dialog's OK does.
    auto tagesplan = [](int code, bool zweiTage) {
        return [code, zweiTage] {
            gListenNr = code;
            gDialogZustand.frmWochenplan.chk2Tage = zweiTage;
            gDialogZustand.frmWochenplan.cmbTag = zweiTage ? QStringLiteral("MO/DI") : QStringLiteral("MO");
            mdlDatenAnzeigen::Verbindung v;
            if (code == 8) TagesplanDaten::Alle_Zeiten_feststellen(gDialogZustand.frmWochenplan.cmbTag);
            mdlDatenAnzeigen::Spaltenkopf_Festlegen();
            if (code == 8)
                TagesplanDaten::Wochenplan_Klasse_Daten();
            else if (zweiTage)
                TagesplanDaten::Tagesplan_2Tage_Daten();
            else
                TagesplanDaten::Tagesplan_Daten();
        };
    };
    // Each expected text is an escaped source text. For example, class "1<&" must appear as
    // "1&lt;&amp;", and in case 16 the long name must appear upper-cased.
    const Fall faelle[] = {
        {111, [] { schuelerliste(111); }, kBoeseHtml},
        {112, [] { schuelerliste(112); }, kBoeseHtml},
        {115, [] { schuelerliste(115); }, kBoeseHtml},
        {3, [] { schuelerliste(3); }, QStringLiteral("1&lt;&amp;")},
        {4,
         [] {
             // Canteen mode with list kind 2. The unit data comes from one unit given as its long
             // name, time and slot.
             gListenNr = 4;
             gModusMensa = true;
             gME_LZ_Listenart = 2;
             mdlDatenAnzeigen::Verbindung v;
             ListeMensa::Liste_ME_LZ_Einheit_Daten({{kLang, kZeit, kSlot}});
         },
         QStringLiteral("Mensa &lt;i&gt;&amp;")},
        {11, statistik(11), QStringLiteral("11:30 - 12:00")},
        {12, statistik(12), QStringLiteral("1&lt;&amp;")},
        {13, statistik(13), kurzHtml},
        {14, statistik(14), kurzHtml},
        {15, statistik(15), kBoeseHtml},
        {16, statistik(16), QStringLiteral("MENSA &lt;I&gt;&amp;")},
        {51,
         [] {
             // The pupil sheet is filled directly, not read from the database. Every field is
             // kBoese and every booking cell is kSlot.
             Schuelerblatt::Schuelerblatt b;
             b.Nachname = b.Vorname = b.Klasse = b.Baustein = b.Kennung = b.NotfallRN = kBoese;
             b.KontaktBezeichnung.fill(kBoese);
             for (auto& k : b.Kontakt) k.fill(kBoese);
             // The note is RTF with the raw markup inside, so it must be escaped after the RTF is
             // turned into text.
             b.AnmerkungRtf = QStringLiteral("{\\rtf1 \\fs17 ") + kBoese + QStringLiteral("\\par}");
             b.BeitragBezeichnung.fill(kBoese);
             b.Beitrag.fill(kBoese);
             for (auto& t : b.Buchung) t.fill(kSlot);
             Schuelerblatt::Schuelerblatt_Daten(b);
         },
         kBoeseHtml},
        {61, [] { ListeBausteine::Liste_Bausteine_Daten(); }, kBoeseHtml},
        {6,
         [] {
             // The expected text wraps the escaped supervisor or place in the builder's own "<b>",
             // which is real markup.
             gListenNr = 6;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             mdlDatenAnzeigen::Verbindung v;
             ListeAG::Liste_AG_Daten();
         },
         QStringLiteral("<b>") + kBoeseHtml + QStringLiteral("</b>")},
        {31, statistik(31), agHtml},
        {41,
         [] {
             gListenNr = 41;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             ListeNotizen::Liste_SCH_Notizen_Daten();
         },
         agHtml},
        {42,
         [] {
             gListenNr = 42;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             ListeNotizen::Liste_WP_Notizen_Daten();
         },
         kBoeseHtml},
        {7,
         [] {
             // The expected text is two escaped texts joined by the builder's own "<br />".
             gListenNr = 7;
             mdlDatenAnzeigen::Spaltenkopf_Festlegen();
             ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
         },
         kBoeseHtml + QStringLiteral("<br />") + kBoeseHtml},
        {8, tagesplan(8, false), agHtml},
        {9, tagesplan(9, false), agHtml + QStringLiteral(" <br &> ") + kBoeseHtml, false},
        {9, tagesplan(9, true), kBoeseHtml, false},
    };
    // gBericht is reset first so no rows from the previous case stay behind. gListenNr is set
    // again after bauen because the builders of cases 51 and 61 never set it.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        gBericht = Berichtstabelle();
        f.bauen();
        gListenNr = f.code;
        const QStringList zeilen = mdlAnzeigeWEB_Browser::HTML_Bericht_Zeilen();
        // Only the lines after "</HEAD>" are checked, so the head's own markup is not mistaken for
        // a leak.
        const qsizetype kopfEnde = zeilen.indexOf(QStringLiteral("</HEAD>"));
        ASSERT_GE(kopfEnde, 0);
        const QString rumpf = zeilen.mid(kopfEnde + 1).join(QLatin1Char('\n'));
        EXPECT_TRUE(rumpf.contains(f.erwartet)) << rumpf.toStdString();
        if (f.anschrift) {
            EXPECT_TRUE(rumpf.contains(kBoeseHtml + QStringLiteral("<br />"))) << "the school's name";
        }
        // The builders' own "<i>" may stand before an escaped text; the unit's and the group's names not.
        for (const QString& roh : {QStringLiteral("<b>x"), QStringLiteral("& \""), QStringLiteral("<&"), kLang,
                                   kLang.toUpper(), kAG, kAG.toUpper(), QStringLiteral("<5>")})
            EXPECT_FALSE(rumpf.contains(roh)) << roh.toStdString() << "\n" << rumpf.toStdString();
    }
}

}  // namespace
