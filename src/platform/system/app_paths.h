#pragma once
// Where the program's files are: the user's data directory and the directory of the files that
// ship with the program. Both are answered with "/" separators and no trailing slash.
#include <QString>

namespace platform {

// "Cumulor" under the user's data directory ($XDG_DATA_HOME, usually ~/.local/share). Not
// created here.
QString UserAppDirPath();

// The shipped data directory for a program that lies in exeDir: exeDir/../share/cumulor. That is
// <prefix>/share/cumulor beside <prefix>/bin when installed, and build/share/cumulor beside
// build/bin in the build tree.
QString AppDirForExeDir(const QString& exeDir);
// The same for the running program (needs the application object).
QString AppDirPath();

}  // namespace platform
