#pragma once
// What kind of thing a path names, asked of the file system.
#include <QString>

namespace platform {

struct PathAttributes {
  // 0 when the attributes were read; otherwise the system's error number for the failed query
  // (ENOENT when the path or a folder on it is missing, ENOTDIR when a part of it is a file,
  // EINVAL for a name with a NUL character); never 0 on failure.
  int error = 0;
  bool directory = false;  // follows symbolic links
};

PathAttributes ReadPathAttributes(const QString& path);

}  // namespace platform
