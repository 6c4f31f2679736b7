#pragma once
// The path variables that start-up sets once, with the URLs of the local pages.
#include <QString>

#include "app/state/paths.h"
#include "platform/system/types.h"

namespace retrieval {

// The map page of SiteMapPage 0, 1 or 2 ("DopplerSites.htm", "DopplerSites1.htm",
// "DopplerSites2.htm"); any other value gives the first.
QString SiteMapFileName(Integer siteMapPage);

// Fills every member of paths from the two directories (with "/" separators, no trailing
// slash) and the map variant; each URL is FileUrl of its path.
void SetPathVariables(app::Paths& paths, const QString& appDir, const QString& userAppDir,
                      Integer siteMapPage);

}  // namespace retrieval
