// Esc from the X server: a window gets the press and closes, whether the press was sent to it by
// another program (XSendEvent, as input and accessibility tools do) or typed on the keyboard,
// and in whatever order the two come.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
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

// Esc typed on the keyboard (the X server's test extension, through xdotool), into the window
// that has the focus.
bool TypeEscape() {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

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

}  // namespace
}  // namespace platform
