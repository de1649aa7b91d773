/*
 * Builds a class box's offer from class texts as read and judges a class against it, comparing
 * texts only by their key (trimmed, then plat::trimmedNoCaseKey), so blanks around a class and its
 * letter case never split it.
 */
#include "shell/Klassenangebot.h"

#include "platform/dbcollation.h"

#include <QSet>

namespace Klassenangebot {

QString Schluessel(const QString& klasse) { return plat::trimmedNoCaseKey(klasse); }

bool GleicheKlasse(const QString& a, const QString& b) {
    const QString k = Schluessel(a);
    // Two texts of blanks only are not one class here, since their empty key makes this false.
    return !k.isEmpty() && k == Schluessel(b);
}

QString SqlSchluessel(const QString& spalte) { return QStringLiteral("trimmed_nocase_key(%1)").arg(spalte); }

QStringList Bilden(const QStringList& gelesen) {
    QStringList klassen;
    QSet<QString> schluessel;
    for (const QString& text : gelesen) {
        const QString k = Schluessel(text);
        // The set keeps the first text of each key: for "1a", "1A", " 1a" only "1a" enters, and it
        // is offered as "1A".
        if (k.isEmpty() || schluessel.contains(k)) continue;
        schluessel.insert(k);
        // In capitals where they name the same class ("ß" in capitals is "SS", another key).
        const QString gross = text.trimmed().toUpper();
        klassen << (Schluessel(gross) == k ? gross : text.trimmed());
    }
    return klassen;
}

bool Enthaelt(const QStringList& angebot, const QString& klasse) {
    const QString k = Schluessel(klasse);
    if (k.isEmpty()) return false;
    for (const QString& a : angebot)
        if (Schluessel(a) == k) return true;
    return false;
}

}  // namespace Klassenangebot
