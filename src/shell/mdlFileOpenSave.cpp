#include "shell/mdlFileOpenSave.h"

#include <QFileDialog>
#include <QStringList>

namespace mdlFileOpenSave {

namespace {
ScriptedDialogs* g_active = nullptr;
}

ScriptedDialogs::ScriptedDialogs(std::function<QString(const DialogRequest&)> responder)
    : m_responder(std::move(responder)) {
    g_active = this;
}

ScriptedDialogs::~ScriptedDialogs() {
    if (g_active == this) g_active = nullptr;
}

ScriptedDialogs* ScriptedDialogs::active() { return g_active; }

QString ScriptedDialogs::respond(const DialogRequest& request) {
    return m_responder ? m_responder(request) : QString();
}

QString Filter_Umwandeln(const QString& filter) {
    QString f = filter;
    if (!f.endsWith(QLatin1Char('|'))) f += QLatin1Char('|');
    const QStringList teile = f.split(QLatin1Char('|'));
    QStringList paare;
    // Pairs of description and pattern; the last, empty piece closes the list.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        const QString& beschreibung = teile.at(i);
        QString muster = teile.at(i + 1);
        if (beschreibung.isEmpty() && muster.isEmpty()) break;
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        paare << beschreibung + QStringLiteral(" (") + muster.trimmed() + QLatin1Char(')');
    }
    return paare.join(QStringLiteral(";;"));
}

QString Datei_Oeffnen_Dialog(QWidget* owner, const QString& filter, const QString& title,
                             const QString& initialFolder) {
    DialogRequest r;
    r.folder = false;
    r.title = title;
    r.filter = Filter_Umwandeln(filter);
    r.initialFolder = initialFolder;
    if (ScriptedDialogs* s = ScriptedDialogs::active()) return s->respond(r);
    return QFileDialog::getOpenFileName(owner, title, initialFolder, r.filter);
}

QString Ordner_Auswaehlen(QWidget* owner, const QString& title) {
    DialogRequest r;
    r.folder = true;
    r.title = title;
    if (ScriptedDialogs* s = ScriptedDialogs::active()) return s->respond(r);
    return QFileDialog::getExistingDirectory(owner, title, QString());
}

}  // namespace mdlFileOpenSave
