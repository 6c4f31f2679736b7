#pragma once
// URLs of the files of a site and product on the radar image server. Each is the plain
// concatenation of the server root (ending in "/"), a fixed directory layout and the names of
// the site, the product and, for the images of one time, the FileStamp. The site id and the
// product code are upper-cased in every URL, as the server names its files.
#include <QString>

#include "app/state/process_state.h"

namespace retrieval {

// Slots of ImageUrls, by the layer file they fetch.
enum FileNo : int {
  FileTopo = 0,      // file0.jpg
  FileRivers = 1,    // file1.gif
  FileCounties = 2,  // file2.gif
  FileHighways = 3,  // file3.gif
  FileCities = 4,    // file4.gif
  FileRadar = 5,     // file5.gif of the frame
  FileWarnings = 6,  // file6.gif of the frame
  FileLegend = 7,    // file7.gif of the frame
};

// The URL of slot fileNo (0 to 7); fileStamp is read by slots 5 to 7 only. Empty for a slot
// outside 0 to 7.
QString LayerUrl(int fileNo, const QString& serverBase, const QString& productCode,
                 const QString& siteId, const QString& fileStamp = QString());

// serverBase + "ridge/RadarImg".
QString RadarImgBaseFor(const QString& serverBase);

// The counties overlay's world file: the URL of slot 2 with the extension ".gfw".
QString WorldFileUrlFor(const QString& serverBase, const QString& productCode,
                        const QString& siteId);

// The directory page of a site and product: radarImgBase + "/" + product + "/" + site + "/".
QString DirPageUrl(const QString& radarImgBase, const QString& productCode, const QString& siteId);
// The same for the running process.
QString DirPageUrl(const app::ProcessState& process);

// Sets RadarImgBase and ImageUrls 0 to 4 (the overlays of the product's range).
void BuildOverlayUrls(app::ProcessState& process, const QString& serverBase,
                      const QString& productCode, const QString& siteId);
// Sets ImageUrls 5 to 7 (radar, warnings, legend) for the image time fileStamp.
void BuildImageUrls(app::ProcessState& process, const QString& serverBase,
                    const QString& productCode, const QString& siteId, const QString& fileStamp);
// Sets WorldFileUrl and its lower-case form WorldFileUrlLower.
void BuildWorldFileUrl(app::ProcessState& process, const QString& serverBase,
                       const QString& productCode, const QString& siteId);

}  // namespace retrieval
