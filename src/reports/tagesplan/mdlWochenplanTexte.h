// The header texts of the day plan: one rich text (RTF) per class key in table WochenplanTexte (Klasse,
// TextVorher), printed above the class's table. Keys compare as Klassenregel judges one class (Schluessel:
// letter case and blanks around them aside: "2B" is the text of class "2b" and of a row stored "2b ").
//
// Contract: every routine needs gConn open and neither opens nor closes it; values are bound; a failing
// statement throws plat::DbError (German text) and leaves the table as it was.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace mdlWochenplanTexte {

// The text of a key: TextVorher of its first row; empty when the key has none.
QString Text_Lesen(const QString& klasse);
// Every stored text by its key (Klassenregel::Schluessel); the first row of a key counts.
QHash<QString, QString> Texte_Einlesen();
enum class Speicherung { Gespeichert, AnderswoGeaendert };
// Stores the editor's text under the key: a key with one row gets the text, or loses its row when the
// editor is empty (leer: no character in its plain text); a key without a row gets one (ID = highest + 1)
// when the text is not empty. Of a key with two or more rows (an older file may hold "2B", "2b" or "2b ") the first
// gets the text, an empty one included: the row Text_Lesen and Texte_Einlesen read; the others stay as they are.
// One transaction.
// erwartet: the key's text as the editor loaded it (Text_Lesen then). When the key's text is another one
// now (another workstation stored its own meanwhile), nothing is written and AnderswoGeaendert comes back;
// without erwartet the text is written whatever stands there.
Speicherung Text_Speichern(const QString& klasse, const QString& rtf, bool leer,
                           const std::optional<QString>& erwartet = std::nullopt);

}  // namespace mdlWochenplanTexte
