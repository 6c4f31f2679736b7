// Which window belongs to which on the desktop: dialogs to the window that opened them (modal,
// kept in their normal state), the satellite windows to the main window, so that a click on the
// main window buries none of them.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

#include "app/windows/form4_options.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/forms/form.h"
#include "sets/windows/set_commands.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace platform {
namespace {

using namespace wmtest;

// What a dialog looked like on the desktop while it was open.
struct DialogSeen {
  bool opened = false;
  quint32 owner = 0;
  bool modal = false;
  bool offersMinimize = true;
  bool offersMaximize = true;
  bool stayedAfterMinimize = false;
  bool ownerStayedAfterMinimize = false;
  bool stayedNormalAfterMaximize = false;
};

// Runs `open` (which returns when its dialog closes) and looks at the dialog it opens: its
// owner, its modality, what it offers, and what a minimize and a maximize from the title bar
// leave of it. Then closes it.
DialogSeen LookAtDialog(const QWidget& opener, const std::function<void()>& open) {
  DialogSeen seen;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = nullptr;
    WaitUntil([&] {
      dialog = QApplication::activeModalWidget();
      return dialog && Framed(*dialog);
    });
    if (!dialog) return;
    QPointer<QWidget> guard(dialog);
    seen.opened = true;
    Settle();
    seen.owner = TransientFor(*dialog);
    seen.modal = NetWmState(*dialog).contains(QStringLiteral("_NET_WM_STATE_MODAL"));
    seen.offersMinimize = OffersMinimize(*dialog);
    seen.offersMaximize = OffersMaximize(*dialog);
    RequestMinimize(*dialog);
    Settle(20);
    if (!guard) return;
    seen.stayedAfterMinimize = !IsHiddenByWindowManager(*dialog);
    seen.ownerStayedAfterMinimize = !IsHiddenByWindowManager(opener);
    RequestMaximize(*dialog);
    Settle(20);
    if (!guard) return;
    seen.stayedNormalAfterMaximize = !(dialog->windowState() & Qt::WindowMaximized);
    dialog->close();
  });
  open();
  return seen;
}

class OwnershipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main.setCaption(QStringLiteral("Main"));
    main.Move(1500, 1500, 9000, 7500);
    Form::setMainWindow(&main);
    main.Show();
    ASSERT_TRUE(WaitForFrame(main));
    Settle();
  }
  void TearDown() override { Form::setMainWindow(nullptr); }
  Form main;
};

TEST_F(OwnershipTest, DialogsBelongToTheirOpenerAreModalAndStayInTheirNormalState) {
  Form satellite;  // a dialog opened from a satellite window belongs to that window
  satellite.Move(12000, 1500, 4500, 4500);
  satellite.Show();
  ASSERT_TRUE(WaitForFrame(satellite));
  struct Case {
    const char* name;
    QWidget* opener;
    std::function<void()> open;
    std::function<void()> before = [] {};
  };
  Form modalForm;
  modalForm.Move(3000, 3000, 4500, 3000);
  const Case cases[] = {
      {"a window shown modal over its opener", &satellite,
       [&] { modalForm.ShowModal(&satellite); }},
      {"a window shown modal, opener not named (the active window)", &satellite,
       [&] { modalForm.ShowModal(nullptr); },
       [&] {
         RequestActivation(satellite);
         WaitUntil([&] { return QApplication::activeWindow() == &satellite; }, 2000);
       }},
      {"the message window", &main,
       [&] { app::ShowMsgWind(app::MsgOkay, QStringLiteral("Saved."), 0, &main); }},
      {"the standard message box", &satellite,
       [&] { MessageBox(QStringLiteral("Sure?"), QStringLiteral("T"), MbYesNo, &satellite); }},
      {"the file dialog", &main, [&] { ShowFileDialog(FileDialogRequest{}, &main); }},
      {"the colour dialog", &main, [&] { ChooseColor(0xFF, &main); }},
  };
  for (const Case& c : cases) {
    c.before();
    const DialogSeen seen = LookAtDialog(*c.opener, c.open);
    ASSERT_TRUE(seen.opened) << c.name;
    EXPECT_EQ(seen.owner, NativeWindow(*c.opener)) << c.name;
    EXPECT_TRUE(seen.modal) << c.name;
    EXPECT_FALSE(seen.offersMinimize) << c.name;
    EXPECT_FALSE(seen.offersMaximize) << c.name;
    EXPECT_TRUE(seen.stayedAfterMinimize) << c.name;
    EXPECT_TRUE(seen.ownerStayedAfterMinimize) << c.name;
    EXPECT_TRUE(seen.stayedNormalAfterMaximize) << c.name;
    Settle();
  }
}

TEST_F(OwnershipTest, WindowsShownWithoutOwnerBelongToTheMainWindowAndStayAboveIt) {
  Form plain;
  plain.Move(12000, 1500, 4500, 4500);
  Form onTop;
  onTop.Move(12000, 7500, 4500, 4500);
  plain.Show();
  onTop.Show();
  onTop.setTopMost(true);
  ASSERT_TRUE(WaitForFrame(plain));
  ASSERT_TRUE(WaitForFrame(onTop));
  Settle();
  EXPECT_EQ(TransientFor(plain), NativeWindow(main));
  EXPECT_EQ(TransientFor(onTop), NativeWindow(main));
  EXPECT_EQ(TransientFor(main), 0u);
  // A satellite keeps the buttons of a window of its own.
  EXPECT_TRUE(OffersMinimize(plain));
  RequestActivation(main);
  Settle(20);
  EXPECT_TRUE(StacksAbove(plain, main));
  EXPECT_TRUE(StacksAbove(onTop, main));
  EXPECT_TRUE(onTop.TopMost());
}

}  // namespace
}  // namespace platform

namespace app {
namespace {

using namespace wmtest;

TEST(ProgramOwnership, SatelliteWindowsBelongToTheMainWindow) {
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  shell::Windows& w = program.windows;
  w.form8->Show();
  w.form9->Show();
  w.form6->ShowLegendMessage(QImage(600, 550, QImage::Format_RGB32),
                             QStringLiteral("Cumulor - Legend Message - Image 1"));
  f.mnuOptionsSett_Click();
  ASSERT_TRUE(f.optionsWindow());
  const std::pair<const char*, platform::Form*> satellites[] = {{"latest files", w.form8.get()},
                                                                {"result list", w.form9.get()},
                                                                {"legend message", w.form6.get()},
                                                                {"options", f.optionsWindow()}};
  for (const auto& [name, form] : satellites) ASSERT_TRUE(WaitForFrame(*form)) << name;
  Settle();
  RequestActivation(f);
  Settle(20);
  for (const auto& [name, form] : satellites) {
    EXPECT_EQ(TransientFor(*form), NativeWindow(f)) << name;
    EXPECT_TRUE(StacksAbove(*form, f)) << name;
  }
  // The image-sets window is a dialog of the main window.
  quint32 setsOwner = 0;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = nullptr;
    WaitUntil([&] { return (dialog = QApplication::activeModalWidget()) && dialog->isVisible(); });
    if (!dialog) return;
    WaitForFrame(*dialog);
    setsOwner = TransientFor(*dialog);
    dialog->close();
  });
  f.sets().mnuOpenSetWind_Click();
  EXPECT_EQ(setsOwner, NativeWindow(f));
}

}  // namespace
}  // namespace app
