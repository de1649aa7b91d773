/*
 * Keeps string values in one INI file through QSettings; each function opens the file anew, so no
 * state lives between calls and a write is on disk once it returns true.
 */
#include "platform/registry.h"

#include "platform/paths.h"

#include <QDir>
#include <QSettings>

namespace plat {

namespace {

// QSettings separates groups by '/'; the registry path's '\' become groups.
QString schluessel(const QString& key, const QString& name) {
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // E.g. key "Software\A" and name "x" give "Software/A/x".
    return k + QLatin1Char('/') + name;
}

}  // namespace

QString registryFile() { return joinPath(programDataDir(), QStringLiteral("HKEY_CURRENT_USER.ini")); }

std::optional<QString> Reg_Wert_Lesen(const QString& key, const QString& name) {
    QSettings s(registryFile(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return std::nullopt;
    const QString k = schluessel(key, name);
    if (!s.contains(k)) return std::nullopt;
    QString v = s.value(k).toString();
    const qsizetype nul = v.indexOf(QChar(0));
    // A stored "ab \0cd" reads as "ab": cut at the NUL first, then trailing blanks chopped.
    if (nul >= 0) v.truncate(nul);
    while (v.endsWith(QLatin1Char(' '))) v.chop(1);
    return v;
}

bool Reg_Wert_Schreiben(const QString& key, const QString& name, const QString& value) {
    // The folder must exist before sync can create the file.
    QDir().mkpath(programDataDir());
    QSettings s(registryFile(), QSettings::IniFormat);
    s.setValue(schluessel(key, name), value);
    // sync writes at once, so status reports a failed write here.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Reg_Wert_Loeschen(const QString& key, const QString& name) {
    QSettings s(registryFile(), QSettings::IniFormat);
    s.remove(schluessel(key, name));
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Reg_Lesbar() {
    QSettings s(registryFile(), QSettings::IniFormat);
    return s.status() == QSettings::NoError;
}

}  // namespace plat
