// The texts before and after a work group's attendance list: its row of ME_LZ_AG_Notizen, keyed by
// Typ "Arbeitsgruppe" and the work group's name (L_Name), so that a canteen or study-time text with the
// same name is never shown or overwritten as a work group's. The texts are stored as RTF after
// RTF_Umlaute_Ersetzen.
//
// Connection: needs gConn open; neither opens nor closes it. Every value is bound. Failures come as
// plat::DbError; nothing here shows a message.
#pragma once

#include <QString>
#include <optional>

namespace AG_Texte {

struct Texte {
    QString vorher, nachher;  // stored RTF; a missing value reads as empty
};
// The first row of the work group; nothing when it has none.
std::optional<Texte> Lesen(const QString& lName);

// What a new row receives besides the texts: the group row the dialog shows.
struct Datensatz {
    QString lName, kName, tag, zeit, zeitKName, betreuer, ort;
    QString vorher, nachher;  // prepared texts
};
// One row of the key: its texts are replaced. None: a row is inserted. Several: nothing is written (the
// key is not unique, and no row is taken for another's). Returns false only in the last case.
bool Speichern(const Datensatz& d);

}  // namespace AG_Texte
