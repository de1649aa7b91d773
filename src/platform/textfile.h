// Text files in the form older installations wrote and still read: Windows-1252 bytes, lines ended by CR LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace plat {

QString fromCp1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(const QString& text);
// The Windows-1252 byte of one UTF-16 code unit, -1 when the code page cannot hold it. The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 etc. both ways.
int cp1252Byte(char32_t c);
// The character of one Windows-1252 byte.
QChar cp1252Char(unsigned char byte);
// The text of a file that the program writes in Windows-1252 but that an editor may have saved in
// UTF-8: bytes that are valid UTF-8 are read as UTF-8, any others as Windows-1252; a UTF-8 byte order
// mark at the start is dropped.
QString decodeText(QByteArray bytes);

// Reads the lines of a file (CR LF, LF or CR); std::nullopt when it cannot be read.
std::optional<QStringList> readLines(const QString& path);
// Writes the lines, each ended by CR LF; false (and nothing half-written left behind) on failure.
bool writeLines(const QString& path, const QStringList& lines);
// Writes the text as it is (line ends already CR LF); false on failure.
bool writeText(const QString& path, const QString& text);
// Appends lines to a file (created when missing).
bool appendLines(const QString& path, const QStringList& lines);

}  // namespace plat
