#include "shell/mdlAllgemein.h"

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/valuetext.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/wochentage.h"

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mdlAllgemein {

namespace {

QString& programmordnerOverride() {
    static QString folder;
    return folder;
}

// A part of a text read as a whole number (blanks around it allowed); no value otherwise.
std::optional<int> ganzeZahl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The letter of a class: "a" to "z" or "A" to "Z" (a class is one class in either letter case). Umlauts,
// "ß" and other scripts are none.
bool klassenbuchstabe(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Seconds since midnight of a stamp "dd.mm.yyyy hh:mm:ss"; a stamp of the date alone stands for
// midnight. No value when the stamp does not read so.
std::optional<int> stempelSekunden(const QString& stamp) {
    static const QRegularExpression form(
        QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = form.match(stamp);
    if (!m.hasMatch()) return std::nullopt;
    if (m.capturedLength(1) == 0) return 0;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    const int s = m.capturedLength(3) ? m.captured(3).toInt() : 0;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return h * 3600 + mi * 60 + s;
}

// SQL function sperrt(ZeitStempel, PC_Name, jetzt): 1 when the stored stamp blocks at the moment
// given as "dd.mm.yyyy hh:mm:ss". The conditional UPDATE of the lock decides with it, so the rule
// lives in one place (ZeitStempel_Sperrt).
void sqlSperrt(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto text = [&](int i) {
        if (i >= argc || sqlite3_value_type(argv[i]) == SQLITE_NULL) return QString();
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        return p ? QString::fromUtf8(p) : QString();
    };
    const auto jetzt = plat::parseDateTime(text(2));
    if (!jetzt) {
        sqlite3_result_error(ctx, "invalid time", -1);
        return;
    }
    sqlite3_result_int(ctx, ZeitStempel_Sperrt(text(0), text(1), *jetzt) ? 1 : 0);
}

void sperrFunktionAnmelden() {
    if (!gConn.isOpen()) throw plat::DbError(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    const int rc = sqlite3_create_function_v2(gConn.handle(), "velmora_sperrt", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              nullptr, &sqlSperrt, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw plat::DbError(QStringLiteral("Die Datensatzsperre kann nicht geprüft werden."));
}

// Runs one step of the list readers: the values of the first column into entries 1..count.
void listeEinlesen(const QString& sql, std::vector<QString>& liste, int& anzahl) {
    const plat::Recordset rs = gConn.query(sql);
    liste.assign(1, QString());
    anzahl = rs.count();
    for (int r = 0; r < rs.count(); ++r) liste.push_back(rs.at(r, 0).toString());
}

// The class offer of a table (a fixed name of the caller, the condition its fixed text): each class once, in its
// Angebotsform, in the order of its key; no class of blanks. One row per class is read (the first row by ID of its
// key), so a school of thousands of pupils gives a list of its classes.
void klassenangebotEinlesen(const QString& tabelle, const QString& bedingung, std::vector<QString>& liste,
                            int& anzahl) {
    const QString schluessel = Klassenregel::SqlSchluessel(QStringLiteral("Klasse"));
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT Klasse, MIN(ID) FROM %1 %2 GROUP BY %3 ORDER BY %3 COLLATE NOCASE")
                        .arg(tabelle, bedingung, schluessel));
    QStringList gelesen;
    for (int r = 0; r < rs.count(); ++r) gelesen << (rs.at(r, 0).isNull() ? QString() : rs.at(r, 0).toString());
    const QStringList angebot = Klassenregel::Bilden(gelesen);
    liste.assign(1, QString());
    for (const QString& k : angebot) liste.push_back(k);
    anzahl = static_cast<int>(angebot.size());
}

// A window whose kept input the user is to see: shown (also when it was hidden), in front, with the keyboard.
void nachVorn(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

// ---- Files and this computer ----

bool Datei_Vorhanden(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

QString ComputerName_Ermitteln() { return plat::computerName(); }

QString Programmordner() {
    const QString& o = programmordnerOverride();
    return o.isEmpty() ? plat::programDir() : o;
}

void Programmordner_Setzen(const QString& folder) { programmordnerOverride() = folder; }

QString Datenbankdatei() { return gDBPfad + QStringLiteral("/KORVIS_Daten.mdb"); }

// ---- Connection ----

void Datenbank_Oeffnen() {
    gConnString = Datenbankdatei();
    if (gConn.isOpen()) gConn.close();
    gConn.open(gConnString);
}

void Datenbank_Schliessen() noexcept { gConn.close(); }

// ---- Message box and reset ----

void Meldung_Anzeigen() {
    bool ok = false;
    const int stil = gMsgStil.trimmed().toInt(&ok);
    gMsgAntwort = plat::MsgBox(gMsgText, ok ? stil : 0, gMsgTitel);
}

bool Eingaben_Verwerfen_Fragen(QWidget* fenster, const QString& titel) {
    gMsgStil = QStringLiteral("292");
    gMsgTitel = titel;
    gMsgText = QStringLiteral("Ihre Eingaben wurden noch nicht gespeichert. Wollen Sie sie verwerfen?");
    Meldung_Anzeigen();
    if (gMsgAntwort == plat::mb::Yes) return true;
    if (fenster && fenster->isVisible()) {
        fenster->raise();
        fenster->activateWindow();
    }
    return false;
}

bool Fenster_Eingaben_Verwerfen(plat::FormBase* fenster) {
    if (!fenster || !fenster->Eingaben_Ungespeichert()) return true;
    QWidget* w = fenster->widget();
    if (!Eingaben_Verwerfen_Fragen(w, w ? w->windowTitle() : QString())) return false;
    fenster->Eingaben_Aufgeben();
    return true;
}

bool Neue_Oeffnung_Erlaubt(plat::FormBase* fenster, const QString& modus) {
    if (!fenster || fenster->Tag == modus) return true;
    const QPointer<QWidget> w = fenster->widget();
    const bool verborgen = w && !w->isVisible();
    if (Fenster_Eingaben_Verwerfen(fenster)) return true;
    // Kept: a hidden window is shown again with what it holds (a shown one came to the front when asked).
    if (w && verborgen) nachVorn(w);
    return false;
}

void Auswahl_Zuruecksetzen() {
    gModusNeu = gModusKorrektur = gModusLoeschen = gModusAktivieren = false;
    gModusSchulanfaenger = gModusSA_Neu = gModusSA_Korrektur = gModusSA_Loeschen = false;
    gModusUE_Neu = gModusUE_Korrektur = gModusUE_Loeschen = false;
    gModusTagesplan = gModusWochenplan = gModusMensa = gModusLernzeit = false;
    gME_LZ_Listenart = 0;
    gListenNr = 0;
    gBericht.Zuruecksetzen();
}

// ---- Record lock ----

QString ZeitStempel_Jetzt() { return plat::formatDateTime(QDateTime::currentDateTime()); }

void ZeitStempel_Schreiben(const QString& stamp, const QString& pcName) {
    gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel=?, PC_Name=? WHERE ID=?"),
                  {stamp, pcName, gDatensatzID});
}

bool ZeitStempel_Sperrt(const QString& stamp, const QString& pcName, const QDateTime& now) {
    if (stamp.isEmpty() || pcName.isEmpty()) return false;
    const auto sekunden = stempelSekunden(stamp);
    const auto datum = sekunden ? plat::parseDate(stamp.left(10)) : std::nullopt;
    if (!datum || !sekunden) return false;
    if (*datum != now.date()) return false;
    const QTime t = now.time();
    const int jetzt = t.hour() * 3600 + t.minute() * 60 + t.second();
    return std::abs(*sekunden - jetzt) < 300;
}

bool Sperre_Pruefen(int id, QString* holder) {
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT ID, ZeitStempel, PC_Name FROM Stammdaten WHERE ID=?"), {id});
    if (rs.empty()) return false;
    const QString stamp = rs.at(0, 1).toString(), pc = rs.at(0, 2).toString();
    const bool gesperrt = ZeitStempel_Sperrt(stamp, pc, QDateTime::currentDateTime());
    if (gesperrt && holder) *holder = pc;
    return gesperrt;
}

bool Sperre_Setzen(int id, QString* holder, QString* stempel) {
    sperrFunktionAnmelden();
    const QString jetzt = ZeitStempel_Jetzt();
    const int n = gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel=?, PC_Name=? "
                                               "WHERE ID=? AND velmora_sperrt(ZeitStempel, PC_Name, ?)=0"),
                                {jetzt, gPCName, id, jetzt});
    if (n == 1) {
        if (stempel) *stempel = jetzt;
        return true;
    }
    if (holder) *holder = gConn.scalar(QStringLiteral("SELECT PC_Name FROM Stammdaten WHERE ID=?"), {id}).toString();
    return false;
}

bool Sperre_Zurueckholen(int id, const QString& eigenerStempel, QString* neuerStempel, QString* holder) {
    sperrFunktionAnmelden();
    const QString jetzt = ZeitStempel_Jetzt();
    const int n = gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel=?, PC_Name=? WHERE ID=? AND "
                                               "((ZeitStempel=? COLLATE BINARY AND PC_Name=? COLLATE BINARY) OR "
                                               "velmora_sperrt(ZeitStempel, PC_Name, ?)=0)"),
                                {jetzt, gPCName, id, eigenerStempel, gPCName, jetzt});
    if (n == 1) {
        if (neuerStempel) *neuerStempel = jetzt;
        return true;
    }
    if (holder) *holder = gConn.scalar(QStringLiteral("SELECT PC_Name FROM Stammdaten WHERE ID=?"), {id}).toString();
    return false;
}

bool Sperre_Freigeben(int id) {
    const int n = gConn.execute(QStringLiteral("UPDATE Stammdaten SET ZeitStempel='', PC_Name='' "
                                               "WHERE ID=? AND PC_Name=? COLLATE BINARY"),
                                {id, gPCName});
    return n > 0;
}

// ---- Class lists ----

void Klassenlisten_Einlesen() {
    klassenangebotEinlesen(QStringLiteral("Klassen"), QString(), gKlassen, gAnzahlKlassen);
    listeEinlesen(QStringLiteral("SELECT DISTINCT Schulstufe FROM Klassen ORDER BY 1"), gSchulstufen,
                  gAnzahlSchulstufen);
    listeEinlesen(QStringLiteral("SELECT DISTINCT KlassenNR FROM Klassen ORDER BY 1"), gKlassenNR, gAnzahlKlassenNR);
}

void UE_Zeiten_Einlesen() {
    Datenbank_Oeffnen();
    try {
        listeEinlesen(QStringLiteral("SELECT DISTINCT Zeit FROM Unterrichtseinheiten ORDER BY 1"), gUE_Zeiten,
                      gAnzahlUE_Zeiten);
    } catch (...) {
        Datenbank_Schliessen();
        throw;
    }
    Datenbank_Schliessen();
}

void Klassen_Stammdaten_Einlesen() {
    Datenbank_Oeffnen();
    try {
        klassenangebotEinlesen(QStringLiteral("Stammdaten"), QStringLiteral("WHERE Stammdaten.Schulstufe>=0"),
                               gKlassenStammdaten, gAnzahlKlassenStammdaten);
    } catch (...) {
        Datenbank_Schliessen();
        throw;
    }
    Datenbank_Schliessen();
}

std::function<void()> KlassenGeaendert;

namespace {

// True when a code point may stand in a class name: letters of every script with their accents, digits,
// punctuation and blanks. Symbols and emoji, control and format characters, enclosing marks, private and
// unassigned code points may not: none of them is a class letter, the pupil window gives a pupil a class
// with a letter a to z only, and an older installation reading a backup would show such a character as its
// number ("&#128512;").
bool klassenzeichenErlaubt(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
    }
}

// The first character of the class name that may not stand in it (see klassenzeichenErlaubt); a half of a
// surrogate pair without its other half counts as one. No value when every character may.
std::optional<QString> unerlaubtesKlassenzeichen(const QStringList& teile) {
    for (const QString& z : teile) {
        for (qsizetype i = 0; i < z.size(); ++i) {
            char32_t c = z.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < z.size() && z.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(z.at(i), z.at(i + 1));
                ++i;
            }
            if (!klassenzeichenErlaubt(c)) return z;
        }
    }
    return std::nullopt;
}

// True when the rows just inserted (rowids) hold the class, level and letter exactly as given.
bool wieEingegebenGespeichert(const std::vector<std::int64_t>& rowids, const QString& klasse, const QString& stufe,
                              const QString& nr) {
    for (const std::int64_t id : rowids) {
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT Klasse, Schulstufe, KlassenNR FROM Klassen WHERE rowid=?"), {id});
        if (rs.empty() || rs.at(0, 0).toString() != klasse || rs.at(0, 1).toString() != stufe ||
            rs.at(0, 2).toString() != nr)
            return false;
    }
    return true;
}

enum class Anlage { Erstellt, Vorhanden, NichtWieEingegeben };

// The five weekday rows of a new class, in one transaction (inside a caller's it nests) that first looks by the
// class rule whether the class is there in any spelling: the test and the rows are one step, so two workstations
// cannot both create it. Rows not stored as given do not stay.
Anlage klassenzeilenSchreiben(const QString& klasse, const QString& stufe, const QString& nr) {
    plat::Transaction tr(gConn);
    const plat::Recordset vorhanden = gConn.query(QStringLiteral("SELECT ID FROM Klassen WHERE %1 = ? LIMIT 1")
                                                      .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse"))),
                                                  {plat::Value::text(Klassenregel::Schluessel(klasse))});
    if (!vorhanden.empty()) return Anlage::Vorhanden;
    std::vector<std::int64_t> rowids;
    for (int i = 0; i < 5; ++i) {
        rowids.push_back(gConn.insert(QStringLiteral("Klassen"), {{QStringLiteral("Klasse"), klasse},
                                                                  {QStringLiteral("Tag"), wochentage::Codes().at(i)},
                                                                  {QStringLiteral("Tag_Zahl"), i},
                                                                  {QStringLiteral("Schulstufe"), stufe},
                                                                  {QStringLiteral("KlassenNR"), nr}}));
    }
    if (!wieEingegebenGespeichert(rowids, klasse, stufe, nr)) return Anlage::NichtWieEingegeben;
    tr.commit();
    return Anlage::Erstellt;
}

// Says why a class name cannot be created; empty when it can.
QString klassennameAblehnung(const QString& klasse, const QStringList& teile) {
    if (klasse.isEmpty()) return QStringLiteral("Das Feld 'Klasse' darf nicht leer sein.");
    // The lists and reports show a class name whole; a longer one is refused, never cut.
    if (teile.size() > kKlasseMaxLaenge)
        return QStringLiteral("Der Name einer Klasse darf höchstens %1 Zeichen lang sein.").arg(kKlasseMaxLaenge);
    if (const auto z = unerlaubtesKlassenzeichen(teile))
        return QStringLiteral("Die Klasse ") + klasse + QStringLiteral(" wurde nicht erstellt: Das Zeichen „") + *z +
               QStringLiteral(
                   "“ kann nicht in einem Klassennamen stehen. Bitte verwenden Sie Ziffern und Buchstaben, "
                   "zum Beispiel 5c.");
    return QString();
}

}  // namespace

