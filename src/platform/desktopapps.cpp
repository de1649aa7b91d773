/*
 * Finds and starts the desktop program for a file's MIME type. kandidaten gathers desktop ids from
 * mimeapps.list files in the config and data folders and from mimeinfo.cache. versuchen then tries
 * one id: it locates its entry with eintragDatei, reads the [Desktop Entry] group with gruppe,
 * checks Hidden and TryExec, splits Exec with desktopExecArguments and starts the program
 * detached. openWithDesktopProgram walks the candidates in order and collects one reason for each
 * that failed.
 */
#include "platform/desktopapps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace plat {

namespace {

// A colon list from the variable, or the default when it is unset or empty; empty parts are
// dropped. Example: with XDG_DATA_DIRS unset, the result is "/usr/local/share" and "/usr/share".
QStringList ordnerListe(const char* variable, const QString& vorgabe) {
    const QString wert = qEnvironmentVariable(variable);
    QStringList liste;
    for (const QString& o : (wert.isEmpty() ? vorgabe : wert).split(QLatin1Char(':'), Qt::SkipEmptyParts)) liste << o;
    return liste;
}

QString heimOrdner(const char* variable, const QString& vorgabe) {
    const QString wert = qEnvironmentVariable(variable);
    // The default is relative to the home folder, and a set variable is used as given.
    return wert.isEmpty() ? QDir::home().filePath(vorgabe) : wert;
}

// The data folders, the user's first.
QStringList datenOrdner() {
    return QStringList{heimOrdner("XDG_DATA_HOME", QStringLiteral(".local/share"))} +
           ordnerListe("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The entries of one group of a desktop-style file: key -> value.
QHash<QString, QString> gruppe(const QString& datei, const QString& name) {
    QHash<QString, QString> werte;
    QFile f(datei);
    // An unreadable or missing file gives an empty hash, so it adds nothing.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return werte;
    QTextStream in(&f);
    bool drin = false;
    while (!in.atEnd()) {
        const QString z = in.readLine().trimmed();
        if (z.isEmpty() || z.startsWith(QLatin1Char('#'))) continue;
        if (z.startsWith(QLatin1Char('['))) {
            // Each header line switches the state, so only lines under the exactly named group are
            // kept.
            drin = z == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        // gleich > 0 requires a non-empty key, so a line that starts with '=' is ignored.
        if (drin && gleich > 0) {
            const QString key = z.left(gleich).trimmed();
            // The first value of a key wins, even when the group appears again. Escapes are left
            // for wertLesen.
            if (!werte.contains(key)) werte.insert(key, z.mid(gleich + 1).trimmed());
        }
    }
    return werte;
}

// Empty parts are dropped, so a trailing ';' adds no empty id.
QStringList ids(const QString& wert) { return wert.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// The programs named for the type, in the order they are tried, without repeats.
QStringList kandidaten(const QString& typ) {
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << d.toLower();
    // The search order is the user's config folder, then the config dirs, then each data folder's
    // applications folder.
    QStringList ordner{heimOrdner("XDG_CONFIG_HOME", QStringLiteral(".config"))};
    ordner += ordnerListe("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& d : datenOrdner()) ordner << QDir(d).filePath(QStringLiteral("applications"));
    QStringList listen;
    for (const QString& o : ordner) {
        // In each folder, the desktop's own list comes before the generic one.
        for (const QString& d : desktops) listen << QDir(o).filePath(d + QStringLiteral("-mimeapps.list"));
        listen << QDir(o).filePath(QStringLiteral("mimeapps.list"));
    }
    QStringList standard, dazu, entfernt;
    for (const QString& l : listen) {
        standard += ids(gruppe(l, QStringLiteral("Default Applications")).value(typ));
        dazu += ids(gruppe(l, QStringLiteral("Added Associations")).value(typ));
        entfernt += ids(gruppe(l, QStringLiteral("Removed Associations")).value(typ));
    }
    QStringList alle = standard;
    // Removals filter the added and cache ids but never the defaults.
    for (const QString& id : dazu)
        if (!entfernt.contains(id)) alle << id;
    for (const QString& d : datenOrdner())
        for (const QString& id :
             ids(gruppe(QDir(d).filePath(QStringLiteral("applications/mimeinfo.cache")), QStringLiteral("MIME Cache"))
                     .value(typ)))
            if (!entfernt.contains(id)) alle << id;
    // The first occurrence is kept, so each id stays at its earliest place.
    alle.removeDuplicates();
    return alle;
}

// The file of a desktop entry: "a-b.desktop" may also lie as "a/b.desktop" below applications/.
QString eintragDatei(const QString& id) {
    QStringList namen{id};
    // Each hyphen after the first character may stand for a folder, one at a time. "a-b-c" also
    // tries "a/b-c" and "a-b/c".
    for (qsizetype i = id.indexOf(QLatin1Char('-')); i > 0; i = id.indexOf(QLatin1Char('-'), i + 1))
        namen << id.left(i) + QLatin1Char('/') + id.mid(i + 1);
    // The data folders form the outer loop, so an earlier folder wins over a later name variant.
    for (const QString& d : datenOrdner())
        for (const QString& n : namen) {
            const QString pfad = QDir(d).filePath(QStringLiteral("applications/") + n);
            if (QFileInfo(pfad).isFile()) return pfad;
        }
    return {};
}

// The program of a command word: a path that may be run, or a name found on PATH; empty when none.
QString programm(const QString& wort) {
    if (wort.contains(QLatin1Char('/'))) {
        const QFileInfo fi(wort);
        // A relative path with a slash resolves against the current working folder.
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(wort);
}

// The string escapes of a desktop entry's value: \s \n \t \r \\ .
QString wertLesen(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash as the last character is kept as it is.
        if (s.at(i) != QLatin1Char('\\') || i + 1 >= s.size()) {
            out += s.at(i);
            continue;
        }
        const QChar n = s.at(++i);
        if (n == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + QString(n);  // not a value escape: left for the quoting rules
    }
    return out;
}

// One program of the list tried on the file; empty when it started, else why not.
QString versuchen(const QString& id, const QString& path) {
    // The checks run in order, and each failure returns a reason that names the entry file or the
    // id.
    const QString datei = eintragDatei(id);
    if (datei.isEmpty()) return id + QStringLiteral(": no desktop entry found");
    const QHash<QString, QString> e = gruppe(datei, QStringLiteral("Desktop Entry"));
    // Only the exact value "true" hides the entry.
    if (e.value(QStringLiteral("Hidden")) == QLatin1String("true")) return datei + QStringLiteral(": hidden");
    const QString tryExec = wertLesen(e.value(QStringLiteral("TryExec")));
    if (!tryExec.isEmpty() && programm(tryExec).isEmpty())
        return datei + QStringLiteral(": TryExec program not found: ") + tryExec;
    const QStringList worte = desktopExecArguments(wertLesen(e.value(QStringLiteral("Exec"))), path);
    if (worte.isEmpty()) return datei + QStringLiteral(": no usable Exec line");
    const QString prog = programm(worte.front());
    if (prog.isEmpty()) return datei + QStringLiteral(": program not found or not executable: ") + worte.front();
    // The first word is the program, the rest are its arguments, and the file's folder is the
    // working folder.
    if (!QProcess::startDetached(prog, worte.mid(1), QFileInfo(path).absolutePath()))
        return datei + QStringLiteral(": program did not start: ") + prog;
    return {};
}

}  // namespace

QStringList desktopExecArguments(const QString& exec, const QString& path) {
    QStringList worte;
    QString wort;
    // imWort records that a word is open (even an empty ""), inZitat that a double quote is open,
    // and datei that a file code was seen.
    bool imWort = false, inZitat = false, datei = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // Inside quotes, a backslash takes the next character literally and '%' is not expanded.
        if (inZitat) {
            if (c == QLatin1Char('"')) {
                inZitat = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                wort += exec.at(++i);
            } else {
                wort += c;
            }
            continue;
        }
        // Runs of blanks produce no empty words.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (imWort) worte << wort;
            wort.clear();
            imWort = false;
            continue;
        }
        // A quote opens a word, so "" gives an empty word.
        imWort = true;
        if (c == QLatin1Char('"')) {
            inZitat = true;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec.at(++i);
            if (code == QLatin1Char('%')) {
                wort += code;
            } else if (code == QLatin1Char('f') || code == QLatin1Char('F')) {
                wort += path;
                datei = true;
            } else if (code == QLatin1Char('u') || code == QLatin1Char('U')) {
                wort += QUrl::fromLocalFile(path).toString();
                datei = true;
            } else if (wort.isEmpty() && (i + 1 >= exec.size() || exec.at(i + 1) == QLatin1Char(' '))) {
                imWort = false;  // a field code standing alone (%i, %c, %k, ...) gives no word
            }
        } else {
            wort += c;
        }
    }
    // An open quote makes the whole line unusable, and versuchen reports "no usable Exec line".
    if (inZitat) return {};
    if (imWort) worte << wort;
    // With no file code, the file is appended: "viewer" gives viewer and then the path.
    if (!worte.isEmpty() && !datei) worte << path;
    return worte;
}

bool openWithDesktopProgram(const QString& path, const QString& mimeType, QString* detail) {
    QStringList gruende;
    // The first program that starts ends the search, and detail is left untouched.
    for (const QString& id : kandidaten(mimeType)) {
        const QString grund = versuchen(id, path);
        if (grund.isEmpty()) return true;
        gruende << grund;
    }
    // detail is set only on failure; it is empty when no candidate was named.
    if (detail) *detail = gruende.join(QLatin1Char('\n'));
    return false;
}

}  // namespace plat
