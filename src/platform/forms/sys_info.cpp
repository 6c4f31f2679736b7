/*
 * Answers screen geometry in twips from the primary screen, unless a ScopedScreen is alive, in
 * which case it answers the newest one's values. Each ScopedScreen links to the one before it and
 * restores that one when destroyed, so nested objects must end in the reverse order of their
 * creation.
 */
#include "platform/forms/sys_info.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/forms/units.h"

namespace platform {

namespace {
ScopedScreen* g_screen = nullptr;

QRectF ToTwips(const QRect& r) {
  return QRectF(PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()),
                PixelsToTwips(r.height()));
}
}  // namespace

std::optional<QRectF> WorkArea() {
  if (g_screen) return g_screen->workArea_;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const QRect area = screen->availableGeometry();
  if (area.isEmpty()) return std::nullopt;
  return ToTwips(area);
}

QRectF ScreenArea() {
  if (g_screen) return g_screen->screen_;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return ToTwips(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
}

ScopedScreen::ScopedScreen(std::optional<QRectF> workArea, QRectF screen)
    : previous_(g_screen), workArea_(workArea), screen_(screen) {
  g_screen = this;
}

ScopedScreen::~ScopedScreen() { g_screen = previous_; }

}  // namespace platform
