// How a class box offers the school's classes, and how a class chosen or typed there is judged against them: the one
// rule of every class box (the list windows' class boxes and lists, the day plan's class letters, the class
// assignment). A class is one class in either letter case: the box offers it once, in capitals, and "1a", "1A" and
// " 1a " all name it. Pure functions: any text gives an answer, nothing throws; the callers read the classes.
#pragma once

#include <QString>
#include <QStringList>

namespace Klassenangebot {

// The classes as a box offers them, from the class texts as read (in the order read): each in capitals, once (the
// first of those that differ only in letter case); empty texts left out.
QStringList Bilden(const QStringList& gelesen);
// Whether the class (blanks around it trimmed, letter case ignored) is one of the classes offered.
bool Enthaelt(const QStringList& angebot, const QString& klasse);

}  // namespace Klassenangebot
