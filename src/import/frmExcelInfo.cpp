/*
 * Builds the Excel import's notice window, a caption above a read-only text box, and fills the box
 * with the three conditions whenever the form loads.
 */
#include "import/frmExcelInfo.h"

#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QTextEdit>

frmExcelInfo::frmExcelInfo() {
    setObjectName(QStringLiteral("frmExcelInfo"));
    setCaption(QStringLiteral("Hinweis Import"));
    resize(plat::twips(6600), plat::twips(2400));

    Label1 = new QLabel(QStringLiteral("Bedingungen für den Import von Excel Daten:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    plat::placeTwips(Label1, 240, 240, 6120, 285);

    rtfExelInfo = new QTextEdit(this);
    rtfExelInfo->setObjectName(QStringLiteral("rtfExelInfo"));
    // Read-only, so the user sees the conditions but cannot edit them.
    rtfExelInfo->setReadOnly(true);
    plat::placeTwips(rtfExelInfo, 240, 600, 6120, 1560);
}

void frmExcelInfo::Form_Load() {
    const QStringList zeilen = {
        QStringLiteral("1. Die Excel Datei muss mit der Endung .xls (Excel 2003) vorliegen"),
        QStringLiteral("2. Die Datei darf nur eine Tabelle enthalten."),
        QStringLiteral("3. Die Tabelle darf nur eine Kopfzeile enthalten."),
    };
    // Joined with newlines as plain text, each condition shows on its own line, and setting the
    // text replaces whatever an earlier load put there.
    rtfExelInfo->setPlainText(zeilen.join(QLatin1Char('\n')));
}
