// Program-wide state shared by all windows and modules.
// Each subsystem adds the values it owns here; names follow the program's own (umlauts written out).
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// ---- Start-up and database location ----
inline bool gProgrammStart = false;
inline QString gPCName;
inline QString gDBPfad;
// Name formats per list kind, entries 1 to 3: 1 canteen/study-time lists, 2 work-group lists, 3 day plan.
inline std::array<QString, 4> gNamensKuerzung;
inline std::array<QString, 4> gNamensFolge;
inline bool gZeitUeberschneidungPruefen = false;

// ---- The one database connection ----
inline plat::Connection gConn;
inline QString gConnString;  // the path of the file last opened

// ---- Shared message box ----
inline QString gMsgText;
inline QString gMsgTitel;
inline QString gMsgStil;
inline int gMsgAntwort = 0;

// ---- Mode flags and shared selection state ----
inline bool gModusNeu = false;
inline bool gModusKorrektur = false;
inline bool gModusLoeschen = false;
inline bool gModusAktivieren = false;
inline bool gModusSchulanfaenger = false;
inline bool gModusSA_Neu = false;
inline bool gModusSA_Korrektur = false;
inline bool gModusSA_Loeschen = false;
inline bool gModusUE_Neu = false;
inline bool gModusUE_Korrektur = false;
inline bool gModusUE_Loeschen = false;
inline bool gModusTagesplan = false;
inline bool gModusMensa = false;
inline bool gModusLernzeit = false;
inline int gME_LZ_Listenart = 0;
inline int gListenNr = 0;  // report code; 0 = no report

// The report table gBericht: see the block "Reports" at the end of this file.

// The record chosen in the open editing window (pupil ID in the pupil window).
inline int gDatensatzID = 0;
// The pupil that the pupil window marks and loads again at its next activation: its 1-based position
// in the pupil list (0 or less = none), and its ID where the window knew it. Another workstation may
// add or remove pupils meanwhile and so move every position: the window then finds the pupil by its
// ID. Assigning a bare position forgets the ID.
// The main window's openers of the pupil window call neueOeffnung(): the window then marks and loads
// nothing chosen in an earlier opening, and knows by oeffnung that it was opened anew.
struct LvwMerker {
    int index = 0;
    int id = 0;
    int oeffnung = 0;  // counts the openings of the pupil window
    void neueOeffnung() {
        index = 0;
        id = 0;
        ++oeffnung;
    }
    LvwMerker& operator=(int position) {
        index = position;
        id = 0;
        return *this;
    }
    void merken(int position, int pupilId) {
        index = position;
        id = pupilId;
    }
    operator int() const { return index; }
};
inline LvwMerker gLvwIndex;
inline QString gNotizTag;
inline bool gNotizVorhanden = false;
inline QString gAuswahlKlasse;
inline bool gMitSchulanfaengern = false;
inline int gHoechsteSchulstufe = 0;

// ---- One-time conversions flagged by the schema maintenance ----
inline bool gKonvWP_Notiz = false;
inline bool gKonvGV = false;
inline bool gKonvGR6_GR7 = false;
inline bool gKonvBeitraege = false;
inline bool gKonvKategorieKontakte = false;

// ---- Pupil list (rows 1..gAnzahlSchueler, slots 0..50) ----
inline std::vector<std::vector<QString>> gStammdaten;
inline int gAnzahlSchueler = 0;

// ---- Class lists and lesson-unit times (entries 1..count; entry 0 exists and stays empty) ----
inline std::vector<QString> gKlassen;
inline int gAnzahlKlassen = 0;
inline std::vector<QString> gSchulstufen;
inline int gAnzahlSchulstufen = 0;
inline std::vector<QString> gKlassenNR;
inline int gAnzahlKlassenNR = 0;
inline std::vector<QString> gUE_Zeiten;
inline int gAnzahlUE_Zeiten = 0;
inline std::vector<QString> gKlassenStammdaten;
inline int gAnzahlKlassenStammdaten = 0;

// ---- Screen size, measured once at start-up (pixels and twips snapped to whole pixels) ----
inline int gBildschirmBreitePixel = 0;
inline int gBildschirmHoehePixel = 0;
inline int gBildschirmBreite = 0;
inline int gBildschirmHoehe = 0;

// ---- Reports: the report table ----
// One report at a time. The opener sets gListenNr and runs the column set-up, which describes columns
// 1..ListeSpalten; the builder sizes the table (Dimensionieren), fills rows from 1 and sets ListeZeile to
// its last row or past it, on a row without a code (each builder's header says which; 0 or 1 when it wrote
// none); the writer of the code and the Excel export read rows 1..ListeZeile and pass over rows without a code.
// Nothing has a fixed capacity: writing a cell, row code, marker or column beyond the present size grows the
// table; reading outside it gives the empty value. Index 0 of rows and columns exists and is never read.
// A cell is an HTML fragment printed unchanged: builders escape every data value they put in (see
// mdlAnzeigeWEB_Browser::Html_Text) and add only their own markup raw ("<br />", "<i>", image tags).

