// The report file "plx.html" in ProgramData and what every report writer shares: the dispatch from
// the report code gListenNr to its writer, the page format and table width, the head and style sheet,
// the body frame (header block, title block, table and cell markup), the column widths, the school
// identity, HTML escaping and the report text helpers.
//
// A report family plugs in by registering its writer (and, for the codes whose builder runs while the
// file is written, that builder) for its codes once at program start:
//     mdlAnzeigeWEB_Browser::Bericht_Registrieren({61}, {.schreiber = HTML_Liste_Bausteine});
// A writer gets the open file with the head written and writes from "<BODY>" to "</HTML>".
//
// Errors: HTML_Bericht_Erstellen throws plat::DbError (German text) when the database fails and
// BerichtFehler when the file cannot be written; the file on disk is then left as it was. Nothing
// here shows a message; the viewer does.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace mdlAnzeigeWEB_Browser {

// A report that could not be produced; text() is the German message for the user.
class BerichtFehler : public std::runtime_error {
public:
    explicit BerichtFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The lines of the report file while it is written; each line is written in Windows-1252 and ended by
// CR LF (a character the code page lacks goes in as an HTML character reference).
class HtmlDatei {
public:
    void zeile(const QString& text) { m_zeilen.push_back(text); }
    HtmlDatei& operator<<(const QString& text) {
        zeile(text);
        return *this;
    }
    const QStringList& zeilen() const { return m_zeilen; }

private:
    QStringList m_zeilen;
};

// ---- Registration and dispatch ----

struct Berichtsart {
    // Builder that the file writer runs before the writer (codes 11 to 16, 21 to 23, 31); may be empty.
    std::function<void()> daten{};
    // Writer of the body, from "<BODY>" to "</HTML>".
    std::function<void(HtmlDatei&)> schreiber{};
    // Open the connection before the builder (or the writer) and close it after the writer (codes 11 to
    // 16, 21 to 23, 31, 41, 42).
    bool mitVerbindung = false;
};

// Registers the report kind for each code; a later registration of a code replaces the earlier one.
void Bericht_Registrieren(std::initializer_list<int> codes, const Berichtsart& art);
// The report kind of a code; nullptr when none is registered (the file then holds the head only).
const Berichtsart* Berichtsart_Zu(int code);

// ---- Module state, overwritten by each report ----

inline int gTabellenBreite = 0;                       // table width in points
inline std::vector<int> gSpaltenBreitePt;             // by column (1..): width in points after scaling
inline std::vector<QString> gSpaltenAusrichtungText;  // by column (1..): "left", "right" or "center"
// Page orientation that the page format last set: 1 portrait, 2 landscape. Printing uses it.
inline int gDruckAusrichtung = 1;
// Font rows of the style sheet, index 0..4: "TabelleKopfZeile", "TabelleZeile", "TabelleSummenZeile",
// "WochenplanKopfZeile", "WochenplanZeile".
inline std::array<int, 6> gSchriftGroesse{};
inline std::array<QString, 6> gSchriftGewicht;  // "bold" / "normal"
inline std::array<QString, 6> gSchriftStil;     // "italic" / "normal"
// Day headers of the day plan (entries 0 and 1 in use) and the number of lesson units.
inline std::array<QString, 8> gTagName;
inline int gAnzahlUE = 0;
// The school identity, read from table Einstellungen for every report (rows Feld = 'SchuleName',
// 'SchuleStrasse', 'SchuleOrt', text in column Bezeichnung; empty when a row is missing).
inline QString gSchuleName;
inline QString gSchuleStrasse;
inline QString gSchuleOrt;

// ---- The report file ----

// "plx.html" in ProgramData.
QString Berichtsdatei();
// Writes the whole report file for the current gListenNr: page format, font rows, day headers, school
// identity, head, then the registered builder and writer of the code; a code without writer, or a report
// without columns after its builder (gBericht.ListeSpalten 0), gives the head alone. Throws as said above.
void HTML_Bericht_Erstellen();
// The file's lines as HTML_Bericht_Erstellen would write them, without touching the file.
QStringList HTML_Bericht_Zeilen();
// Sets gDruckAusrichtung from frmDialog's print format and computes gTabellenBreite: 0.9 of the
// printable width of the printer's page in points (A4 when no printer is set up).
void Seitenformat_Einstellen();
// gSpaltenBreitePt and gSpaltenAusrichtungText for columns 1..ListeSpalten of gBericht. The factor is
// the table width divided by the sum of the relative widths, rounded half to even; a sum of 0 or less
// gives factor 0. Alignment codes 1, 2, 3 give "left", "right", "center"; any other keeps the word.
void Spaltenbreiten_Berechnen();
// Reads the five font rows of Einstellungen (opens and closes the connection). A missing row gives the
// row's default (size 10 px, 8 px for the day plan's data rows; bold for the header and sum rows; style
// normal); a size that is no number from 1 to 255 gives the default size.
void Tabellenformat_Einlesen();
// The school identity from Einstellungen; needs gConn open.
void Schulanschrift_Einlesen();
// The head and the style sheet, 86 lines from "<!DOCTYPE" to "</HEAD>". The screen section's body is at
// most 940 pixels wide (the print section's exactly), so that a table that fits the viewer needs no
// horizontal scroll bar.
void HTML_Kopf_Schreiben(HtmlDatei& d);

// ---- Body frame ----

// "<div id="kopf_anschrift">", name "<br />" street ", " town (escaped), "</div>". A separator stands only
// between two parts that are both there: no identity gives an empty line, a name alone no "<br />".
void Kopf_Anschrift_Schreiben(HtmlDatei& d);
// "<div id="kopf_mitte">", the title line as given (markup), "</div>".
void Kopf_Titel_Schreiben(HtmlDatei& d, const QString& titelZeile);
// Width in points and alignment word of column c as Spaltenbreiten_Berechnen set them; 0 and empty text
// for a column it did not set.
int Spaltenbreite(int c);
QString Spaltenausrichtung(int c);
// A cell in the width and alignment of column c: <TD WIDTH=..pt ALIGN="..">html</TD> (html as given).
QString Zelle(int c, const QString& html);
// One data cell line of report row r, column c: Zelle(c, cell).
QString Datenzelle(int r, int c);
// "<TR class="name">".
QString Zeile_Oeffnen(const QString& klasse);
// The data rows of the table: each row 1..ListeZeile whose code is the number 1 as "<TR class=..>", one data
// cell per column 1..ListeSpalten and "</TR>"; the row class alternates between klasse1 (first) and klasse2.
// Rows of other codes are skipped and do not change the alternation.
void Datenzeilen_Schreiben(HtmlDatei& d, const QString& klasse1, const QString& klasse2);

// ---- Escaping ----

// Text as HTML: & < > " become &amp; &lt; &gt; &quot;. For every data value a builder puts into a cell.
QString Html_Text(const QString& text);
// The reverse for the export: the character references of Html_Text (and &#39; / &#N;) back to text.
QString Html_Entschluesseln(const QString& html);
// An image tag for a file of the program's folder: <img src="file:///...">, the URL escaped.
QString Bild_Tag(const QString& dateiname);

// ---- Report text helpers ----

// Day headers and lesson-unit count (gTagName, gAnzahlUE) from the day-plan dialog's day choice and
// table Unterrichtseinheiten; opens and closes the connection.
void Tage_UE_Einlesen();
// A stored RTF text (the rich-text boxes' form, the stored "\ä" form too) as an HTML fragment: its text
// escaped, each paragraph ended by "<br />" and CR LF, each \line by "<br />", a tab kept as a tab, bold,
// italic and underline as <b>, <i>, <u>; no control word or brace of the RTF ever shows (see
// plat::rtfToHtml). A text without the RTF header is read as RTF when it holds a backslash.
QString RTF_zu_HTML(const QString& rtf);
// The weekday chosen in the individual canteen dialog in capitals ("MONTAG".."FREITAG"); empty for
// "MONTAG - FREITAG".
QString Tag_Auswahl_Text();
// "MO".."FR" -> "Montag".."Freitag"; anything else the empty text.
QString Tag_Langname(const QString& code);

}  // namespace mdlAnzeigeWEB_Browser
