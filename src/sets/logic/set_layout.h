#pragma once
// Names of the files of a loop, alike in the working image store and in a saved set's folder:
// the overlays beside the record, and each frame's files in "Set" & n.
#include <QString>
#include <QStringList>

namespace sets {

// "file0.jpg" (topography) and "file1.gif" to "file4.gif".
QStringList OverlayFileNames();
// "file5.gif" (radar), "file6.gif" (warnings), "file7.gif" (legend).
QStringList FrameFileNames();
// "Set" & n, no leading zero.
QString FrameDirName(int n);
// The record of the working store.
inline QString CurrSetRecName() { return QStringLiteral("CurrSetRec.sis"); }

// The longest set name, in bytes of the file system's encoding: its work folders
// (".<name>.saving-<n>", ".<name>.deleting-<n>") must fit in a file name of 255 bytes.
inline constexpr qsizetype kMaxSetNameBytes = 240;

// A set name as the user gave it, checked before any path is made of it: not empty, no "/" or
// "\", not starting with "." (which also keeps out "." and ".."), no control characters, no
// more than kMaxSetNameBytes bytes. Failure says why, in words for the user.
bool IsValidSetName(const QString& name, QString* why = nullptr);

// The name of a record file name: up to the last ".sis" (any case), or the whole name.
QString SetNameOfRecordFile(const QString& setFile);

}  // namespace sets
