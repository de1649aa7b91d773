#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace testenv {

TempRoot::TempRoot(const QString& computerName) {
    m_hadRoot = qEnvironmentVariableIsSet("VELMORA_ROOT");
    m_oldRoot = qgetenv("VELMORA_ROOT");
    m_hadName = qEnvironmentVariableIsSet("ComputerName");
    m_oldName = qgetenv("ComputerName");
    qputenv("VELMORA_ROOT", m_dir.path().toUtf8());
    qputenv("ComputerName", computerName.toUtf8());
    QDir(m_dir.path()).mkpath(QStringLiteral("ProgramData"));
}

TempRoot::~TempRoot() {
    if (m_hadRoot) qputenv("VELMORA_ROOT", m_oldRoot); else qunsetenv("VELMORA_ROOT");
    if (m_hadName) qputenv("ComputerName", m_oldName); else qunsetenv("ComputerName");
}

QString TempRoot::programData() const { return m_dir.path() + QStringLiteral("/ProgramData"); }
QString TempRoot::file(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

}  // namespace testenv
