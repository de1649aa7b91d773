// The settings store: table Einstellungen (one row per key in column Feld) and the contact categories
// of table KategorieKontakte, plus the settings file "einstellungen.txt" that names the database folder.
//
// Readers return plain values and are what every window uses when it needs a setting (the optional
// pupil fields, the contact labels, the school identity): the store is the one live copy, so closing
// the settings window switches nothing off. Writers take plain structs of values; every value is
// bound. A writer that makes several statements runs them in one plat::Transaction.
//
// Connection: everything that touches the database needs gConn open (mdlAllgemein::Datenbank_Oeffnen)
// and leaves it open. Failures come as plat::DbError with a German text; a failed writer leaves the
// data as before. The routines that fill controls of the settings window load it hidden when it is
// not loaded.
//
// Rows of the school identity (printed in the head of every report and in the Excel footer): three
// rows of Einstellungen, value in column Bezeichnung:
//   Feld = "SchuleName"     the school's name
//   Feld = "SchuleStrasse"  its street
//   Feld = "SchuleOrt"      its postcode and town
// A database that never had them saved has none of these rows; the reader then gives empty texts and
// the writer adds the rows.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace mdlEinstellungen {

// ---- Keys ----

// The font rows, index 0..4: list/report header, data and sum rows, day-plan header and rows.
inline constexpr std::array<const char*, 5> kSchriftFelder = {"TabelleKopfZeile", "TabelleZeile", "TabelleSummenZeile",
                                                              "WochenplanKopfZeile", "WochenplanZeile"};
// The name-format rows, index 0..2: canteen/study-time lists, work-group lists, day plan.
inline constexpr std::array<const char*, 3> kNamenFelder = {"Name_Liste_ME_LZ", "Name_Liste_AG", "Name_Wochenplan"};
// The school identity rows (column Bezeichnung).
inline constexpr const char* kSchuleName = "SchuleName";
inline constexpr const char* kSchuleStrasse = "SchuleStrasse";
inline constexpr const char* kSchuleOrt = "SchuleOrt";

// The texts the name-format rows hold, and what a missing row stands for.
inline constexpr std::array<const char16_t*, 3> kNamenKurz = {u"Ungekürzt", u"Vorname gekürzt", u"Nachname gekürzt"};
inline constexpr std::array<const char16_t*, 2> kNamenZuerst = {u"Vorname Nachname", u"Nachname Vorname"};

// ---- Values ----

struct Schrift {
    int groesse = 0;  // pixels, 0..255
    bool fett = false;
    bool kursiv = false;
};
struct Namensformat {
    QString kurz;    // one of kNamenKurz, or what the user typed
    QString zuerst;  // one of kNamenZuerst, or what the user typed
};
struct Beitrag {
    QString bezeichnung;
    bool aktiv = false;
};
struct SchuelerZusatz {
    bool schwimmer = false;
    bool baustein = false;
    bool kennung = false;
};
struct Kontakt {
    QString bezeichnung;  // label of contact field n in each of the three contact blocks
    QString kategorie;    // name of its category (linked by name only)
};
struct Schule {
    QString name;
    QString strasse;
    QString ort;  // postcode and town
};

// Everything the settings window edits except the database folder.
struct Werte {
    std::array<Schrift, 5> schrift;     // rows of kSchriftFelder
    std::array<Namensformat, 3> namen;  // rows of kNamenFelder
    std::array<Beitrag, 7> beitraege;   // rows Beitrag_0 .. Beitrag_6
    SchuelerZusatz zusatz;
    std::array<Kontakt, 10> kontakte;  // rows Feld = 'Kontakt', Nummer 0..9
    Schule schule;
};

// ---- Readers (need gConn open) ----

// Every value of Werte. A missing font row reads size 0, neither bold nor italic; a size that is no
// whole number from 0 to 255 reads 0. A missing name row reads "Ungekürzt" / "Vorname Nachname". A fee
// that is not active (BeitragAktiv other than 1, or no row) reads inactive with an empty label. A
// missing contact row reads an empty label and category.
Werte Einstellungen_Lesen();
// The optional pupil fields in use: row Schwimmer / Baustein / Kennung has SchülerZusatz 1 (keys
// compared exactly; no value or no row: not in use).
SchuelerZusatz SchuelerZusatz_Lesen();
// The ten contact labels and categories by Nummer; a missing row gives empty texts.
std::array<Kontakt, 10> Kontakte_Lesen();
// The ten contact labels by Nummer; a missing row gives an empty label.
std::array<QString, 10> Kontakt_Bezeichnungen_Lesen();
// The school identity; a missing row gives an empty text.
Schule Schule_Einlesen();
// The names of KategorieKontakte in table order.
QStringList Kategorien_Lesen();
// The ID a new category gets: the highest ID plus 1, or 1 when the table is empty.
int Kategorie_NeueID();

// ---- Writers (need gConn open; one transaction each) ----

// Stores every value of w into its existing rows (font, name, fee, optional-field and contact rows
// are updated where they exist, none is added); the school identity rows are added when missing.
void Einstellungen_Speichern(const Werte& w);
// Renames the category alt to neu in KategorieKontakte and in every contact row that names it (names
// compared case-blind). Does not check the new name: see Kategorie_Pruefen.
void Kategorie_Umbenennen(const QString& alt, const QString& neu);
// Deletes the categories named name (case-blind); the contact rows keep the name.
void Kategorie_Loeschen(const QString& name);

// ---- Checks ----

// The message that refuses name as a new (or renamed) category, or nothing when it is acceptable:
// "Das Feld 'Kategorie' darf nicht leer sein." for an empty name, "Die Kategorie <name> ist bereits
// vorhanden!" when a category of that name exists (case-blind) other than ausser (the category being
// renamed; empty for a new one). Needs gConn open.
std::optional<QString> Kategorie_Pruefen(const QString& name, const QString& ausser = QString());
// A font size as typed: a whole number from 0 to 255 (blanks around it allowed), else nothing.
std::optional<int> Schriftgroesse_Lesen(const QString& text);

// ---- The settings file ----

// The settings file in ProgramData.
QString Einstellungsdatei();
// Rewrites the settings file as the one line "Datenbankpfad;" + folder, Windows-1252, CR LF.
// False when it cannot be written (the old file then stays as it was).
bool Einstellungsdatei_Schreiben(const QString& ordner);
// True when every character of the folder can be written into the settings file (Windows-1252).
bool Im_Zeichensatz_Der_Einstellungsdatei(const QString& ordner);

// ---- Fillers of the settings window's controls (need gConn open) ----

// chkSchwimmer / chkBaustein / chkKennung from SchuelerZusatz_Lesen.
void SchuelerZusatz_Einlesen();
// txtKontakt[Nummer] = Bezeichnung of every row Feld = 'Kontakt' with Nummer 0..9; boxes without a
// row keep their text.
void Kontakt_Bezeichnungen_Einlesen();
// lstKategorienBearbeiten from KategorieKontakte, in table order.
void Kategorien_Einlesen();
// Adds the category name with the new ID unless Kategorie_Pruefen refuses it (its message is shown
// with an OK button and the program's title); then lists the categories again, empties txtKategorie
// and gives it the focus.
void Kategorie_Neu(int id, const QString& name);

}  // namespace mdlEinstellungen
