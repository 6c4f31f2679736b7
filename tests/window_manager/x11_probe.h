#pragma once
// What the window manager and the X server say about a window: its owner (WM_TRANSIENT_FOR),
// the actions the window manager offers for it, its state, and the stacking order. Read
// straight from the server, so that a test sees what a user's desktop sees.
#include <QList>
#include <QRect>
#include <functional>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace wmtest {

// The window that `window` names as its owner; 0 when it names none.
quint32 TransientFor(const QWidget& window);
// The native window of a top-level widget.
quint32 NativeWindow(const QWidget& window);
// _NET_WM_ALLOWED_ACTIONS as the window manager published them ("_NET_WM_ACTION_MINIMIZE"...).
QStringList AllowedActions(const QWidget& window);
// _NET_WM_STATE ("_NET_WM_STATE_MODAL"...).
QStringList NetWmState(const QWidget& window);
// The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
QList<quint32> StackingOrder();
// True when `upper` stands above `lower` in the stacking order.
bool StacksAbove(const QWidget& upper, const QWidget& lower);
// The functions the window offers the window manager in its _MOTIF_WM_HINTS (all of them
// when it names none).
bool OffersMinimize(const QWidget& window);
bool OffersMaximize(const QWidget& window);
// Asks the window manager to minimize the window, as its title bar's button does.
void RequestMinimize(const QWidget& window);
// Asks the window manager to maximize the window, as its title bar's button does.
void RequestMaximize(const QWidget& window);
// Asks the window manager to move the window's frame to x, y (pixels), as a drag does.
void RequestMove(const QWidget& window, int x, int y);
// True while the window manager keeps the window minimized or hidden.
bool IsHiddenByWindowManager(const QWidget& window);
// Asks the window manager to activate the window, as a click on a taskbar entry does.
void RequestActivation(const QWidget& window);
// Waits (events running) until `done` holds or `ms` pass.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000);
// Lets the events that follow a window-manager change settle.
void Settle(int rounds = 10);
// True once the window manager has framed and mapped the window and Qt has taken in what it
// gave: the window is viewable, its frame extents are published and are Qt's frame margins,
// and Qt's rectangle of the window is the one the X server has (so a size or place measured
// now is the window manager's, not the one Qt had before the window was framed).
bool Framed(const QWidget& window);
// The window's outer rectangle, frame included, as the window manager made it: the window's
// rectangle on the X server with the frame extents the window manager published around it.
// (QWidget::frameGeometry() adds a frame strut that Qt may have taken while the window
// manager's frame was still 1x1, and keeps until the window next moves or resizes.)
QRect FrameGeometry(const QWidget& window);
// Waits (events running) until Framed(window) holds.
bool WaitForFrame(const QWidget& window);

}  // namespace wmtest
