#pragma once
// Reading back a file the program wrote or ships, without trusting what now lies at its name: no
// more than a given number of bytes however big the file has grown, and never a pipe, a device or
// a folder, which could hold the read up or answer without end (opened as PlainFile opens). The
// one way every file the program reads back is read, each with the bound its file can have.
#include <QByteArray>
#include <QString>

#include "platform/system/plain_file.h"
#include "platform/system/result.h"

namespace platform {

struct FileStart {
  QByteArray bytes;  // the file's first bytes, at most as many as were asked for
  qint64 size = 0;   // the file's whole size
};

// At most `most` bytes from the start of the plain file at `path`, with the file's size; or why
// not, naming the file ("\"<path>\" could not be read: it is a link").
Result<FileStart> ReadFileStart(const QString& path, qint64 most, AtLink atLink = AtLink::Refuse);

// The whole plain file at `path` when it holds no more than `most` bytes; a larger one is
// refused before anything of it is read ("\"<path>\" is too large: it holds N bytes, M at most"),
// and so is one that grows past the bound while it is read. When given, *refusedSize is the size
// of a file refused as too large, else 0.
Result<QByteArray> ReadWholeFile(const QString& path, qint64 most, AtLink atLink = AtLink::Refuse,
                                 qint64* refusedSize = nullptr);

}  // namespace platform
