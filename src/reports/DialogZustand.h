// The choices of the report option dialogs, as the column set-up, the builders and the writers read
// them. A dialog hides when it is closed with its own buttons and keeps its last choice; when it is
// unloaded (close box) it comes back in its design state. So every reader asks this one object, never
// the dialog window:
// - until a dialog window exists, its part here simply holds the dialog's design state;
// - the dialog window, once it exists, puts its part back to the design state when it is loaded
//   (gDialogZustand.frmDialog = {};) and writes each control's value into its part whenever the value
//   changes (by the user or by code), so its part always equals what its controls show;
// - openers that set a dialog's controls without showing it (the new-pupil list unticks frmDialog's
//   boxes) set them through the window when it exists and in any case here.
// A dialog's issue adds the further controls its own builders read to its part.
// Blocktexte is no dialog's: the texts a writer read from the database for the report file it wrote; nor is
// frmAG_Anzeigen.gelesen, the work group as its list's builder read it.
// The report viewer keeps this whole object with the report it shows, so the export of that report has
// what its page shows.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct DialogZustand {
    // frmDialog, the pupil-list dialog; optFormat decides every report's page orientation.
    struct Dialog {
        int optFormat = 1;  // the chosen option: 1 "HOCH" (design), 2 "QUER", 0 neither
        bool chkGebDatum = false;
        bool chkKlasse = false;
        bool chkKontakteNeu = false;
        bool chkSchwimmer = false;
        bool chkKennung = false;
        bool chkBaustein = false;
        bool chkBeitraege = false;
        std::array<QString, 3> cmbKontakte;   // texts: a contact category or empty
        std::array<QString, 2> cmbSortieren;  // texts of the two sort levels
        int optEbene = 0;                     // 0 "1 Ebene", 1 "2 Ebenen"
        int optFiltern = 0;                   // 0 "Klasse:", 1 "Schulstufe:", 2 "Klassen-NR:"
        std::array<QString, 3> cmbFiltern;    // texts of the three filter boxes
    } frmDialog;

    // frmWochenplan, the day-plan dialog.
    struct Wochenplan {
        bool chk2Tage = false;     // "2 Tage / Blatt"
        QString cmbTag;            // "MO".."FR", or "MO/DI", "MI/DO", "FR"; empty until chosen
        QString cmbSchulstufe;     // "Alle" or one level
        QString cmbKlasse;         // a class letter
        QString cmbSeitenumbruch;  // "1".."4"
    } frmWochenplan;

    // frmME_jeSchueler, the canteen list per pupil.
    struct ME_jeSchueler {
        bool chkMensaMitZeit = false;  // "Mensa mit Zeitangabe"
        QStringList lstKlassen;        // the selected classes, in list order (capitals)
    } frmME_jeSchueler;

    // frmME_Individuell, the individual canteen lists.
    struct ME_Individuell {
        int optTag = 0;          // chosen option 0..4 "MONTAG".."FREITAG", 5 "MONTAG - FREITAG"; 0 in the design
        QString cmbMensa;        // text: the canteen unit (L_Name)
        QStringList lstKlassen;  // the selected classes, in list order (capitals)
        QString zeitKName;       // the slot text of the chosen entry; empty when the unit's name was typed
    } frmME_Individuell;

    // frmAG_Anzeigen, the work-group attendance list (code 6).
    struct AG_Anzeigen {
        std::int64_t AG_ID = 0;  // the chosen work group's GR3 row (its ID), as the last OK handed it on
        QString cmbAG;           // the work group's name (L_Name)
        QString txtTag;          // its weekday code
        QString txtZeit;         // its time "hh:mm - hh:mm"
        QString txtBetreuer;
        QString txtOrt;
        std::array<QString, 6> txtDatum;  // the six attendance dates as the boxes show them
        QString cmbSortierung;            // "Nachname", "Vorname", "Klasse" or "Schulstufe"
        QString rtfVorher;                // the texts before and after the table, as RTF
        QString rtfNachher;
        // Per date 0..5 the classes that do not take part, as the last OK handed them on.
        std::array<QStringList, 6> NichtTeilnahme;
        // The group as the list's builder read its row (AG_ID): the writer prints its name, supervisor, place,
        // weekday and time. Written by the builder, not by the window.
        struct Gruppe {
            QString lName, tag, zeit, betreuer, ort;
        } gelesen;
    } frmAG_Anzeigen;

    // frmListeNotizen, the note lists (codes 41 and 42); the texts of its three lists.
    struct ListeNotizen {
        QString cmbME_LZ_AG;  // code 41: "Alle", "Mensa", "Lernzeit", "Arbeitsgruppe"; code 42: "Alle" or a unit
        QString cmbTag;       // "Alle" or "MO".."FR"
        QString cmbKlasse;    // "Alle" or a class (code 41 only)
    } frmListeNotizen;

    // The texts the writer of report listenNr printed above its blocks' tables when it last wrote the report
    // file (the day plan's class texts), as HTML fragments: key 0 the first block's, else the row "21" or
    // "23" of the report table that starts the block. Written by that writer with the file; read by the
    // export only for the same report code.
    struct Blocktexte {
        int listenNr = 0;
        QHash<int, QString> texte;
    } Blocktexte;
};

// The one dialog-state object of the program.
inline DialogZustand gDialogZustand;
