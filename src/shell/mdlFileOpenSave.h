// The open-file dialog, the save dialog and the folder picker. All return full paths (nothing relies on
// the current folder) and empty text when the user cancels.
#pragma once

#include <QString>

class QFileDialog;
#include <functional>

class QWidget;

namespace mdlFileOpenSave {

// Both pickers start in the folder used last in this session; before the first choice in the folder the
// caller gives (unless it is the program's own folder), else in the user's home folder.
// Shows the open-file dialog. filter is written as pairs "description|pattern|description|pattern",
// for example "*.xls (Exceldateien)|*.xls". Returns the full path of the chosen (existing) file exactly,
// with no terminating character to cut, or empty text on cancel.
QString Datei_Oeffnen_Dialog(QWidget* owner, const QString& filter, const QString& title, const QString& initialFolder);
// Shows the save dialog, offering the file name of vorschlag (a path); it starts as the pickers do, with
// vorschlag's folder as the caller's folder. filter as for Datei_Oeffnen_Dialog; a name typed without a
// suffix gets endung ("xlsx"); before it replaces an existing file the dialog asks. Returns the full path
// of the file to write, or empty text on cancel.
QString Datei_Speichern_Dialog(QWidget* owner, const QString& filter, const QString& title, const QString& vorschlag,
                               const QString& endung);
// Shows the folder picker with title as its instruction; returns the full path of the folder or
// empty text on cancel.
QString Ordner_Auswaehlen(QWidget* owner, const QString& title);
// The filter pairs as the dialog takes them: "description (pattern);;description (pattern)"; a pattern the
// description names already is not repeated ("*.xls (Exceldateien)|*.xls" gives "Exceldateien (*.xls)").
QString Filter_Umwandeln(const QString& filter);

// The picker as it is shown (Qt's own dialog, in German): dates of the detail view as "dd.mm.yyyy hh:mm", the
// columns as wide as their texts. folder: the folder picker, else the open-file dialog with the dialog's
// filter (see Filter_Umwandeln). The caller runs it and deletes it.
QFileDialog* Dialog_Erstellen(QWidget* owner, bool folder, const QString& title, const QString& initialFolder,
                              const QString& filter = QString());
// The save dialog as it is shown: the same dialog for a file to write, with the file name offered, the
// suffix endung added to a name without one, a question before an existing file is replaced.
QFileDialog* Speicherdialog_Erstellen(QWidget* owner, const QString& title, const QString& initialFolder,
                                      const QString& fileName, const QString& filter, const QString& endung);

// Test support: while a ScriptedDialogs exists, no dialog is shown; each call is recorded and
// answered by the responder (empty text = cancel).
struct DialogRequest {
    bool folder = false;  // the folder picker, else the open-file dialog
    bool save = false;    // the save dialog
    QString title;
    QString filter;         // as the dialog takes it (see Filter_Umwandeln)
    QString initialFolder;  // where the dialog starts
    QString fileName;       // the save dialog's offered file name
};
class ScriptedDialogs {
public:
    explicit ScriptedDialogs(std::function<QString(const DialogRequest&)> responder);
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    static ScriptedDialogs* active();
    QString respond(const DialogRequest& request);

private:
    std::function<QString(const DialogRequest&)> m_responder;
};

}  // namespace mdlFileOpenSave