QStringList Zeichen_Teilen(const QString& text) {
    QStringList teile;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    qsizetype anfang = 0;
    while (grenzen.toNextBoundary() >= 0) {
        teile << text.mid(anfang, grenzen.position() - anfang);
        anfang = grenzen.position();
    }
    return teile;
}

void Klasse_Neu(const QString& eingabe) {
    // The class as typed, without the blanks around it: " 3b" and "3b " are the class 3b.
    const QString klasse = eingabe.trimmed();
    const QStringList teile = Zeichen_Teilen(klasse);
    if (const QString ablehnung = klassennameAblehnung(klasse, teile); !ablehnung.isEmpty()) {
        plat::MsgBox(ablehnung);
    } else {
        // Level and letter by the characters the user sees: "10b" gives 10 and b, "1é" 1 and é.
        QString stufe, nr;
        if (teile.size() == 2 || teile.size() == 3) {
            nr = teile.last();
            stufe = klasse.left(klasse.size() - nr.size());
        }
        // The messages come after the transaction: no box waits while the file is held for writing.
        switch (klassenzeilenSchreiben(klasse, stufe, nr)) {
        case Anlage::Vorhanden:
            plat::MsgBox(QStringLiteral("Klasse ") + klasse + QStringLiteral(" ist bereits vorhanden!"));
            break;
        case Anlage::Erstellt:
            plat::MsgBox(QStringLiteral("Die Klasse ") + klasse + QStringLiteral(" wurde erstellt!"));
            break;
        case Anlage::NichtWieEingegeben:
            plat::MsgBox(QStringLiteral("Die Klasse ") + klasse +
                             QStringLiteral(" konnte nicht so gespeichert werden, wie sie eingegeben wurde. Es wurde "
                                            "nichts gespeichert."),
                         plat::mb::Exclamation);
            break;
        }
    }
    Klassenlisten_Einlesen();
    if (KlassenGeaendert) KlassenGeaendert();
}