// One column of the current report.
struct BerichtSpalte {
    QString Titel;        // printed header text, an HTML fragment (data in it escaped by the set-up)
    QString Name;         // second title as plain text, the one code compares by value
    int Breite = 0;       // relative width, a weight
    int Ausrichtung = 0;  // 1 left, 2 right, 3 centre; any other value keeps the previous alignment word
};

struct Berichtstabelle {
    std::vector<std::vector<QString>> Liste;  // cells (row, column)
    int ListeZeile = 0;                       // row counter; after a build the last row written
    std::vector<QString> ListeZeilenTyp;      // row code per row: "1", "111", "112", "113", "21", ...; empty = no row
    std::vector<QString> ListeZeilenArt;      // second marker per row ("Kontakt" in the pupil sheet)
    int ListeSpalten = 0;                     // columns of the current report
    std::vector<BerichtSpalte> Spalten;       // descriptors by column (1..); higher ones keep older values

    // Companions left by the column set-up and the builders for the writers of the same report.
    std::vector<bool> SpalteBeitrag;     // by column: the column holds a fee
    std::array<bool, 8> BeitragAktiv{};  // element k + 1: fee Beitrag_k has a column (k = 0..6)
    std::vector<int> KontaktNummer;      // 1..AnzahlKontaktSpalten: contact field 0..9 of the n-th contact column
    int AnzahlKontaktSpalten = 0;
    bool FreitagVorhanden = false;                   // some pupil has a Friday booking of the report's group
    std::vector<std::vector<int>> BelegungUeberMax;  // occupancy plans: 2 = above the maximum places
    int AG_Anzahl = 0;                               // pupils on the work-group attendance list

    // Sizes the table for a build: rows 0..zeilen and columns 0..spalten, every cell empty; empties every row
    // code and marker (also those of an earlier, longer report).
    void Dimensionieren(int zeilen, int spalten) {
        Liste.assign(static_cast<size_t>(std::max(zeilen, 0)) + 1,
                     std::vector<QString>(static_cast<size_t>(std::max(spalten, 0)) + 1));
        for (QString& s : ListeZeilenTyp) s.clear();
        for (QString& s : ListeZeilenArt) s.clear();
    }
    // The shared reset: releases the cells and empties every row code; descriptors, markers and companions stay.
    void Zuruecksetzen() {
        std::vector<std::vector<QString>>().swap(Liste);
        for (QString& s : ListeZeilenTyp) s.clear();
    }
    // Cell, row code, marker and column for writing: they grow the table when needed (r, c >= 0).
    QString& Zelle(int r, int c) {
        if (Liste.size() <= static_cast<size_t>(r)) Liste.resize(static_cast<size_t>(r) + 1);
        auto& zeile = Liste[static_cast<size_t>(r)];
        if (zeile.size() <= static_cast<size_t>(c)) zeile.resize(static_cast<size_t>(c) + 1);
        return zeile[static_cast<size_t>(c)];
    }
    QString& Typ(int r) { return wachsen(ListeZeilenTyp, r); }
    QString& Art(int r) { return wachsen(ListeZeilenArt, r); }
    BerichtSpalte& Spalte(int c) {
        if (Spalten.size() <= static_cast<size_t>(c)) Spalten.resize(static_cast<size_t>(c) + 1);
        return Spalten[static_cast<size_t>(c)];
    }
    // The same for reading; outside the table the empty value.
    QString ZelleLesen(int r, int c) const {
        if (r < 0 || c < 0 || static_cast<size_t>(r) >= Liste.size()) return {};
        const auto& zeile = Liste[static_cast<size_t>(r)];
        return static_cast<size_t>(c) < zeile.size() ? zeile[static_cast<size_t>(c)] : QString();
    }
    QString TypLesen(int r) const { return lesen(ListeZeilenTyp, r); }
    QString ArtLesen(int r) const { return lesen(ListeZeilenArt, r); }
    BerichtSpalte SpalteLesen(int c) const {
        return c >= 0 && static_cast<size_t>(c) < Spalten.size() ? Spalten[static_cast<size_t>(c)] : BerichtSpalte();
    }
    // The numeric value of a row code; no value when it is empty or not a whole number.
    std::optional<int> TypZahl(int r) const {
        bool ok = false;
        const int n = TypLesen(r).trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    // A data row: its code is the number 1.
    bool DatenZeile(int r) const { return TypZahl(r) == 1; }

private:
    static QString& wachsen(std::vector<QString>& v, int r) {
        if (v.size() <= static_cast<size_t>(r)) v.resize(static_cast<size_t>(r) + 1);
        return v[static_cast<size_t>(r)];
    }
    static QString lesen(const std::vector<QString>& v, int r) {
        return r >= 0 && static_cast<size_t>(r) < v.size() ? v[static_cast<size_t>(r)] : QString();
    }
};

// The report table of the program: rows of cells, their row codes and the current row.
inline Berichtstabelle gBericht;

// ---- Day plans ----
// The day-plan dialog's mode of the plan per class letter (report code 8). No menu or dialog sets it; the
// shared reset clears it.
inline bool gModusWochenplan = false;
