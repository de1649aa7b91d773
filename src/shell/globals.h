// Program-wide state shared by all windows and modules.
// Each subsystem adds the values it owns here; names follow the program's own (umlauts written out).
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <array>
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

// Report table (filled by the report builders) and its row-type codes.
inline std::vector<std::vector<QString>> gListe;
inline std::vector<QString> gListeZeilenTyp;

// The record chosen in the open editing window (pupil ID in the pupil window).
inline int gDatensatzID = 0;
// 1-based position in the pupil list of the pupil to mark and load again; 0 or less = none.
inline int gLvwIndex = 0;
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