// ---- Date, weekday, time and text helpers ----

bool Datum_Pruefen(const QString& text, const QString& format, bool showMessage) {
    const auto datum = plat::parseDate(text);
    if (!datum) {
        if (showMessage)
            plat::MsgBox(QStringLiteral("Es liegt kein gültiges Datum vor."), plat::mb::Exclamation,
                         QStringLiteral("Datumsformat"));
        return false;
    }
    // The format's month is "mm" (as in dd.mm.yyyy).
    QString qtFormat = format;
    qtFormat.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    if (datum->toString(qtFormat) == text) return true;
    if (showMessage)
        plat::MsgBox(QStringLiteral("Datum entspricht nicht dem Format '") + format + QStringLiteral("'."),
                     plat::mb::Exclamation, QStringLiteral("Datumsformat"));
    return false;
}

bool Klassenname_Pruefen(const QString& klasse) {
    // The level's digits stand right before the letter, without a blank between them ("2 c" is no class) and
    // without a leading zero ("01a" would stay "01a" while the school-year change moves its level).
    const qsizetype n = klasse.size();
    if (n < 2 || n > 3 || !klassenbuchstabe(klasse.at(n - 1))) return false;
    const QChar erste = klasse.at(0);
    if (erste < QLatin1Char('1') || erste > QLatin1Char('9')) return false;
    return n == 2 || (klasse.at(1) >= QLatin1Char('0') && klasse.at(1) <= QLatin1Char('9'));
}

