#include "shell/Klassenangebot.h"

namespace Klassenangebot {

QStringList Bilden(const QStringList& gelesen) {
    QStringList klassen;
    for (const QString& text : gelesen) {
        const QString k = text.toUpper();
        if (!k.isEmpty() && !klassen.contains(k, Qt::CaseInsensitive)) klassen << k;
    }
    return klassen;
}

bool Enthaelt(const QStringList& angebot, const QString& klasse) {
    return angebot.contains(klasse.trimmed(), Qt::CaseInsensitive);
}

}  // namespace Klassenangebot
