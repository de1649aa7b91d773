// Readers of the settings rows into the controls of the settings window: the optional pupil fields in
// use, the labels of the contact fields and the contact categories, and the creation of a category.
// Every call needs gConn open and loads the settings window when it is not loaded; database errors
// come as plat::DbError.
#pragma once

#include <QString>

namespace mdlEinstellungen {

// chkSchwimmer / chkBaustein / chkKennung from the settings rows. Needs gConn open.
void SchuelerZusatz_Einlesen();
// txtKontakt[0..9] from the rows Feld = 'Kontakt'. Needs gConn open.
void Kontakt_Bezeichnungen_Einlesen();
// lstKategorienBearbeiten from KategorieKontakte. Needs gConn open.
void Kategorien_Einlesen();
// Adds a contact category with its messages, then lists the categories again and empties
// txtKategorie. Needs gConn open.
void Kategorie_Neu(int id, const QString& name);

}  // namespace mdlEinstellungen