bool KlassenNR_Pruefen(const QString& klasse) {
    if (klasse.isEmpty()) return true;
    if (klasse.size() == 1) return klassenbuchstabe(klasse.at(0));
    if (klasse.size() == 2) return klasse.at(0) == QLatin1Char('0') && klassenbuchstabe(klasse.at(1));
    return false;
}

QString Tag_Kuerzel(int tag) {
    if (tag < 0 || tag >= wochentage::Codes().size()) return QString();
    return wochentage::Codes().at(tag);
}

std::optional<int> Tag_Index(const QString& kuerzel) {
    const int i = wochentage::Index(kuerzel);
    if (i < 0) return std::nullopt;
    return i;
}

QString Gruppe_Bezeichnung(const QString& tabelle) {
    if (tabelle == QLatin1String("GR1")) return QStringLiteral("MENSA");
    if (tabelle == QLatin1String("GR2")) return QStringLiteral("LERNZEIT");
    static const QStringList ag = {QStringLiteral("GR3"), QStringLiteral("GR4"), QStringLiteral("GR5"),
                                   QStringLiteral("GR6"), QStringLiteral("GR7")};
    if (ag.contains(tabelle)) return QStringLiteral("ARBEITSGRUPPE");
    return QString();
}

std::optional<int> Zeit_Beginn_Minuten(const QString& slot) {
    const qsizetype p = slot.indexOf(QLatin1Char(':'));
    if (p < 0) return std::nullopt;
    const auto h = ganzeZahl(slot.left(p));
    const auto m = ganzeZahl(slot.mid(p + 1, 2));
    if (!h || !m) return std::nullopt;
    return *h * 60 + *m;
}

