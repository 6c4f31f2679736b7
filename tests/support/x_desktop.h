#pragma once
// A connection of the test's own to the X server in $DISPLAY, for driving another program's
// windows from outside as a person does: finding its windows through the window manager,
// looking at the screen, clicking, typing and asking a window to close as its close box does.
// Clicks and keys are sent to the window as events of the X server (the window manager and the
// pointer do not move).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace testsupport {

struct TopWindow {
  quint32 id = 0;  // the program's own window (the window manager's client)
  QString title;
  qint64 pid = 0;  // _NET_WM_PID, 0 when not set
  QRect client;    // the client area in screen pixels
};

class XDesktop {
 public:
  XDesktop();  // connects to $DISPLAY
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  bool ok() const { return connection_ != nullptr; }

  // The top-level windows the window manager manages now, in its order.
  std::vector<TopWindow> windows() const;
  // The first window that matches, waited for up to timeoutMs.
  std::optional<TopWindow> waitForWindow(const std::function<bool(const TopWindow&)>& match,
                                         int timeoutMs) const;
  // The window again, with its place and title as they are now; nothing once it is gone.
  std::optional<TopWindow> refresh(const TopWindow& window) const;
  // True while the window manager manages the window (it is shown).
  bool managed(const TopWindow& window) const;

  // What the screen shows in `area` (screen pixels).
  QImage grab(const QRect& area) const;

  // A click of `button` (1 left, 3 right) at `at` in the window's client area.
  void click(const TopWindow& window, QPoint at, int button = 1) const;
  // A press and release of the key with this keysym (0xff1b Escape, 0xff0d Return).
  void key(const TopWindow& window, quint32 keysym) const;
  // Asks the window manager to close the window, as its close box does.
  void askToClose(const TopWindow& window) const;

 private:
  quint32 atom(const char* name) const;
  std::vector<quint32> clientIds() const;
  void flush() const;

  xcb_connection_t* connection_ = nullptr;
  quint32 root_ = 0;
};

}  // namespace testsupport
