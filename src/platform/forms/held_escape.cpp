#include "platform/forms/held_escape.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <xcb/xcb.h>
// The keyboard extension's header names a member "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <bitset>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// Seen where the window system hands the key to a window, once for each key event. The toolkit
// marks the presses the key's auto-repeat makes when it can tell them (a held key repeats as a
// release and a press at one time, read together); those are dropped. Nothing is inferred from
// the times of earlier events: a press sent by another program may carry any time, and the next
// press of a person is a press all the same.
class HeldEscapeFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !receiver->isWindowType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->isAutoRepeat();
  }
};

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

using KeyCodes = std::bitset<256>;

constexpr xcb_keysym_t kEscapeSym = 0xff1b;
constexpr uint8_t kSentByAClient = 0x80;

// The key codes that type Escape on the server's keyboard.
KeyCodes EscapeCodes(xcb_connection_t* c) {
  KeyCodes codes;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> map(
      xcb_get_keyboard_mapping_reply(c,
                                     xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(first),
                                                              static_cast<uint8_t>(count)),
                                     nullptr),
      &std::free);
  if (!map) return codes;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int per = map->keysyms_per_keycode;
  const int length = xcb_get_keyboard_mapping_keysyms_length(map.get());
  for (int k = 0; k < count && (k + 1) * per <= length; ++k)
    for (int s = 0; s < per; ++s)
      if (syms[k * per + s] == kEscapeSym) codes.set(static_cast<size_t>(first + k));
  return codes;
}

// The keys the server holds down now, whichever window they went to.
KeyCodes KeysDown(xcb_connection_t* c) {
  KeyCodes down;
  Reply<xcb_query_keymap_reply_t> keys(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr),
                                       &std::free);
  if (!keys) return down;
  for (size_t code = 0; code < down.size(); ++code)
    if (keys->keys[code / 8] & (1u << (code % 8))) down.set(code);
  return down;
}

// Asks the server to send a held key's repeats as presses alone, with no release before each
// (its detectable auto-repeat, for this program's connection). The first event number of the
// keyboard extension when it is on, else 0.
uint8_t TurnOnDetectableAutoRepeat(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
  if (!xkb || !xkb->present) return 0;
  Reply<xcb_xkb_use_extension_reply_t> use(
      xcb_xkb_use_extension_reply(
          c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr),
      &std::free);
  if (!use || !use->supported) return 0;
  constexpr uint32_t kFlag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  Reply<xcb_xkb_per_client_flags_reply_t> flags(
      xcb_xkb_per_client_flags_reply(
          c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, kFlag, kFlag, 0, 0, 0), nullptr),
      &std::free);
  return flags && (flags->value & kFlag) ? xkb->first_event : 0;
}

// With the detectable auto-repeat on, a held key is one press, its repeats, and one release: a
// press of Esc while the program holds Esc down (a press seen, no release since) is a repeat,
// dropped before the toolkit sees it. Only what the server's keyboard did counts: a key event
// sent by another program (XSendEvent) neither presses nor releases the key, and acts as it is.
// A release that went to another program's window is caught up with when a window of this
// program gets the focus, from the keys the server holds down then.
class HeldEscapeRepeats : public QAbstractNativeEventFilter {
 public:
  HeldEscapeRepeats(xcb_connection_t* c, uint8_t xkbFirstEvent)
      : c_(c), xkbEvent_(xkbFirstEvent), escape_(EscapeCodes(c)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (event->response_type & kSentByAClient) return false;
    switch (event->response_type) {
      case XCB_KEY_PRESS: {
        const auto code = static_cast<const xcb_key_press_event_t*>(message)->detail;
        if (!escape_.test(code)) return false;
        if (down_.test(code)) return true;
        down_.set(code);
        return false;
      }
      case XCB_KEY_RELEASE:
        down_.reset(static_cast<const xcb_key_release_event_t*>(message)->detail);
        return false;
      case XCB_FOCUS_IN:
        if (down_.any()) down_ &= KeysDown(c_);
        return false;
      case XCB_MAPPING_NOTIFY:
        if (static_cast<const xcb_mapping_notify_event_t*>(message)->request ==
            XCB_MAPPING_KEYBOARD)
          escape_ = EscapeCodes(c_);
        return false;
      default:
        if (event->response_type == xkbEvent_) {
          const auto kind = static_cast<const xcb_xkb_map_notify_event_t*>(message)->xkbType;
          if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY)
            escape_ = EscapeCodes(c_);
        }
        return false;
    }
  }

 private:
  xcb_connection_t* c_;
  uint8_t xkbEvent_;
  KeyCodes escape_;
  KeyCodes down_;
};

void WatchTheServersKeyboard(QCoreApplication* app) {
  auto* gui = qobject_cast<QGuiApplication*>(app);
  auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const uint8_t xkbEvent = TurnOnDetectableAutoRepeat(c);
  if (!xkbEvent) return;
  // Owned by the application object, whose end removes it from the list it is in.
  auto* repeats = new HeldEscapeRepeats(c, xkbEvent);
  app->installNativeEventFilter(repeats);
  QObject::connect(app, &QObject::destroyed, [repeats] { delete repeats; });
}

}  // namespace

void DropHeldEscapeRepeats() {
  // One filter for each application object: a test may make several, one after another.
  static QPointer<HeldEscapeFilter> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installed) return;
  installed = new HeldEscapeFilter(app);
  app->installEventFilter(installed);
  WatchTheServersKeyboard(app);
}

}  // namespace platform
