#pragma once
// The path variables that start-up sets once (SetPathVariables), with the URLs of the local
// pages. Paths use "/" and no trailing slash, except LoopSetPath, to which a frame number is
// appended ("<UserAppDir>/Loop Images/Set" & n).
#include <QString>

namespace app {

// The most a world file may take, downloaded or read back: six short lines of numbers. A larger
// answer or file at its place is no world file and is refused unread.
inline constexpr qint64 WorldFileMaxBytes = 4 * 1024;

struct Paths {
  QString AppDir;       // the shipped data files
  QString UserAppDir;   // the user data directory
  QString SetsRoot;     // "<UserAppDir>/Saved Image Sets"
  QString LoopSetPath;  // "<UserAppDir>/Loop Images/Set"
  QString GifExt = QStringLiteral(".gif");
  QString CurrWorldPath;   // "<UserAppDir>/CurrWorld.txt"
  QString CurrSetRecPath;  // "<UserAppDir>/Loop Images/CurrSetRec.sis"

  // Local pages and their URLs.
  QString Orig5Path;
  QString Ref3Path;
  QString StartBlankPath;
  QString AppClosePath;
  QString SiteMapPath;
  QString Orig5Url;
  QString Ref3Url;
  QString StartBlankUrl;
  QString AppCloseUrl;
  QString SiteMapUrl;
};

}  // namespace app
