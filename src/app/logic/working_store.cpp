/*
 * Builds the paths of the working store's image files and the city overlays; the Paths overload
 * passes on its fields.
 */
#include "app/logic/working_store.h"

namespace app {

QString WorkingStoreFile(const QString& userAppDir, const QString& loopSetPath,
                         const QString& gifExt, int fileNo, int frame) {
  if (fileNo < 0 || fileNo > 7) return QString();
  const QString name = QStringLiteral("/file") + QString::number(fileNo) +
                       (fileNo == 0 ? QStringLiteral(".jpg") : gifExt);
  // Files 0 to 4 share one folder and ignore the frame; files 5 to 7 go in the frame's folder, so
  // file 6 of frame 3 becomes <LoopSetPath>3/file6<gifExt>.
  if (fileNo <= 4) return userAppDir + QStringLiteral("/Loop Images") + name;
  return loopSetPath + QString::number(frame) + name;
}

QString WorkingStoreFile(const Paths& paths, int fileNo, int frame) {
  return WorkingStoreFile(paths.UserAppDir, paths.LoopSetPath, paths.GifExt, fileNo, frame);
}

QString CityOverlayFile(const QString& userAppDir, const QString& siteId,
                        const QString& productCode) {
  // Any product code other than "N0Z", an empty one included, takes "N0R".
  const QString range =
      productCode == QLatin1String("N0Z") ? QStringLiteral("N0Z") : QStringLiteral("N0R");
  return userAppDir + QStringLiteral("/OpCities/zOpCity") + range + siteId.toUpper() +
         QStringLiteral(".gif");
}

}  // namespace app
