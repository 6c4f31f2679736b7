#pragma once
// The browser's reads of local files (pages and their pictures) on the window's thread. Only a
// regular file is read, and the open itself never waits: a pipe, a device or a socket at the
// path is refused at once, so that no path a page names can hold the window.
#include <QByteArray>
#include <QString>

namespace platform {

struct RegularFileRead {
  enum class Outcome { Read, Unreadable, TooLarge };
  Outcome outcome = Outcome::Unreadable;
  QByteArray bytes;  // Read: the whole file
  qint64 size = 0;   // Read and TooLarge: the file's size
  QString reason;    // Unreadable and TooLarge: why, for logs
};

enum class FinalLink { Follow, Refuse };

// Reads the file at path when it is a regular file of at most maxBytes. With FinalLink::Refuse
// a path whose last part is a symbolic link is not read.
RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, FinalLink link);

}  // namespace platform
