/*
 * Implements the class rule: every comparison goes through Schluessel, Angebotsform gives a
 * class's shown form, and Bilden and Enthaelt build and search a box's offer by key, agreeing with
 * SQL built by SqlSchluessel.
 */
#include "shell/Klassenregel.h"

#include "platform/dbcollation.h"

#include <QSet>

namespace Klassenregel {

QString Schluessel(const QString& klasse) { return plat::trimmedNoCaseKey(klasse); }

// Two texts of blanks only both give the empty key, so they count as one class.
bool GleicheKlasse(const QString& a, const QString& b) { return Schluessel(a) == Schluessel(b); }

QString SqlSchluessel(const QString& spalte) { return QStringLiteral("trimmed_nocase_key(%1)").arg(spalte); }

QString Angebotsform(const QString& klasse) {
    const QString k = Schluessel(klasse);
    if (k.isEmpty()) return QString();
    const QString gross = klasse.trimmed().toUpper();
    return Schluessel(gross) == k ? gross : klasse.trimmed();
}

QStringList Bilden(const QStringList& gelesen) {
    QStringList klassen;
    QSet<QString> schluessel;
    for (const QString& text : gelesen) {
        const QString k = Schluessel(text);
        if (k.isEmpty() || schluessel.contains(k)) continue;
        schluessel.insert(k);
        klassen << Angebotsform(text);
    }
    return klassen;
}

bool Enthaelt(const QStringList& angebot, const QString& klasse) {
    const QString k = Schluessel(klasse);
    // Bilden never offers the empty key, so this returns false before scanning.
    if (k.isEmpty()) return false;
    for (const QString& a : angebot)
        if (Schluessel(a) == k) return true;
    return false;
}

}  // namespace Klassenregel
