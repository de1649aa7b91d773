/*
 * Builds the column layout of a current database file once, as a static list from which new files
 * are created and against which the maintenance adds what is missing, and offers the helpers the
 * schema code shares. Names combined into SQL, slot tables and booking columns, are checked
 * against fixed lists and returned in that list's spelling. The contact lists run in parallel by
 * index. Columns and tables are only ever added here, and the pending conversions are bits of the
 * file's user_version.
 */
#include "schema/mdlTabellen.h"

#include "shell/wochentage.h"

namespace mdlTabellen {

using plat::ColumnDef;
namespace ct = plat::coltype;

ColumnDef Spalte(const QString& name, int type, bool autoNumber) {
    ColumnDef d;
    d.name = name;
    d.type = type;
    d.autoNumber = autoNumber;
    return d;
}

namespace {

// Shorthand makers; zaehler is the only one setting autoNumber, used for ID columns the file
// numbers itself.
ColumnDef txt(const QString& n) { return Spalte(n, ct::Text); }
ColumnDef lng(const QString& n) { return Spalte(n, ct::Long); }
ColumnDef memo(const QString& n) { return Spalte(n, ct::Memo); }
ColumnDef dat(const QString& n) { return Spalte(n, ct::Date); }
ColumnDef cur(const QString& n) { return Spalte(n, ct::Currency); }
ColumnDef ja(const QString& n) { return Spalte(n, ct::Boolean); }
ColumnDef zaehler(const QString& n) { return Spalte(n, ct::Long, true); }

// One text column per group and weekday, groups in order vonGruppe..bisGruppe and weekdays in
// Wochentage order: groups 1 to 5 give GR1_MO, GR1_DI, ... up to GR5_FR.
void buchungen(std::vector<ColumnDef>& v, int vonGruppe, int bisGruppe) {
    for (int g = vonGruppe; g <= bisGruppe; ++g)
        for (const QString& t : Wochentage()) v.push_back(txt(QStringLiteral("GR%1_%2").arg(g).arg(t)));
}

// The work-group slot tables GR3..GR7 (id: auto-numbered in GR3, the GR3 row's ID elsewhere).
Tabelle arbeitsgruppe(const QString& name, const ColumnDef& id) {
    return {
        name,
        {id, lng("NR"), txt("K_Name"), txt("L_Name"), txt("Tag"), dat("Zeit_Von"), dat("Zeit_Bis"), txt("Zeit"),
         txt("Zeit_K_Name"), txt("Betreuer"), txt("Ort"), memo("Anmerkung_V"), memo("Anmerkung_N"), txt("UE_Zeit")}};
}

// Tables and columns are pushed in the order a new file receives them; the maintenance matches by
// name, so the order only shapes new files.
std::vector<Tabelle> layoutErstellen() {
    std::vector<Tabelle> l;

    // Pupils: the columns every file brings, then those the maintenance and conversions add.
    Tabelle st{QStringLiteral("Stammdaten"),
               {zaehler("ID"),
                txt("SCH_Name"),
                txt("SCH_Vorname"),
                txt("SCH_Geb"),
                txt("Klasse"),
                lng("Schulstufe"),
                txt("Kl_Nr"),
                ja("aktiv"),
                ja("Neu"),
                cur("MI_Beitrag"),
                cur("BT_Beitrag"),
                txt("GV_Name"),
                txt("GV_Vorname"),
                txt("Strasse"),
                txt("PLZ"),
                txt("Ort"),
                txt("Tel_privat"),
                txt("Tel_dienst_Mutter"),
                txt("Tel_dienst_Vater"),
                txt("Handy_Mutter"),
                txt("Handy_Vater")}};
    // Booking columns GR1_* to GR5_* follow the base columns; GR6_* and GR7_* are appended last.
    buchungen(st.spalten, 1, 5);
    st.spalten.push_back(ja("NichtOG"));
    st.spalten.push_back(txt("ZeitStempel"));
    st.spalten.push_back(txt("PC_Name"));
    // Three contact blocks, each with every base name plus its digit: GV_Name1 ... Verwandt1, then
    // block 2, then block 3.
    for (int i = 1; i <= 3; ++i)
        for (const QString& b : Kontakt_Basisnamen()) st.spalten.push_back(txt(b + QString::number(i)));
    st.spalten.push_back(txt("NotfallRN"));
    st.spalten.push_back(memo("Anmerkung"));  // rich text, longer than a text column holds
    st.spalten.push_back(txt("Kennung"));
    st.spalten.push_back(txt("Baustein"));
    for (int i = 0; i <= 7; ++i) st.spalten.push_back(cur(QStringLiteral("Beitrag_%1").arg(i)));
    st.spalten.push_back(txt("Schwimmer"));
    buchungen(st.spalten, 6, 7);
    l.push_back(st);

    l.push_back(
        {QStringLiteral("Klassen"),
         {zaehler("ID"), txt("Klasse"), txt("Tag"), lng("Tag_Zahl"), dat("Unterrichtsende"), dat("Unterrichtsbeginn"),
          dat("UnterrichtsbeginnNM"), dat("UnterrichtsendeNM"), txt("Schulstufe"), txt("KlassenNR")}});

    for (const char* n : {"GR1", "GR2"})
        l.push_back({QString::fromLatin1(n),
                     {zaehler("ID"), lng("NR"), txt("K_Name"), txt("L_Name"), txt("Tag"), dat("Zeit_Von"),
                      dat("Zeit_Bis"), txt("Zeit"), txt("Zeit_K_Name"), txt("UE_Zeit")}});
    // Only GR3 numbers its own IDs; GR4..GR7 get a plain Long ID.
    l.push_back(arbeitsgruppe(QStringLiteral("GR3"), zaehler("ID")));
    for (const char* n : {"GR4", "GR5", "GR6", "GR7"}) l.push_back(arbeitsgruppe(QString::fromLatin1(n), lng("ID")));

    l.push_back({QStringLiteral("SCH_Notiz"),
                 {zaehler("ID"), lng("SCH_ID"), txt("GR"), txt("L_Name"), txt("Tag"), lng("Tag_Zahl"), txt("Zeit"),
                  memo("Notiz"), txt("Zeit_K_Name"), txt("WP_Notiz")}});
    l.push_back({QStringLiteral("ME_LZ_AG_Notizen"),
                 {zaehler("ID"), txt("Typ"), txt("Klasse"), txt("L_Name"), txt("K_Name"), txt("Tag"), txt("Zeit"),
                  txt("Betreuer"), txt("Ort"), memo("Anmerkung_V"), memo("Anmerkung_N"), txt("Zeit_K_Name")}});
    l.push_back({QStringLiteral("Einstellungen"),
                 {txt("Feld"), lng(QStringLiteral("Grösse")), ja("Fett"), ja("Kursiv"), txt("NameKurz"),
                  txt("NameZuerst"), lng("BeitragAktiv"), txt("BeitragBezeichnung"),
                  lng(QStringLiteral("SchülerZusatz")), txt("Bezeichnung"), lng("Nummer"), txt("KategorieKontakte")}});
    l.push_back({QStringLiteral("KategorieKontakte"), {lng("ID"), txt("Name")}});

    // Tables that later versions brought.
    l.push_back({QStringLiteral("Temp_Zeiten"), {lng("ID"), txt("Zeit"), txt("Tag"), txt("K_Name")}});
    l.push_back(
        {QStringLiteral("WP_Notiz"), {lng("ID"), lng("SCH_ID"), txt("UE"), txt("Tag"), lng("Tag_Zahl"), txt("Notiz")}});
    l.push_back({QStringLiteral("Unterrichtseinheiten"), {lng("ID"), txt("Zeit"), lng("Sort_NR")}});
    l.push_back({QStringLiteral("Stundenplan"),
                 {lng("ID"), txt("Klasse"), txt("UE"), txt("MO"), txt("DI"), txt("MI"), txt("DO"), txt("FR")}});
    l.push_back({QStringLiteral("Liste_AG"),
                 {lng("ID"), txt("Datum1"), txt("Datum2"), txt("Datum3"), txt("Datum4"), txt("Datum5"), txt("Datum6"),
                  txt("AG")}});
    Tabelle par{QStringLiteral("Parameter"), {lng("ID"), txt("Bezeichnung")}};
    for (int i = 1; i <= 10; ++i) par.spalten.push_back(txt(QStringLiteral("Feld%1").arg(i)));
    l.push_back(par);
    l.push_back({QStringLiteral("WochenplanTexte"), {lng("ID"), txt("Klasse"), memo("TextVorher")}});
    l.push_back({QStringLiteral("Bausteine"), {lng("ID"), txt("Bausteine")}});
    return l;
}

}  // namespace

// The function-local static is built on the first call only and initialised once by the language;
// every call returns the same list, so references into it stay valid while the program runs.
const std::vector<Tabelle>& Aktuelles_Layout() {
    static const std::vector<Tabelle> l = layoutErstellen();
    return l;
}

// Case-blind linear search: "stammdaten" finds Stammdaten; an unknown name throws instead of
// returning anything.
const Tabelle& Layout(const QString& tabelle) {
    for (const Tabelle& t : Aktuelles_Layout())
        if (t.name.compare(tabelle, Qt::CaseInsensitive) == 0) return t;
    throw plat::DbError(QStringLiteral("Die Tabelle %1 ist unbekannt.").arg(tabelle));
}

const QStringList& Wochentage() { return wochentage::Codes(); }

const QStringList& Gruppentabellen() {
    static const QStringList l{"GR1", "GR2", "GR3", "GR4", "GR5", "GR6", "GR7"};
    return l;
}

// Returns the list's own spelling, not the argument, so only fixed names reach SQL text: "gr3"
// gives "GR3", "GR8" gives an empty string.
QString Gruppentabelle(const QString& name) {
    for (const QString& g : Gruppentabellen())
        if (g.compare(name, Qt::CaseInsensitive) == 0) return g;
    return {};
}

// Both parts take their fixed-list spelling: ("gr2", "di") gives "GR2_DI"; an unknown group
// returns before the weekday is checked.
QString Buchungsspalte(const QString& gruppe, const QString& tag) {
    const QString g = Gruppentabelle(gruppe);
    if (g.isEmpty()) return {};
    for (const QString& t : Wochentage())
        if (t.compare(tag, Qt::CaseInsensitive) == 0) return g + QLatin1Char('_') + t;
    return {};
}

// Same index, same field: index 7 is Tel_Dienst, labelled "Tel. Arbeit" in category "Telefon".
const QStringList& Kontakt_Basisnamen() {
    static const QStringList l{"GV_Name",    "GV_Vorname", "Strasse",    "PLZ",    "Ort",
                               "Tel_privat", "Mobil",      "Tel_Dienst", "E_Mail", "Verwandt"};
    return l;
}

const QStringList& Kontakt_Bezeichnungen() {
    static const QStringList l{"Nachname",    "Vorname", "Strasse",     "PLZ",    "Ort",
                               "Tel. Privat", "Mobil",   "Tel. Arbeit", "E-Mail", "Verw. Verh."};
    return l;
}

const QStringList& Kontakt_Kategorien_je_Feld() {
    static const QStringList l{"Name",    "Name",    "Adresse", "Adresse", "Adresse",
                               "Telefon", "Telefon", "Telefon", "E-Mail",  "Sonstiges"};
    return l;
}

const QStringList& Kontakt_Kategorien() {
    static const QStringList l{"Name", "Adresse", "Telefon", "E-Mail", "Sonstiges"};
    return l;
}

// A missing column yields a Null Value instead of an error, so a row read from a file lacking that
// column reads as empty.
plat::Value Feld(const plat::Recordset& rs, int row, const QString& column) {
    const int i = rs.columnIndex(column);
    return i < 0 ? plat::Value() : rs.at(row, i);
}

QString Text(const plat::Recordset& rs, int row, const QString& column) { return Feld(rs, row, column).toString(); }

// Returns false with no change when the column exists. For a Yes/No column the UPDATE turns every
// Null into 0 so existing rows read No; table and column names enter that SQL as given.
bool Spalte_Ergaenzen(plat::Connection& c, const QString& tabelle, const ColumnDef& spalte) {
    plat::Catalog cat(c);
    if (cat.column(tabelle, spalte.name)) return false;
    cat.addColumn(tabelle, spalte);
    if (spalte.type == ct::Boolean)
        c.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(tabelle, spalte.name));
    return true;
}

// True only when the table was created; an existing table returns false even when columns were
// added, as Spalte_Ergaenzen's results are not collected.
bool Tabelle_Ergaenzen(plat::Connection& c, const Tabelle& tabelle) {
    plat::Catalog cat(c);
    if (!cat.hasTable(tabelle.name)) {
        cat.addTable(tabelle.name, tabelle.spalten);
        return true;
    }
    for (const ColumnDef& s : tabelle.spalten) Spalte_Ergaenzen(c, tabelle.name, s);
    return false;
}

// The marks are the file's user_version, one integer with one bit per marke constant: 5 means
// WP_Notiz (1) and GR6_GR7_Spalten (4) are pending.
int Marken_Lesen(plat::Connection& c) {
    return static_cast<int>(c.scalar(QStringLiteral("PRAGMA user_version")).toLong());
}

// Overwrites the whole value, so clearing one mark means writing the read value without that bit:
// 5 & ~4 gives 1.
void Marken_Schreiben(plat::Connection& c, int marken) {
    // A pragma takes no bound value; the number comes from the program, never from data.
    c.execute(QStringLiteral("PRAGMA user_version = %1").arg(marken));
}

}  // namespace mdlTabellen
