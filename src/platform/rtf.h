// Rich text stored as RTF in the shape the database and backups of older installations hold.
#pragma once

#include <QString>

class QTextDocument;

namespace plat {

// Reads RTF (font table, \fsN, \par, \'xx, \uN, the stored \ä form, \b \i \ul) into the document,
// replacing its content. Text that is not RTF (not beginning with "{\rtf") is taken as plain text.
// Kept: text, paragraphs, \line, \tab, bold, italic, underline, alignment (\qc \qr \qj), the
// size word (\fs17 -> 8.5 pt), and the text and highlight colours of the colour table ({\colortbl ...}
// with \cfN, \highlightN; entry 0 or a number the table lacks is the box's own colour); fonts and other
// groups ({\*\...}, tables, info) are skipped. The box ends its last paragraph with \par too; that opens
// no empty paragraph. A text whose groups do not all close (a brace lost, older data) hides no text behind a
// font or colour table that lost its brace: such a table ends where the text's body plainly begins (the same
// reading for rtfToPlainText and rtfToHtml).
void rtfToDocument(const QString& rtf, QTextDocument* doc);
// Writes the document as RTF of the stored shape, one \par and CR LF per paragraph:
// {\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}<CR LF>
// \viewkind4\uc1\pard\lang1031\f0\fs17 Gr\'fc\'dfe\par<CR LF>}
// The first font-size word is followed by one blank and the text. Non-ASCII characters of
// Windows-1252 as \'xx (lower-case digits), others as \uN?; \ { } escaped; bold, italic, underline
// as \b \b0, \i \i0, \ul \ulnone; a size other than halfPoints as \fsN. A text with colours has the
// colour table on a line of its own after the font table ({\colortbl ;\red255\green0\blue0;}<CR LF>, the
// colours in the order the text first uses them) and \cfN / \highlightN where they change (\cf0,
// \highlight0 back to none).
QString documentToRtf(const QTextDocument* doc, const QString& fontName = QStringLiteral("Arial"), int halfPoints = 17);
// The plain text of an RTF text (paragraphs separated by "\n").
QString rtfToPlainText(const QString& rtf);
// The text of an RTF text (or of a plain text) as an HTML fragment: the text escaped (& < > " as
// &amp; &lt; &gt; &quot;), every paragraph ended by "<br />" and CR LF (as the box ends it by \par and
// CR LF), a line break inside a paragraph (\line) as "<br />", a tab as a blank that keeps its width
// (<span style="white-space:pre">&#9;</span>), bold, italic and underline as <b>, <i>, <u>. Every other
// control word and group gives no text. An empty text or box gives the empty text.
QString rtfToHtml(const QString& rtf);
// Plain text as RTF of the stored shape (Arial, \fs17); CR LF, LF or CR start a new paragraph.
QString plainTextToRtf(const QString& text);

}  // namespace plat
