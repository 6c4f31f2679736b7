// Esc from the X server: a window gets the press and closes, whether the press was sent to it by
// another program (XSendEvent, as input and accessibility tools do) or typed on the keyboard,
// and in whatever order the two come; the key held down repeats into no window.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/held_escape.h"
#include "window_manager/x11_probe.h"

namespace platform {
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The key code of the Escape key on this server; 0 when it has none.
xcb_keycode_t EscapeCode(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> map(
      xcb_get_keyboard_mapping_reply(c,
                                     xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(first),
                                                              static_cast<uint8_t>(count)),
                                     nullptr),
      &free);
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int per = map->keysyms_per_keycode;
  for (int k = 0; k < count; ++k)
    for (int s = 0; s < per; ++s)
      if (syms[k * per + s] == 0xff1b) return static_cast<xcb_keycode_t>(first + k);
  return 0;
}

// A press and a release of Esc sent to the window (XSendEvent), time "now", as a tool sends it.
void SendEscape(const QWidget& window) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t e = {};
    e.response_type = type;
    e.detail = EscapeCode(c);
    e.time = XCB_CURRENT_TIME;
    e.root = root;
    e.event = wmtest::NativeWindow(window);
    e.child = XCB_NONE;
    e.same_screen = 1;
    xcb_send_event(c, 0, e.event,
                   type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&e));
  }
  xcb_flush(c);
}

bool Xdotool(const QString& command) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), {command, QStringLiteral("Escape")});
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

// Esc typed on the keyboard (the X server's test extension, through xdotool), into the window
// that has the focus.
bool TypeEscape() { return Xdotool(QStringLiteral("key")); }

// Counts the presses of Esc that the server's keyboard makes and that reach this program (none
// sent by a program), before the program's own filters see them.
class KeyboardEscPresses : public QAbstractNativeEventFilter {
 public:
  explicit KeyboardEscPresses(xcb_keycode_t code) : code_(code) {
    qApp->installNativeEventFilter(this);
  }
  ~KeyboardEscPresses() override { qApp->removeNativeEventFilter(this); }
  int count() const { return count_; }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    const auto* e = static_cast<const xcb_key_press_event_t*>(message);
    if (type == "xcb_generic_event_t" && e->response_type == XCB_KEY_PRESS && e->detail == code_)
      ++count_;
    return false;
  }

 private:
  xcb_keycode_t code_;
  int count_ = 0;
};

// Waits in an event loop that sleeps until the window system has something for it, as the
// program's does: the toolkit then reads each key event the moment it comes.
bool WaitInEventLoop(const std::function<bool()>& done, int ms) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(50);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

// Lets the key go up however the test ends.
struct EscapeUp {
  ~EscapeUp() { Xdotool(QStringLiteral("keyup")); }
};

