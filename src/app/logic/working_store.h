#pragma once
// Paths of the working image store: the site's overlays in "Loop Images" ("file0.jpg"
// topography, "file1" to "file4" rivers, counties, highways, cities) and each frame's radar,
// warnings and legend ("file5" to "file7") in its folder <LoopSetPath><frame>.
#include <QString>

#include "app/state/paths.h"

namespace app {

// File number 0 to 7 and frame 1 to 20 (the frame is not used for the overlays); empty for a
// file number outside 0 to 7.
QString WorkingStoreFile(const QString& userAppDir, const QString& loopSetPath,
                         const QString& gifExt, int fileNo, int frame);
QString WorkingStoreFile(const Paths& paths, int fileNo, int frame);

// The user's city markers for a site and range: "<UserAppDir>/OpCities/zOpCity" + P + site id
// + ".gif", P being "N0Z" for the product "N0Z" and "N0R" for every other product. The site id
// is written upper case whatever case it comes in, so the window that writes the file and the
// compositor that reads it always name the same file.
QString CityOverlayFile(const QString& userAppDir, const QString& siteId,
                        const QString& productCode);

}  // namespace app
