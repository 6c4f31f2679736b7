#pragma once
// Windows-1252, the code page of the program's records on disk.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The text as one byte per character. A character the code page has no byte for becomes '?';
// *lossless (when given) says whether every character had one. The five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// number, so that any bytes read come back unchanged when written.
QByteArray ToCp1252(const QString& text, bool* lossless = nullptr);

// The bytes as text, one character per byte (NUL bytes included).
QString FromCp1252(QByteArrayView bytes);

}  // namespace platform
