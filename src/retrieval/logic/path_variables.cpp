/*
 * Fills the path variables from the program and user directories. Data files and the loop go under
 * the user directory, and the local HTML pages go under the program directory. The URL of each
 * local page comes from its finished path, so the paths are set before the URLs.
 */
#include "retrieval/logic/path_variables.h"

#include "retrieval/logic/file_url.h"

namespace retrieval {

QString SiteMapFileName(Integer siteMapPage) {
  switch (siteMapPage) {
    case 1:
      return QStringLiteral("DopplerSites1.htm");
    case 2:
      return QStringLiteral("DopplerSites2.htm");
    default:
      return QStringLiteral("DopplerSites.htm");
  }
}

void SetPathVariables(app::Paths& paths, const QString& appDir, const QString& userAppDir,
                      Integer siteMapPage) {
  paths.AppDir = appDir;
  paths.UserAppDir = userAppDir;
  paths.SetsRoot = userAppDir + QStringLiteral("/Saved Image Sets");
  paths.LoopSetPath = userAppDir + QStringLiteral("/Loop Images/Set");
  paths.GifExt = QStringLiteral(".gif");
  paths.CurrWorldPath = userAppDir + QStringLiteral("/CurrWorld.txt");
  paths.CurrSetRecPath = userAppDir + QStringLiteral("/Loop Images/CurrSetRec.sis");

  paths.Orig5Path = userAppDir + QStringLiteral("/Orig5img.htm");
  paths.Ref3Path = userAppDir + QStringLiteral("/Ref3img.htm");
  paths.StartBlankPath = appDir + QStringLiteral("/StartBlank.htm");
  paths.AppClosePath = appDir + QStringLiteral("/AppClose.htm");
  // SiteMapFileName gives a bare name, so the separator is added here: page 2 gives appDir +
  // "/DopplerSites2.htm".
  paths.SiteMapPath = appDir + QLatin1Char('/') + SiteMapFileName(siteMapPage);

  paths.Orig5Url = FileUrl(paths.Orig5Path);
  paths.Ref3Url = FileUrl(paths.Ref3Path);
  paths.StartBlankUrl = FileUrl(paths.StartBlankPath);
  paths.AppCloseUrl = FileUrl(paths.AppClosePath);
  paths.SiteMapUrl = FileUrl(paths.SiteMapPath);
}

}  // namespace retrieval