std::optional<int> Zeit_Ende_Minuten(const QString& slot) {
    // The end time is the second time of "hh:mm - hh:mm"; the short name behind it does not count.
    static const QRegularExpression zeiten(QStringLiteral("^\\s*\\d+:\\d{2}\\s*-\\s*(\\d{1,2}):(\\d{2})"));
    const auto m = zeiten.match(slot);
    if (m.hasMatch()) return m.captured(1).toInt() * 60 + m.captured(2).toInt();
    // Any other text: the last colon with the two characters before and after it.
    const qsizetype p = slot.lastIndexOf(QLatin1Char(':'));
    if (p < 2) return std::nullopt;
    const auto h = ganzeZahl(slot.mid(p - 2, 2));
    const auto mi = ganzeZahl(slot.mid(p + 1, 2));
    if (!h || !mi) return std::nullopt;
    return *h * 60 + *mi;
}

QString RTF_Umlaute_Ersetzen(const QString& rtf) {
    static const std::pair<const char*, const char16_t*> ersetzungen[] = {{"'c4", u"Ä"}, {"'e4", u"ä"}, {"'dc", u"Ü"},
                                                                          {"'fc", u"ü"}, {"'d6", u"Ö"}, {"'f6", u"ö"},
                                                                          {"'df", u"ß"}, {"'a7", u"§"}};
    QString s = rtf;
    for (const auto& [von, nach] : ersetzungen)
        s.replace(QLatin1String(von), QString::fromUtf16(nach), Qt::CaseSensitive);
    return s;
}

