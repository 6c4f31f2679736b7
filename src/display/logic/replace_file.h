#pragma once
// Writing a whole file so that readers see either the old contents or the new, never a part:
// the bytes go to a new file beside the target, which is then renamed over it. Without a
// forced sync: a save costs no more than a plain write (the file systems in use order the
// data of a renamed-over file before the rename itself).
#include <QByteArray>
#include <QString>

namespace display {

// True when every byte was written and the file now stands under `path`. On any failure
// (no such folder, a directory of that name, a full disk, a failed close or rename) false,
// the temporary file removed and an existing file at `path` left as it was. An existing file's
// permissions carry over to the new one.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

}  // namespace display
