// Shared routines of the report builders: the column set-up of every report code, the Friday check,
// the pupil count, the name format and the canteen cell.
//
// Spaltenkopf_Festlegen reads gListenNr, gBericht.FreitagVorhanden, the dialog choices of
// gDialogZustand and, for code 8, gAlleZeiten; it writes the descriptors of columns 1..n of gBericht,
// ListeSpalten = n and the companions (fee flags, contact numbers). Column titles hold HTML (data escaped),
// the second titles (Name) plain text. It opens and closes the connection itself for the pupil-list
// codes; for code 9 it uses the caller's open connection (opening one of its own when none is open).
// Database failures come as plat::DbError (German text); nothing here shows a message.
#pragma once

#include "platform/database.h"

#include <QString>
#include <vector>

namespace mdlDatenAnzeigen {

// Opens the one connection for a builder (Datenbank_Oeffnen) and closes it when the builder's scope ends,
// also when it fails. With false it does neither (a builder inside its caller's connection).
class Verbindung {
public:
    explicit Verbindung(bool oeffnen = true);
    ~Verbindung();
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

private:
    bool m_eigene;
};

// The slot times of the plan per class letter (code 8), entries 1..gAnzahlAlleZeiten, plain text; written
// by the day-plan dialog before the column set-up.
inline std::vector<QString> gAlleZeiten;
inline int gAnzahlAlleZeiten = 0;

// Title of the note columns of the canteen and study-time lists: the note picture of the program's folder.
QString Notiz_Bild_Titel();

void Spaltenkopf_Festlegen();

// Sets gBericht.FreitagVorhanden: some pupil (active or not) has a Friday booking of the canteen (codes
// 4, 11, 12, 14) or of study time (codes 5, 21, 22). Any other code gives False without a query.
// Freitag_Pruefen opens and closes the connection; Freitag_Pruefen_2 needs it open.
void Freitag_Pruefen();
void Freitag_Pruefen_2();
// The number of rows of Stammdaten (every pupil). Needs the connection open.
int Anzahl_Schueler_Ermitteln();

// Writes the pupil's name into cell (gBericht.ListeZeile, spalte), escaped, in the name format of the list
// kind (1 canteen and study-time lists, 2 work-group lists, 3 day plan): the shortening of
// gNamensKuerzung (an unknown one counts as "Ungekürzt", so no name is lost) and the order of
// gNamensFolge ("Vorname Nachname", any other text the surname first). A Null name counts as empty.
void Name_Formatieren(const plat::Value& vorname, const plat::Value& nachname, int spalte, int listenArt);
// The name text of Name_Formatieren as plain text (not escaped).
QString Name_Text(const QString& vorname, const QString& nachname, int listenArt);
// A name's short form: first letter and "."; with a blank in it, both initials ("Anna Lena" -> "A. L.").
QString Kurzform(const QString& name);

// The canteen cell of a booking (the slot text of GR1_MO..GR1_FR) as HTML: the slot's K_Name, or with
// "Mensa mit Zeitangabe" ticked its Zeit without blanks, "<br /> " and K_Name; empty when no GR1 row has
// that slot text. Needs the connection open.
QString Mensa_Zelle_Ermitteln(const QString& slot);

}  // namespace mdlDatenAnzeigen
