// Helpers that the pupil store's files share (mdlSchuelerDaten*.cpp); nothing else uses them.
// Like the store, they need gConn open.
#pragma once

#include "platform/database.h"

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
// Only the columns that table Stammdaten has (an older file may lack the later booking columns).
Felder nurVorhandene(const Felder& f);
// Creates the class in Klassen when it has no rows there. Reports a failure; the pupil row stays.
void klassePruefenUndAnlegen(const QString& klasse);
// Why this workstation no longer holds the lock of pupil id (reads the row's PC_Name).
QString sperreVerlorenText(int id);

}  // namespace mdlSchuelerDaten::intern
