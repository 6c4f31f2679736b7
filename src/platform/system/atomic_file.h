#pragma once
// Writes a whole file through a temporary file in the same directory and renames it over the
// target, so that a reader sees the old file or the new one, never a part.
#include <QByteArray>
#include <QString>

namespace platform {

// Answers an empty text when the file was written, else why it was not (the old file, if any,
// is left as it was, and no temporary file stays behind).
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace platform
