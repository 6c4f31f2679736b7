#pragma once
// Working copies of the settings record, one per field, named as the fields, with the values
// of the shipped template ("Cumulor.ini") as their defaults. Geometry is in twips.
#include <QString>

#include <array>

#include "platform/system/types.h"

namespace app {

struct Settings {
  // Main window rectangle (computed on the first start while WindowRectSet is 0).
  Single MainLeft = 0;
  Single MainTop = 0;
  Single MainWidth = 15360;
  Single MainHeight = 11520;
  // Character n (1-based) "1" = numbered message n is no longer shown.
  QString MsgStopFlags = QString(100, QChar('0'));
  // Result list window (Form9).
  Single ListLeft = 1200;
  Single ListTop = 1200;
  Single ListWidth = 6720;
  Single ListHeight = 4500;
  Single ListCol1Width = 1500;
  Single ListCol2Width = 4740;
  Integer ListOnTop = 0;
  Integer ListClearAtClose = 0;
  QString ListSaveDir;
  Integer SiteMapPage = 0;  // 0 "DopplerSites.htm", 1 "DopplerSites1.htm", 2 "DopplerSites2.htm"
  Integer LongRange = 0;
  Integer CustomImageSizes = 0;
  Integer ClockFormat = 0;  // 0 UTC, 1 local, 2 local AM/PM
  Integer ClockOff = 0;     // 1 = status-bar clock hidden
  Integer StampFormat = 0;  // 0 UTC, 1 local, 2 local AM/PM
  Integer EtaConsiderDir = 0;
  Integer EtaMethod = 0;    // 0 one-click, 1 two-click, 2 continuous
  Integer EtaListMode = 0;  // bit 1 ETA rows, bit 2 distance/direction rows
  Integer ToolTipsOff = 0;
  Integer StatusBarHidden = 0;
  Long LoopInterval = 120;     // ms per loop frame
  Long FirstImageDelay = 500;  // extra ms on the first frame
  Long LastImageDelay = 1000;  // extra ms on the last frame
  Integer RockMode = 0;
  Long MaxStartImages = 5;  // 1 to 20
  Integer LatLonFormat = 0;
  Integer EtaTimeFormat = 0;
  Single UnitFactor = 1.0f;  // distance units per mile: 1.0, 1.609344 or 0.8689762
  Single ViewScaleRef = 31.1f;
  Integer OptionsOnTop = 0;
  Long RefreshInterval = 5;  // minutes, 1 to 180
  Integer StampBoxHidden = 1;
  Single Zoom = 1.0f;
  Integer FitToImage = 1;
  Integer AutoClickTab = 1;
  QString SetsDir;  // directory last used by the set dialogs
  Long WindowRectSet = 0;
  Long Spare736 = 0;
  Long Spare740 = 0;
  Long Spare744 = 0;
  QString Reserved748 = QString(248, QChar(' '));  // kept byte for byte
  Integer RestartOption = 0;
  Integer LatLonBoxHidden = 0;
  Integer ZoomMarks = 0;
  std::array<Integer, 7> LayerOn = {1, 0, 1, 1, 1, 1, 1};  // by layer index; 1 = drawn
  Single SidePaneWidth = 1770;                             // 0 = side pane hidden
  Long LayerColor = 0;
  std::array<Integer, 7> LayerOrder = {1, 2, 3, 4, 5, 6, 7};  // drawing place of each layer
  Single LatDegAdjust = 1.0f;
  Single LonDegAdjust = 1.0f;
  Integer Spare1046 = 0;
  Date Reserved1048 = 0;
  Long RecordState = -1;  // below 0 only in the shipped template
  Single MinZoom = 1.0f;  // 1.0 or 0.6
  // Latest-files window (Form8).
  Single FilesLeft = 300;
  Single FilesTop = 300;
  Single FilesWidth = 2250;
  Single FilesHeight = 6105;
  Integer FilesBold = 0;
  Integer FilesTimeFormat = 0;
  // Elements 1 to 3: the order of the three control frames; element 0 is kept as read.
  std::array<Integer, 4> FrameOrder = {0, 1, 2, 3};
  Integer ProductIndex = 0;  // 0 to 6
  // Image-sets window (Form10).
  Single SetsLeft = 900;
  Single SetsTop = 900;
  Single SetsWidth = 6240;
  Single SetsHeight = 5610;
  Single SetsColWidth1 = 1800;  // set name
  Single SetsColWidth2 = 900;   // radar site
  Single SetsColWidth3 = 1200;  // view
  Single SetsColWidth4 = 700;   // image count
  Single SetsColWidth5 = 1700;  // first image time
  Single SetsColWidth6 = 1700;  // last image time
  Integer SetsSortColumn = 0;
  Integer SetsSortOrder = 0;
  // The set shown at the last close (the record's fields are written from CurrSetPath and
  // CurrSetFile at close).
  QString LastSetPath;
  QString LastSetFile;
  // Per layer file 1 = a failed download counts as got: 0 topography, 1 rivers, 2 radar,
  // 3 counties, 4 highways, 5 cities, 6 warnings, 7 legend, 8 not used.
  std::array<Integer, 9> DisregardMissing = {0, 0, 0, 0, 0, 0, 1, 0, 0};

  // Working values derived at start-up, with no field of their own.
  QString UnitAbbrev = QStringLiteral("mi");  // "mi", "km" or "nm", following UnitFactor
  Single ViewScale = static_cast<Single>(double{31.1f} * 0.64309);  // ViewScaleRef x 0.64309
};

}  // namespace app
