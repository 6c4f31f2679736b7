#pragma once
// The national selector pages: the map picture with one image-map area per radar site, each a
// link to the radar image server that holds "product=N0R" and the site id.
#include <QByteArray>
#include <QString>

#include <vector>

#include "us_map.h"

namespace shipped {

// One selector page and the server its links point at.
struct SelectorPage {
  QString fileName;    // "DopplerSites.htm"
  QString serverRoot;  // "http://127.0.0.1:8088/"
  QString linkPath;    // the path of the links under the root: "ridge/radar.php" or "radar.php"
};

// The three pages by SiteMapPage 0, 1 and 2: the stand-in server on loopback (the default), and
// the weather service's radar host with and without "ridge/".
std::vector<SelectorPage> SelectorPages();

// The link of a site: serverRoot + linkPath + "?rid=" + id + "&product=N0R&loop=yes".
QString SiteLink(const SelectorPage& page, const QString& siteId);

// The page's HTML (UTF-8). The picture is "Images/" + pictureName beside the page.
QByteArray SelectorPageHtml(const SelectorPage& page, const QString& pictureName, QSize pictureSize,
                            const std::vector<SiteMarker>& markers, int areaRadius);

}  // namespace shipped
