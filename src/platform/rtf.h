// Rich text stored as RTF in the shape the original rich-text box wrote.
#pragma once

#include <QString>

class QTextDocument;

namespace plat {

// Reads RTF (font table, \fsN, \par, \'xx, \uN, the stored \ä form, \b \i \ul) into the document,
// replacing its content. Text that is not RTF is taken as plain text.
void rtfToDocument(const QString& rtf, QTextDocument* doc);
// Writes the document as RTF of the original shape:
// {\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}\viewkind4\uc1\pard\lang1031\f0\fs17 ...\par }
QString documentToRtf(const QTextDocument* doc, const QString& fontName = QStringLiteral("Arial"),
                      int halfPoints = 17);
// The plain text of an RTF text (paragraphs separated by "\n").
QString rtfToPlainText(const QString& rtf);
// Plain text as RTF of the original shape.
QString plainTextToRtf(const QString& text);

}  // namespace plat
