/*
 * Reads what the window manager and X server hold about a window over Qt's own xcb connection, and
 * sends the client messages a user's desktop would send. Each query interns atoms by name, makes a
 * request, and frees its reply through a unique_ptr with free; a missing reply gives an empty
 * list, empty rectangle or zero instead of an error. Requests go to the root window with the
 * substructure masks, so the window manager receives them. Framed and FrameGeometry pair the
 * published _NET_FRAME_EXTENTS with the server's geometry, and the wait helpers keep Qt's events
 * running so Qt can take in what the window manager did.
 */
#include "window_manager/x11_probe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QWindow>
#include <QtTest/QTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace wmtest {

namespace {

// Null when Qt is not running on its X11 platform plugin.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Takes the root of the first screen listed in the connection setup.
xcb_window_t Root() {
  xcb_connection_t* c = Connection();
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// only_if_exists is 0, so the server creates an atom it does not know yet; XCB_ATOM_NONE comes
// back only when no reply arrives.
xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

QString AtomName(xcb_atom_t atom) {
  xcb_connection_t* c = Connection();
  std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> reply(
      xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &free);
  if (!reply) return {};
  return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                             xcb_get_atom_name_name_length(reply.get()));
}

// Asks for up to 1024 four-byte units from offset 0; an absent property, or one not in 32-bit
// format, yields an empty list.
QList<quint32> Cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  xcb_connection_t* c = Connection();
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
      &free);
  QList<quint32> values;
  if (!reply || reply->format != 32) return values;
  const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  // The value length is taken as bytes and divided by 4; for example, 16 bytes of
  // _NET_FRAME_EXTENTS give 4 values.
  const int n = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < n; ++i) values << data[i];
  return values;
}

QStringList AtomList(const QWidget& window, const char* property) {
  QStringList names;
  for (quint32 a : Cardinals(NativeWindow(window), Atom(property), XCB_ATOM_ATOM))
    names << AtomName(a);
  return names;
}

}  // namespace

quint32 NativeWindow(const QWidget& window) {
  return static_cast<quint32>(window.window()->winId());
}

