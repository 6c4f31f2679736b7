#pragma once
// What the other subsystems call in the display (the loop, the stamps, the zoom and the
// legends) without knowing it: the refresh process and the image sets reach it through their
// hooks. The display's objects implement it; the defaults do nothing, for a caller built without
// a display (a test of the process alone).
#include <QSize>
#include <QString>

#include "platform/system/types.h"

namespace app {

// Loop, date-time stamps, zoom and legends.
class DisplayServices {
 public:
  virtual ~DisplayServices() = default;
  // Called in this order by everything that moves, sizes or refills the tab images.
  virtual void SetImageScrollBars() {}
  virtual void PlaceZoomImage(Integer /*KeepVert*/, Integer /*KeepHorz*/) {}
  // The first frame of a loop sizes the display: the loop's image size (ImgWidth, ImgHeight) and
  // the zoom's base size from the frame's pixels, every tab image at the zoom, then the scroll
  // bars, the image placed at the top left and the window fitted to it when Check5 asks.
  virtual void SizeFromFirstFrame(QSize /*pixels*/) {}
  // Places the stamp box and the readouts in a row over the image.
  virtual void LocTimeStmpImgTxtBox() {}
  virtual void LodTimStmpImg(const QString& /*ImmgFi*/, Integer /*Imiix*/, Integer /*Lodall*/) {}
  // Cuts the colour scales of a legend file into the legend panel (frame 1's legend).
  virtual void ComposeLegendPanel(const QString& /*path*/) {}
  // Shows a legend file that carries a message in place of a legend in the legend window.
  virtual void LoadLegendImage(const QString& /*path*/, Integer /*n*/) {}
  // Stops the loop: a process start does this before it clears the tabs.
  virtual void StopLoop() {}
};

}  // namespace app
