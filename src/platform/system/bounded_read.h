#pragma once
// Reading back a file the program wrote, without trusting what now lies at its name: no more
// than a given number of bytes however big the file has grown, and never a pipe, a device or a
// folder, which could hold the read up or answer without end.
#include <QByteArray>
#include <QString>

#include "platform/system/result.h"

namespace platform {

enum class AtLink {
  Refuse,  // a link at the end of the path is not followed: the read fails
  Follow,  // for the files shipped with the program, which an installation may link
};

struct FileStart {
  QByteArray bytes;  // the file's first bytes, at most as many as were asked for
  qint64 size = 0;   // the file's whole size
};

// At most `most` bytes from the start of the plain file at `path`, with the file's size; or why
// not, naming the file ("\"<path>\" could not be read: it is a link").
Result<FileStart> ReadFileStart(const QString& path, qint64 most, AtLink atLink = AtLink::Refuse);

// The whole plain file at `path` when it holds no more than `most` bytes; a larger one is
// refused before anything of it is read ("\"<path>\" is too large: it holds N bytes, M at most").
Result<QByteArray> ReadWholeFile(const QString& path, qint64 most, AtLink atLink = AtLink::Refuse);

}  // namespace platform
