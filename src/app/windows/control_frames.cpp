/*
 * Lets the three control frames be reordered with the right mouse button. A right press on a frame
 * stores its index in dragged_. A release over any frame passes the pressed frame's caption and
 * the target index to Frame1_DragDrop. That reorders FrameOrder through DropFrame and places the
 * frames again only when the order changed.
 */
#include "app/windows/control_frames.h"

#include <QWidget>

#include "app/logic/frame_order.h"

namespace app {

void ControlFrames::Wire() {
  for (int k = 1; k <= 3; ++k) {
    c_.frames(k).MouseDown = [this, k](Integer b, Integer, Single, Single) {
      Frame1_MouseDown(k, b);
    };
    c_.frames(k).MouseUp = [this, k](Integer b, Integer, Single x, Single y) {
      Frame1_MouseUp(k, b, x, y);
    };
  }
}

void ControlFrames::ArrangeControlFrames() {
  std::array<Single, 4> widths{};
  // Slot 0 stays 0 because frames are counted 1 to 3, as FrameOrder is.
  for (int k = 1; k <= 3; ++k) widths[static_cast<size_t>(k)] = c_.frames(k).Width();
  const auto lefts = FrameLefts(settings_.FrameOrder, widths);
  for (int k = 1; k <= 3; ++k) {
    // A frame with no computed left keeps its present place.
    if (const auto& left = lefts[static_cast<size_t>(k)]) c_.frames(k).setLeft(*left);
  }
}

void ControlFrames::Frame1_DragDrop(int Index, const QString& sourceCaption) {
  const FrameOrderArray before = settings_.FrameOrder;
  settings_.FrameOrder = DropFrame(before, FrameFromCaption(sourceCaption), Index);
  if (settings_.FrameOrder != before) ArrangeControlFrames();
}

void ControlFrames::Frame1_MouseDown(int Index, Integer Button) {
  if (Button != 2) return;
  dragged_ = Index;
  if (QWidget* w = c_.frames(Index).widget()) w->setCursor(Qt::DragMoveCursor);
}

void ControlFrames::Frame1_MouseUp(int Index, Integer Button, Single X, Single Y) {
  // Only ends a drag that a right press on this same frame began, and clears it before anything
  // else.
  if (Button != 2 || dragged_ != Index) return;
  dragged_ = 0;
  platform::Frame& source = c_.frames(Index);
  if (QWidget* w = source.widget()) w->unsetCursor();
  // The release point in the control panel, then the frame under it.
  const Single x = source.Left() + X;
  const Single y = source.Top() + Y;
  for (int k = 1; k <= 3; ++k) {
    const platform::Frame& f = c_.frames(k);
    // The test is half-open, so a point on a frame's right or bottom edge misses it; a release
    // outside every frame ends the drag with no change.
    if (x >= f.Left() && x < f.Left() + f.Width() && y >= f.Top() && y < f.Top() + f.Height()) {
      Frame1_DragDrop(k, source.Caption());
      return;
    }
  }
}

}  // namespace app
