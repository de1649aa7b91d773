/*
 * File pickers for saving, opening and choosing a folder, in German, built on Qt's own
 * (non-native) file dialog. Each picker fills a DialogRequest; while a ScriptedDialogs object is
 * active its responder answers that request in place of any dialog. Otherwise a dialog is built,
 * run modally and deleted. The folder of every chosen path is kept for the session, so the next
 * picker starts there.
 */
#include "shell/mdlFileOpenSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStringList>
#include <QTreeView>

namespace mdlFileOpenSave {

namespace {

// The responder that answers every picker while set: each new ScriptedDialogs replaces it, and a
// destroyed one clears it only when it is still the active one.
ScriptedDialogs* g_active = nullptr;
// The folder of the file or folder chosen last in this session.
QString g_letzterOrdner;

// Where a picker starts: the folder used last; else the caller's folder unless it is the program's own
// folder (the user's files never live there); else the user's home folder.
QString startOrdner(const QString& vorschlag) {
    // The remembered folder counts only while it still exists as a folder.
    if (!g_letzterOrdner.isEmpty() && QFileInfo(g_letzterOrdner).isDir()) return g_letzterOrdner;
    // Canonical paths are compared, so a link to the program folder or a spelling such as "prog/."
    // is refused as well.
    if (!vorschlag.isEmpty() && QFileInfo(vorschlag).isDir() &&
        QFileInfo(vorschlag).canonicalFilePath() !=
            QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath())
        return vorschlag;
    return QDir::homePath();
}

// An empty path (a cancelled picker) keeps the folder remembered before.
void merken(const QString& ordner) {
    if (!ordner.isEmpty()) g_letzterOrdner = ordner;
}

// The detail view's size and date columns in German ("1,5 KB", "12.12.2023 14:05"); the file-system model
// writes them in the machine's own language.
class DeutscheDaten : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the display text of a file-system source changes: column 1 for files (folders keep the
    // source's text) and column 3. Size is in units of 1024 with one decimal, so 1536 bytes read
    // "1,5 KB".
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* m = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !m) return QIdentityProxyModel::data(index, role);
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        const QModelIndex quelle = mapToSource(index);
        if (index.column() == 1 && !m->isDir(quelle))
            return deutsch.formattedDataSize(m->size(quelle), 1, QLocale::DataSizeTraditionalFormat);
        if (index.column() == 3) return deutsch.toString(m->lastModified(quelle), QStringLiteral("dd.MM.yyyy hh:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

// Takes ownership of d and deletes it in every case; empty text when cancelled or when nothing was
// selected.
QString zeigen(QFileDialog* d) {
    const bool ok = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
    const QString pfad = ok ? d->selectedFiles().constFirst() : QString();
    delete d;
    return pfad;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs(std::function<QString(const DialogRequest&)> responder)
    : m_responder(std::move(responder)) {
    g_active = this;
}

ScriptedDialogs::~ScriptedDialogs() {
    if (g_active == this) g_active = nullptr;
}

ScriptedDialogs* ScriptedDialogs::active() { return g_active; }

// Without a responder the answer is empty, which the pickers treat as cancelled.
QString ScriptedDialogs::respond(const DialogRequest& request) {
    return m_responder ? m_responder(request) : QString();
}

// Turns "description|pattern|..." into Qt's "description (pattern);;..." form; ";" between
// patterns becomes a blank. A closing "|" is added so the last pair is complete, an odd piece left
// over is dropped, and an empty pair ends the list. Example: "Text|*.txt|Alle|*.*" gives "Text
// (*.txt);;Alle (*.*)"; an empty filter gives empty text.
QString Filter_Umwandeln(const QString& filter) {
    QString f = filter;
    if (!f.endsWith(QLatin1Char('|'))) f += QLatin1Char('|');
    const QStringList teile = f.split(QLatin1Char('|'));
    QStringList paare;
    // Pairs of description and pattern; the last, empty piece closes the list.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString beschreibung = teile.at(i);
        QString muster = teile.at(i + 1);
        if (beschreibung.isEmpty() && muster.isEmpty()) break;
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        muster = muster.simplified();
        // A description that names the pattern itself ("*.xls (Exceldateien)") shows it once, in the
        // dialog's own parentheses: "Exceldateien (*.xls)".
        for (const QString& m : muster.split(QLatin1Char(' '), Qt::SkipEmptyParts)) beschreibung.remove(m);
        beschreibung = beschreibung.trimmed();
        // "*.xls (Exceldateien)" has lost "*.xls" and reads "(Exceldateien)", so its parentheses
        // go and the result is "Exceldateien (*.xls)".
        if (beschreibung.startsWith(QLatin1Char('(')) && beschreibung.endsWith(QLatin1Char(')')))
            beschreibung = beschreibung.mid(1, beschreibung.size() - 2).trimmed();
        paare << (beschreibung.isEmpty() ? muster : beschreibung + QStringLiteral(" (") + muster + QLatin1Char(')'));
    }
    return paare.join(QStringLiteral(";;"));
}

// The non-native dialog is what lets the German locale and the proxy apply; a folder dialog shows
// folders only and ignores filter. The proxy belongs to the dialog.
QFileDialog* Dialog_Erstellen(QWidget* owner, bool folder, const QString& title, const QString& initialFolder,
                              const QString& filter) {
    auto* d = new QFileDialog(owner, title, initialFolder);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setLocale(QLocale(QLocale::German, QLocale::Germany));
    if (folder) {
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
    } else {
        d->setFileMode(QFileDialog::ExistingFile);
        d->setNameFilter(filter);
    }
    d->setProxyModel(new DeutscheDaten(d));
    // Size, type and date as wide as their texts; the name takes the rest.
    if (auto* liste = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* kopf = liste->header();
        kopf->setStretchLastSection(false);
        kopf->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int spalte = 1; spalte < 4; ++spalte) kopf->setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
    }
    return d;
}

// Built as an open dialog and then switched: AnyFile allows a name that does not exist yet, and
// endung is appended when the typed name has no suffix.
QFileDialog* Speicherdialog_Erstellen(QWidget* owner, const QString& title, const QString& initialFolder,
                                      const QString& fileName, const QString& filter, const QString& endung) {
    QFileDialog* d = Dialog_Erstellen(owner, false, title, initialFolder, filter);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setDefaultSuffix(endung);
    d->selectFile(fileName);
    return d;
}

QString Datei_Speichern_Dialog(QWidget* owner, const QString& filter, const QString& title, const QString& vorschlag,
                               const QString& endung) {
    // vorschlag gives both the suggested start folder (still subject to startOrdner) and the
    // preselected file name; the responder never sees endung.
    const QFileInfo info(vorschlag);
    DialogRequest r;
    r.save = true;
    r.title = title;
    r.filter = Filter_Umwandeln(filter);
    r.initialFolder = startOrdner(info.absolutePath());
    r.fileName = info.fileName();
    ScriptedDialogs* s = ScriptedDialogs::active();
    const QString pfad =
        s ? s->respond(r)
          : zeigen(Speicherdialog_Erstellen(owner, title, r.initialFolder, r.fileName, r.filter, endung));
    if (!pfad.isEmpty()) merken(QFileInfo(pfad).absolutePath());
    return pfad;
}

QString Datei_Oeffnen_Dialog(QWidget* owner, const QString& filter, const QString& title,
                             const QString& initialFolder) {
    DialogRequest r;
    r.folder = false;
    r.title = title;
    r.filter = Filter_Umwandeln(filter);
    r.initialFolder = startOrdner(initialFolder);
    ScriptedDialogs* s = ScriptedDialogs::active();
    const QString pfad = s ? s->respond(r) : zeigen(Dialog_Erstellen(owner, false, title, r.initialFolder, r.filter));
    if (!pfad.isEmpty()) merken(QFileInfo(pfad).absolutePath());
    return pfad;
}

// No caller folder is offered, so it starts in the last folder used, else the home folder; the
// chosen folder itself is remembered.
QString Ordner_Auswaehlen(QWidget* owner, const QString& title) {
    DialogRequest r;
    r.folder = true;
    r.title = title;
    r.initialFolder = startOrdner(QString());
    ScriptedDialogs* s = ScriptedDialogs::active();
    const QString ordner = s ? s->respond(r) : zeigen(Dialog_Erstellen(owner, true, title, r.initialFolder));
    merken(ordner);
    return ordner;
}

}  // namespace mdlFileOpenSave
