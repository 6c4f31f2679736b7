#pragma once
// The one way the program opens a file it reads back, without trusting what now lies at its
// name: only a plain file is opened. A pipe, a device, a socket or a folder is not opened when
// the path names one, and is closed again unread when it took the file's place meanwhile (the
// kind of the open handle is what counts); the open itself never waits. A link at the end of the
// path is followed only when asked.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace platform {

enum class AtLink {
  Refuse,  // a link at the end of the path is not followed: the open fails
  Follow,  // for the files shipped with the program, which an installation may link
};

class PlainFile {
 public:
  PlainFile(const QString& path, AtLink atLink);
  // The entry `name` directly inside the open folder `folder`; a link there is never followed.
  PlainFile(int folder, const QString& name);
  ~PlainFile();
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  // -1 when the file is not open; then why() says why ("it is a link", "it is a directory",
  // "it is not a plain file", or the system's words).
  int handle() const { return fd_; }
  const QString& why() const { return why_; }
  // The file's size when it was opened.
  qint64 size() const { return static_cast<qint64>(st_.st_size); }

  // Up to `most` bytes from where the reading stands, waiting for the disk as reads do; on a
  // failure what came before it, with why() set.
  QByteArray read(qint64 most);

  // Hands the open file over to the caller, who closes it; -1 when none is open.
  int release();

 private:
  void open(int folder, const QString& path, AtLink atLink);

  struct stat st_ {};
  int fd_ = -1;
  QString why_;
};

}  // namespace platform