// Counts the releases of Esc that reach a window.
class EscReleases : public QObject {
 public:
  explicit EscReleases(QWindow* window) { window->installEventFilter(this); }
  int count() const { return count_; }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

// Shown, framed and active.
bool ShowAndActivate(Form& form) {
  form.Show();
  if (!wmtest::WaitForFrame(form)) return false;
  form.activateWindow();
  return wmtest::WaitUntil([&] { return QApplication::activeWindow() == &form; });
}

// Each round, a window that Esc leaves open (as the main window) takes an Esc sent to it first;
// then a window that Esc closes opens and gets an Esc, sent to it or typed.
TEST(EscPresses, EachPressClosesTheWindowItWasMeantFor) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (the Makefile's deps step installs it)";
  ASSERT_NE(Connection(), nullptr);
  ASSERT_NE(EscapeCode(Connection()), 0);
  DropHeldEscapeRepeats();
  Form keeper;
  keeper.setCaption(QStringLiteral("Esc leaves this open"));
  keeper.Move(300, 300, 9000, 7500);
  ASSERT_TRUE(ShowAndActivate(keeper));
  EscReleases released(keeper.windowHandle());
  enum class Press { Sent, Typed };
  const Press presses[] = {Press::Sent, Press::Typed, Press::Sent, Press::Sent};
  int round = 0;
  for (const Press press : presses) {
    ++round;
    SCOPED_TRACE(std::to_string(round) + (press == Press::Sent ? ": sent" : ": typed"));
    keeper.activateWindow();
    ASSERT_TRUE(wmtest::WaitUntil([&] { return QApplication::activeWindow() == &keeper; }));
    const int before = released.count();
    SendEscape(keeper);
    ASSERT_TRUE(wmtest::WaitUntil([&] { return released.count() > before; }));
    ASSERT_TRUE(keeper.isVisible());

    Form form;
    form.setCaption(QStringLiteral("Esc ") + QString::number(round));
    form.setEscapeCloses(true);
    form.Move(1500, 1500, 4500, 3000);
    ASSERT_TRUE(ShowAndActivate(form));
    if (press == Press::Sent) {
      SendEscape(form);
    } else {
      ASSERT_TRUE(TypeEscape());
    }
    EXPECT_TRUE(wmtest::WaitUntil([&] { return !form.isVisible(); }))
        << "the press left the window open";
    if (form.isVisible()) form.close();
  }
}

// Esc held down: its press closes the window it goes to, and the server repeats the key into the
// next window that gets the focus. Each repeat must leave that window open, however late the
// toolkit reads its press; once the key is up, the next press closes it.
TEST(EscPresses, AHeldEscRepeatsIntoNoWindow) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (the Makefile's deps step installs it)";
  ASSERT_NE(Connection(), nullptr);
  const xcb_keycode_t code = EscapeCode(Connection());
  ASSERT_NE(code, 0);
  DropHeldEscapeRepeats();
  KeyboardEscPresses presses(code);
  Form first;
  first.setCaption(QStringLiteral("Esc held here"));
  first.setEscapeCloses(true);
  first.Move(1500, 1500, 4500, 3000);
  ASSERT_TRUE(ShowAndActivate(first));
  EscapeUp up;
  ASSERT_TRUE(Xdotool(QStringLiteral("keydown")));
  ASSERT_TRUE(wmtest::WaitUntil([&] { return !first.isVisible(); }))
      << "the press left its window open";

  Form next;
  next.setCaption(QStringLiteral("Opened while Esc is held"));
  next.setEscapeCloses(true);
  next.Move(1800, 1800, 4500, 3000);
  ASSERT_TRUE(ShowAndActivate(next));
  // The server repeats the key 25 times a second, after 660 ms.
  const int before = presses.count();
  const auto repeats = [&] { return presses.count() - before; };
  WaitInEventLoop([&] { return !next.isVisible() || repeats() >= 30; }, 10000);
  EXPECT_TRUE(next.isVisible()) << "repeat " << repeats()
                                << " of the held key closed the next window";
  if (next.isVisible()) {
    ASSERT_GE(repeats(), 30) << "the held key did not repeat into the window";
  }

  ASSERT_TRUE(Xdotool(QStringLiteral("keyup")));
  if (!next.isVisible()) {
    ASSERT_TRUE(ShowAndActivate(next));
  }
  ASSERT_TRUE(TypeEscape());
  EXPECT_TRUE(wmtest::WaitUntil([&] { return !next.isVisible(); }))
      << "the press after the key went up left the window open";
}

// A window of another program, made on a connection of its own, that takes the keyboard's focus.
class OtherProgramsWindow {
 public:
  OtherProgramsWindow() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t values[] = {1, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(c_, window_);
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }
  ~OtherProgramsWindow() { xcb_disconnect(c_); }
  bool takeFocus() {
    const xcb_void_cookie_t set =
        xcb_set_input_focus_checked(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    xcb_generic_error_t* error = xcb_request_check(c_, set);
    free(error);
    return window_ != 0 && error == nullptr;
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
};

// Esc pressed in this program and let go while another program has the focus: the release
// never reaches this program, and its next press of Esc is a press all the same.
TEST(EscPresses, APressAfterAReleaseElsewhereClosesTheWindow) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (the Makefile's deps step installs it)";
  ASSERT_NE(Connection(), nullptr);
  const xcb_keycode_t code = EscapeCode(Connection());
  ASSERT_NE(code, 0);
  DropHeldEscapeRepeats();
  KeyboardEscPresses presses(code);
  Form keeper;
  keeper.setCaption(QStringLiteral("Esc leaves this open"));
  keeper.Move(300, 300, 9000, 7500);
  ASSERT_TRUE(ShowAndActivate(keeper));
  EscapeUp up;
  ASSERT_TRUE(Xdotool(QStringLiteral("keydown")));
  ASSERT_TRUE(wmtest::WaitUntil([&] { return presses.count() > 0; }));

  OtherProgramsWindow other;
  ASSERT_TRUE(other.takeFocus());
  ASSERT_TRUE(wmtest::WaitUntil([] { return QApplication::activeWindow() == nullptr; }));
  ASSERT_TRUE(Xdotool(QStringLiteral("keyup")));

  Form form;
  form.setCaption(QStringLiteral("Esc closes this"));
  form.setEscapeCloses(true);
  form.Move(1500, 1500, 4500, 3000);
  ASSERT_TRUE(ShowAndActivate(form));
  ASSERT_TRUE(TypeEscape());
  EXPECT_TRUE(wmtest::WaitUntil([&] { return !form.isVisible(); }))
      << "the press left the window open";
}

}  // namespace
}  // namespace platform
