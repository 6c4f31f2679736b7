/*
 * Opens an xcb connection to the screen named in $DISPLAY and drives other programs' windows
 * through it. Windows are found in the window manager's _NET_CLIENT_LIST on the root window, and
 * each one's place, title and pid are read with further requests. The windows are then driven with
 * synthetic button, key and client-message events. Each reply is wrapped by Own so that every
 * return path frees it. A failed connect leaves connection_ null, and the public methods then
 * return empty results or do nothing, while waitForWindow simply waits out its timeout.
 */
#include "support/x_desktop.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace testsupport {
namespace {

// xcb hands each reply over as malloc'd memory that the caller must free, so the deleter is
// std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

}  // namespace

XDesktop::XDesktop() {
  int screenNumber = 0;
  // With a null name xcb uses $DISPLAY and stores the screen it names, for example 1 for ":0.1".
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  // On failure xcb may give back a connection in an error state rather than null, and that still
  // has to be disconnected.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  // Steps to the chosen screen; if the server lists fewer screens, rem reaches 0 and the object
  // stays unconnected.
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    xcb_disconnect(c);
    return;
  }
  // Set only after every step has succeeded, so ok() means a usable root window.
  connection_ = c;
  root_ = it.data->root;
}

XDesktop::~XDesktop() {
  if (connection_) xcb_disconnect(connection_);
}

// Interns the name, creating the atom if the server lacks it; 0 when no reply comes. Each call is
// a full round trip.
quint32 XDesktop::atom(const char* name) const {
  auto reply = Own(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : 0;
}

void XDesktop::flush() const { xcb_flush(connection_); }

std::vector<quint32> XDesktop::clientIds() const {
  std::vector<quint32> ids;
  if (!connection_) return ids;
  // Asks for up to 4096 32-bit units, so only the first 4096 clients are read.
  auto list = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 4096),
      nullptr));
  if (!list) return ids;
  const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
  // The value length is in bytes, four per window: 12 bytes give 3 ids. A missing property gives
  // none.
  ids.assign(first, first + xcb_get_property_value_length(list.get()) / 4);
  return ids;
}

std::vector<TopWindow> XDesktop::windows() const {
  std::vector<TopWindow> out;
  for (const quint32 id : clientIds()) {
    TopWindow w;
    w.id = id;
    // Windows that vanish between the list and refresh are dropped.
    if (auto now = refresh(w)) out.push_back(*now);
  }
  return out;
}

// Fetches the list anew on every call.
bool XDesktop::managed(const TopWindow& window) const {
  const std::vector<quint32> ids = clientIds();
  return std::find(ids.begin(), ids.end(), window.id) != ids.end();
}

std::optional<TopWindow> XDesktop::refresh(const TopWindow& window) const {
  if (!connection_) return std::nullopt;
  TopWindow w;
  w.id = window.id;
  // Geometry gives the size, but its position is relative to the parent, which may be a window
  // manager frame.
  auto geometry =
      Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w.id), nullptr));
  if (!geometry) return std::nullopt;
  auto place = Own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, w.id, root_, 0, 0), nullptr));
  if (!place) return std::nullopt;
  // Translating the client's (0,0) to the root gives its screen position: client at (4,24) in a
  // frame at (100,50) becomes (104,74).
  w.client = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
  const quint32 utf8 = atom("UTF8_STRING");
  auto name = Own(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, w.id, atom("_NET_WM_NAME"), utf8, 0, 1024),
      nullptr));
  // Falls back to the older WM_NAME when _NET_WM_NAME is absent or empty.
  if (!name || xcb_get_property_value_length(name.get()) == 0) {
    name = Own(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, w.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
        nullptr));
  }
  if (name) {
    w.title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                xcb_get_property_value_length(name.get()));
  }
  auto pid = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, w.id, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  // The pid is taken only from exactly one 32-bit value; otherwise it stays 0.
  if (pid && xcb_get_property_value_length(pid.get()) == 4)
    w.pid = *static_cast<const quint32*>(xcb_get_property_value(pid.get()));
  return w;
}

// Polls every 50 ms; the do-while looks at least once, even with a timeout of 0.
std::optional<TopWindow> XDesktop::waitForWindow(const std::function<bool(const TopWindow&)>& match,
                                                 int timeoutMs) const {
  QElapsedTimer waited;
  waited.start();
  do {
    for (const TopWindow& w : windows()) {
      if (match(w)) return w;
    }
    QThread::msleep(50);
  } while (waited.elapsed() < timeoutMs);
  return std::nullopt;
}