// ---- Program exit ----

void Alle_Formulare_Entladen() {
    // The windows in the order of their names, case-blind. Unloading the main window asks it to
    // close, which runs this again: that run skips the windows already gone and the main window,
    // whose closing is under way, and unloads the rest; this run then finds nothing more to do.
    std::vector<plat::FormBase*> fenster = plat::loadedForms();
    auto name = [](plat::FormBase* f) {
        QWidget* w = f->widget();
        return w ? QString::fromLatin1(w->metaObject()->className()) : QString();
    };
    std::stable_sort(fenster.begin(), fenster.end(), [&](plat::FormBase* a, plat::FormBase* b) {
        return name(a).compare(name(b), Qt::CaseInsensitive) < 0;
    });
    for (plat::FormBase* f : fenster) {
        const auto noch = plat::loadedForms();
        if (std::find(noch.begin(), noch.end(), f) == noch.end()) continue;
        if (f->closingUnderWay()) continue;
        try {
            plat::detail::unloadForm(f, false);
        } catch (...) {
            // Leaving the program: a window that fails to unload does not stop the others.
        }
    }
}

bool Beenden_Bestaetigen() {
    // Hidden windows too: a list dialog left with BEENDEN keeps its typed texts for its next opening.
    for (plat::FormBase* f : plat::loadedForms()) {
        const QPointer<QWidget> w = f->widget();
        if (!w || !f->Eingaben_Ungespeichert()) continue;
        if (w->isVisible()) {
            w->raise();
            w->activateWindow();
        }
        const QString fenster = w->windowTitle().isEmpty() ? QStringLiteral("In einem Fenster")
                                                           : QStringLiteral("Im Fenster „%1“").arg(w->windowTitle());
        const int antwort = plat::MsgBox(
            fenster + QStringLiteral(" sind Eingaben noch nicht gespeichert. Wollen Sie das Programm trotzdem "
                                     "beenden? Die Eingaben gehen dann verloren."),
            plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2, QStringLiteral("Programm beenden"));
        if (antwort != plat::mb::Yes) {
            // The input stays: its window (shown again when hidden) comes to the front with the keyboard, not the
            // window that asked.
            if (w) nachVorn(w);
            return false;
        }
    }
    return true;
}

}  // namespace mdlAllgemein
