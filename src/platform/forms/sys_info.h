#pragma once
// What the system tells of the screen: the work area (the screen less its panels and docks) and
// the whole screen, in twips of the primary screen. Tests put a screen of their own in place.
#include <QRectF>
#include <optional>

namespace platform {

// The work area; none when the system cannot tell it.
std::optional<QRectF> WorkArea();
// The whole primary screen (0, 0, 1024 x 768 pixels when there is none).
QRectF ScreenArea();

// Puts a work area (or none) and a screen in place for the lifetime of the object.
class ScopedScreen {
 public:
  ScopedScreen(std::optional<QRectF> workArea, QRectF screen);
  ~ScopedScreen();
  ScopedScreen(const ScopedScreen&) = delete;
  ScopedScreen& operator=(const ScopedScreen&) = delete;

 private:
  ScopedScreen* previous_;
  std::optional<QRectF> workArea_;
  QRectF screen_;
  friend std::optional<QRectF> WorkArea();
  friend QRectF ScreenArea();
};

}  // namespace platform
