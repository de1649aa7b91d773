// The class rule: whether two class texts name one class, and how a class box offers the school's classes and
// judges a class chosen or typed there. Every place that reads, compares, groups, counts, moves or offers a
// class (the pupils' table and table Klassen alike) judges by it, and the SQL that must agree with it calls the
// same function. Two class texts are one class when their keys (Schluessel) are equal: the text without the
// blanks around it (spaces, tabs, line breaks: what QString::trimmed removes), in letter case as the database's
// NOCASE compares it (plat::noCaseKey: "ı" and "İ" are "i", "Ä" is "ä"). So "2c", "2C", "2c " and " 2C" are
// one class. A text of blanks only has the empty key: such pupils are one group without a class, and no box
// offers it. SQL compares by the same function (SqlSchluessel), registered on every connection. Stored texts
// stay as they are: only comparisons use the key.
// Pure functions: any text gives an answer, nothing throws; the callers read the classes.
#pragma once

#include <QString>
#include <QStringList>

namespace Klassenregel {

// The key of a class text: trimmed, then plat::noCaseKey; empty for a text of blanks only.
QString Schluessel(const QString& klasse);
// Whether the two texts are one class: equal keys. Two texts of blanks only (or empty) are alike too: both
// without a class. A box never offers that group; Enthaelt judges a box's choice.
bool GleicheKlasse(const QString& a, const QString& b);
// The SQL expression of a column's key, the same function as Schluessel (the database's
// trimmed_nocase_key): "WHERE " + SqlSchluessel("Klasse") + " = ?" with Schluessel(klasse) bound finds every row
// of that class. `spalte` must be a fixed column name of the caller, never data.
QString SqlSchluessel(const QString& spalte);

// A class text as a box shows it: trimmed and in capitals where the capitals keep its key ("2c " is "2C"; "3ß"
// stays "3ß", since "3SS" would be another class). Empty for a text of blanks only.
QString Angebotsform(const QString& klasse);
// The classes as a box offers them, from the class texts as read (in the order read): each in its
// Angebotsform, once (the first of those of one key); texts of blanks only left out. Callers read in
// SqlSchluessel order (ORDER BY ... COLLATE NOCASE) so that " 2c" is not first.
QStringList Bilden(const QStringList& gelesen);
// Whether the class is one of the classes offered (one key); a text of blanks only never is.
bool Enthaelt(const QStringList& angebot, const QString& klasse);

}  // namespace Klassenregel