// Copies raw pixels of the root window, with all planes.
QImage XDesktop::grab(const QRect& area) const {
  if (!connection_ || area.isEmpty()) return {};
  auto image = Own(xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(area.x()),
                    static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                    static_cast<uint16_t>(area.height()), ~0u),
      nullptr));
  // A 24-bit screen comes as 32 bits a pixel, blue first: QImage's RGB32 on a little-endian
  // machine.
  if (!image || image->depth != 24 ||
      xcb_get_image_data_length(image.get()) != area.width() * area.height() * 4)
    return {};
  QImage picture(area.size(), QImage::Format_RGB32);
  const uint8_t* data = xcb_get_image_data(image.get());
  // The length check above guarantees rows exactly width*4 bytes apart: a 100x50 area needs 20000
  // bytes.
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(picture.scanLine(y), data + y * area.width() * 4, size_t(area.width()) * 4);
  return picture;
}

// Sends a press and then a release straight to the window, not through the pointer. Only a client
// selecting that event mask on the window receives it.
void XDesktop::click(const TopWindow& window, QPoint at, int button) const {
  if (!connection_) return;
  // With the client at (104,74) and at (10,5), the root position is (114,79) and the event
  // position stays (10,5).
  const QPoint onScreen = window.client.topLeft() + at;
  for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
    xcb_button_press_event_t e = {};
    e.response_type = type;
    e.detail = static_cast<xcb_button_t>(button);
    e.time = XCB_CURRENT_TIME;
    e.root = root_;
    e.event = window.id;
    e.child = XCB_NONE;
    e.root_x = static_cast<int16_t>(onScreen.x());
    e.root_y = static_cast<int16_t>(onScreen.y());
    e.event_x = static_cast<int16_t>(at.x());
    e.event_y = static_cast<int16_t>(at.y());
    // The release carries the button that is down, as the server's own events do.
    e.state = type == XCB_BUTTON_RELEASE ? uint16_t(XCB_BUTTON_MASK_1 << (button - 1)) : 0;
    e.same_screen = 1;
    xcb_send_event(
        connection_, 0, window.id,
        type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
        reinterpret_cast<const char*>(&e));
    flush();
    // Spaces press and release 30 ms apart, and also after the release, so successive calls are
    // spaced too.
    QThread::msleep(30);
  }
}

void XDesktop::key(const TopWindow& window, quint32 keysym) const {
  if (!connection_) return;
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  // Keycodes run from min to max, for example 8..255, giving 248 rows of keysyms.
  const uint8_t first = setup->min_keycode, last = setup->max_keycode;
  auto map = Own(xcb_get_keyboard_mapping_reply(
      connection_,
      xcb_get_keyboard_mapping(connection_, first, static_cast<uint8_t>(last - first + 1)),
      nullptr));
  if (!map) return;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int perCode = map->keysyms_per_keycode;
  uint8_t code = 0;
  // The `!code` stops the outer loop at the first matching keycode, since break leaves only the
  // inner one. Zero is free to mean "not found" because X keycodes start at 8 or above.
  for (int k = 0; k <= last - first && !code; ++k) {
    for (int s = 0; s < perCode; ++s) {
      // Row k holds perCode keysyms: with perCode 7, k 2 and s 1, entry 15 belongs to keycode
      // first+2.
      if (syms[k * perCode + s] == keysym) {
        code = static_cast<uint8_t>(first + k);
        break;
      }
    }
  }
  // A keysym missing from the map sends nothing.
  if (!code) return;
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t e = {};
    e.response_type = type;
    e.detail = code;
    e.time = XCB_CURRENT_TIME;
    e.root = root_;
    e.event = window.id;
    e.child = XCB_NONE;
    e.same_screen = 1;
    xcb_send_event(connection_, 0, window.id,
                   type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&e));
    flush();
    QThread::msleep(30);
  }
}

// Sends _NET_CLOSE_WINDOW to the root with the substructure masks, where the window manager
// listens, rather than to the window itself.
void XDesktop::askToClose(const TopWindow& window) const {
  if (!connection_) return;
  xcb_client_message_event_t e = {};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window.id;
  e.type = atom("_NET_CLOSE_WINDOW");
  e.data.data32[0] = XCB_CURRENT_TIME;
  e.data.data32[1] = 2;  // from a pager or a tool acting for the user
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&e));
  // xcb buffers requests without replies; without a flush the message could stay queued.
  flush();
}

}  // namespace testsupport