quint32 TransientFor(const QWidget& window) {
  const QList<quint32> v =
      Cardinals(NativeWindow(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
  return v.isEmpty() ? 0 : v.front();
}

QStringList AllowedActions(const QWidget& window) {
  return AtomList(window, "_NET_WM_ALLOWED_ACTIONS");
}

QStringList NetWmState(const QWidget& window) { return AtomList(window, "_NET_WM_STATE"); }

QList<quint32> StackingOrder() {
  return Cardinals(Root(), Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

// The stacking list runs bottom to top, so a higher index is above; false when either window is
// missing from it.
bool StacksAbove(const QWidget& upper, const QWidget& lower) {
  const QList<quint32> order = StackingOrder();
  const auto u = order.indexOf(NativeWindow(upper));
  const auto l = order.indexOf(NativeWindow(lower));
  return u >= 0 && l >= 0 && u > l;
}

namespace {
// data32 has five slots, so at most five values fit.
void SendToRoot(const QWidget& window, const char* type, std::initializer_list<quint32> data) {
  xcb_connection_t* c = Connection();
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = NativeWindow(window);
  event.type = Atom(type);
  int i = 0;
  // Slots not filled stay zero from the value-initialised event.
  for (quint32 d : data) event.data.data32[i++] = d;
  xcb_send_event(c, 0, Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr quint32 kMwmHintsFunctions = 1;
constexpr quint32 kMwmFuncAll = 1;
constexpr quint32 kMwmFuncMinimize = 8;
constexpr quint32 kMwmFuncMaximize = 16;

bool OffersFunction(const QWidget& window, quint32 function) {
  const QList<quint32> hints =
      Cardinals(NativeWindow(window), Atom("_MOTIF_WM_HINTS"), Atom("_MOTIF_WM_HINTS"));
  // Flags come first and functions second; with no property, or without the functions flag, every
  // function counts as offered.
  if (hints.size() < 2 || !(hints[0] & kMwmHintsFunctions)) return true;
  // The all-functions bit offers every function whatever other bits are set.
  return (hints[1] & kMwmFuncAll) || (hints[1] & function);
}
}  // namespace

bool OffersMinimize(const QWidget& window) { return OffersFunction(window, kMwmFuncMinimize); }
bool OffersMaximize(const QWidget& window) { return OffersFunction(window, kMwmFuncMaximize); }

void RequestMinimize(const QWidget& window) {
  SendToRoot(window, "WM_CHANGE_STATE", {3 /* IconicState */});
}

void RequestMaximize(const QWidget& window) {
  SendToRoot(window, "_NET_WM_STATE",
             {1 /* add */, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
              Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2 /* the user's request */});
}

// Bits 10 and 11 (width and height) stay clear, so only the place changes.
void RequestMove(const QWidget& window, int x, int y) {
  // North-west gravity (x and y are the frame's corner), x and y given, from the user.
  SendToRoot(
      window, "_NET_MOVERESIZE_WINDOW",
      {1u | (1u << 8) | (1u << 9) | (2u << 12), static_cast<quint32>(x), static_cast<quint32>(y)});
}

// True when any one of the three holds: the hidden state is published, Qt sees the window
// minimized, or it is not visible.
bool IsHiddenByWindowManager(const QWidget& window) {
  return NetWmState(window).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")) ||
         window.isMinimized() || !window.isVisible();
}

void RequestActivation(const QWidget& window) {
  // From a pager or taskbar: the user's own request.
  SendToRoot(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME});
}

// The result is whether `done` held before `ms` ran out.
bool WaitUntil(const std::function<bool()>& done, int ms) {
  return QTest::qWaitFor(
      [&] {
        QApplication::processEvents();
        return done();
      },
      ms);
}

// Each round waits 30 ms and then drains events, so the default 10 rounds take at least 300 ms.
void Settle(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    QTest::qWait(30);
    QApplication::processEvents();
  }
}

namespace {
// Viewable means the window and all of its ancestors are mapped.
bool Viewable(xcb_window_t window) {
  xcb_connection_t* c = Connection();
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &free);
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's rectangle in root coordinates, as the X server has it now.
QRect ServerGeometry(xcb_window_t window) {
  xcb_connection_t* c = Connection();
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &free);
  // Translates the window's origin to root coordinates, because get_geometry gives a place
  // relative to the parent, which is the frame once the window manager has reparented the window.
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> place(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, Root(), 0, 0),
                                      nullptr),
      &free);
  // Empty when either reply is missing.
  if (!size || !place) return {};
  return QRect(place->dst_x, place->dst_y, size->width, size->height);
}
}  // namespace

bool Framed(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle || !window.isVisible()) return false;
  const xcb_window_t id = NativeWindow(window);
  if (!Viewable(id)) return false;
  // left, right, top, bottom
  const QList<quint32> extents = Cardinals(id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  const QMargins margins = handle->frameMargins();
  // Extents are ordered left, right, top, bottom, and QMargins takes left, top, right, bottom,
  // hence the reordering; a zero top extent counts as not yet framed.
  if (extents.size() != 4 || extents[2] == 0 ||
      margins != QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                          static_cast<int>(extents[1]), static_cast<int>(extents[3])))
    return false;
  const QRect server = ServerGeometry(id);
  // Width and height above 1 rule out the 1x1 window that exists before framing.
  return server.width() > 1 && server.height() > 1 && window.geometry() == server;
}

QRect FrameGeometry(const QWidget& window) {
  const xcb_window_t id = NativeWindow(window);
  const QList<quint32> extents = Cardinals(id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  const QRect client = ServerGeometry(id);
  // Without published extents, the client rectangle alone is returned.
  if (extents.size() != 4) return client;
  // For example, a client at 404,148 sized 442x336 with extents 4,4,28,4 gives a frame at 400,120
  // sized 450x368.
  return client.marginsAdded(QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                                      static_cast<int>(extents[1]), static_cast<int>(extents[3])));
}

// Uses WaitUntil's default limit of 5000 ms.
bool WaitForFrame(const QWidget& window) {
  return WaitUntil([&] { return Framed(window); });
}

}  // namespace wmtest
