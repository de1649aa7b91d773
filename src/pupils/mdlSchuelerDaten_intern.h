// Helpers that the pupil store's files share (mdlSchuelerDaten*.cpp); nothing else uses them.
// Like the store, they need gConn open.
#pragma once

#include "platform/database.h"
#include "pupils/mdlSchuelerDaten.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace mdlSchuelerDaten::intern {

using Felder = std::vector<std::pair<QString, plat::Value>>;

extern const QString kFehlerSpeichern;
// The condition of every write on a loaded pupil: the row still carries this workstation's stamp
// (three parameters: ID, stamp, computer name).
extern const QString kSperreGehalten;

// The German sentence on screen, the technical detail in the error log.
void meldeFehler(const QString& text, const std::exception& e);
// The contact columns without their block number: GV_Name .. Verwandt.
const QStringList& kontaktFelder();
// The class level: the class text without its last character, as a whole number.
std::optional<int> klassenStufe(const QString& klasse);
QString letztesZeichen(const QString& s);
// The level and letter a stored class text says, as a correction derives them from the class box: the text without
// the blanks around it is a pupil's class (mdlAllgemein::Klassenname_Pruefen: "1a" .. "99z", letter case aside) or
// a school beginner's ("0" and a letter, level 0); its level is its digits, its letter its last character ("2d "
// gives 2 and "d", "0C" gives 0 and "C"). No value for any other text ("VK", "E1", "2 c", "01a", blanks only).
struct StufeUndBuchstabe {
    int stufe = 0;
    QString buchstabe;
};
std::optional<StufeUndBuchstabe> stufeDerKlasse(const QString& klasse);
// Only the columns that table Stammdaten has (an older file may lack the later booking columns).
Felder nurVorhandene(const Felder& f);
// Creates the class in Klassen when it has no rows there. Reports a failure; the pupil row stays.
void klassePruefenUndAnlegen(const QString& klasse);
// Why this workstation no longer holds the lock of pupil id, and that what it was to do was not done
// (reads the row's PC_Name): the refusal of the lock rule (mdlSchuelerDaten.h).
QString sperreVerlorenText(int id, Vorhaben vorhaben);
// The same refusal when the row exists and halter holds the pupil.
QString gesperrtText(const QString& halter, Vorhaben vorhaben);

// The fee boxes 0..6 of e as a writer takes them: each empty or an amount its box takes
// (beitraege::Auf_Cent), with keinBetragLeer also a text that is no number at all (the new row leaves
// that fee without a value); and the sum of their amounts within the bound. Otherwise shows
// "Ungültiger Eintrag im Feld Beitrag: '…'." (the sum as the field SUMME), with the bound where an
// amount is beyond it, then danach, and returns false.
bool beitraegeGenommen(const SchuelerEingabe& e, bool keinBetragLeer, const QString& danach);

// The name of the block column.
extern const QString kBaustein;
// The captions of the seven group frames of the pupil window ("MENSA" .. "5. ARBEITSGRUPPE").
const QStringList& gruppenNamen();
// The name of a slot or block column in the messages: "GR1_MO" -> "MENSA MO", "Baustein" -> "Baustein".
QString auswahlFeldName(const QString& spalte);
// The slot and block values among f (column, value) that name no unit or block in the database now:
// slot columns GR1_MO .. GR7_FR and the column Baustein, non-empty text only.
std::vector<Ablehnung::Auswahl> veralteteAuswahl(const Felder& f);
// The refusal of veralteteAuswahl's finds, naming the fields, ending with what was not done (nichtGetan).
QString veraltetMeldung(const std::vector<Ablehnung::Auswahl>& veraltet, Vorhaben vorhaben);
// What a refusal of a writer on a loaded pupil says was not done: "Die Änderungen wurden nicht gespeichert!", for a
// re-activation "Der Datensatz wurde nicht aktiviert, die Änderungen wurden nicht gespeichert!", for a deletion
// "Er wurde nicht gelöscht!", for a load "Er wurde nicht geladen!".
QString nichtGetan(Vorhaben vorhaben);

}  // namespace mdlSchuelerDaten::intern
