// Small shared pieces of the class, lesson-time, lesson-unit, building-block and timetable windows:
// controls placed in twips and named after their design names, the report-style lists of these
// windows, the input marks, the wait cursor and the connection held for one action.
#pragma once

#include "platform/forms.h"

#include <QColor>
#include <QString>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class DbError;
class ListView;
}  // namespace plat

namespace klassenfenster {

// Back colours of a time or name box: refused (&HC0E0FF) and accepted (&HFFFFFF).
constexpr QRgb FarbeFehler = 0xFFFFE0C0;
constexpr QRgb FarbeWeiss = 0xFFFFFFFF;
void Hintergrund_Setzen(QWidget* w, QRgb farbe);
QColor Hintergrund(const QWidget* w);

// A control with its objectName, placed by left, top, width and height in twips.
template <class T> T* neu(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    plat::placeTwips(w, left, top, width, height);
    return w;
}
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height = 255);
QLineEdit* textbox(QWidget* parent, const char* name, int left, int top, int width, int height = 315);
QGroupBox* rahmen(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height);
QPushButton* knopf(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                   int height = 450);

// Places a window in the middle of the screen (done once, when the window is built).
void Bildschirmmitte(QWidget* fenster);

// Selects a box's whole text each time it receives the focus.
void AllesMarkierenBeiFokus(QLineEdit* box);

// The lists of these windows: details view, labels not editable, font Arial 10, rows chosen whole.
// Removes every column header and item.
void Liste_Einrichten(plat::ListView& lvw);
// Item text "0012" and key "A00012" of a row ID.
QString ItemText(std::int64_t id);
QString ItemSchluessel(std::int64_t id);
// The row ID behind an item text (0 when it holds no number).
std::int64_t ItemID(const QString& itemText);

// A failing database action: one German message box naming what failed, the detail in the error log.
enum class Aktion { Lesen, Speichern, Aendern, Loeschen };
void Datenbankfehler_Melden(Aktion aktion, const plat::DbError& e);

// A chosen row that another workstation changed or deleted before OK: says so (subjekt is the start
// of the sentence, e.g. "Der Baustein 'Chor' wurde"), and that the list is read again and nothing
// was saved (deleted, for a deletion).
QString Inzwischen_Geaendert_Text(const QString& subjekt, Aktion aktion);
void Inzwischen_Geaendert_Melden(const QString& subjekt, Aktion aktion);

// The wait cursor on a window while the object lives.
class Sanduhr {
public:
    explicit Sanduhr(QWidget* w);
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    QWidget* m_w;
};

// The shared connection, opened for one action and closed on every way out of it.
class Verbindung {
public:
    Verbindung();   // throws plat::DbError when the file cannot be opened
    ~Verbindung();  // closes
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
};

}  // namespace klassenfenster
