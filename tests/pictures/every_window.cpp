// Pictures of every window of the program as a user sees them under a window manager, for a
// person to look at (make screenshots; CUMULOR_SCREEN sets the screen's size).
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/windows/form4_options.h"
#include "app/windows/frm_msg_wind.h"
#include "geo/windows/form7_city_markers.h"
#include "app/windows/show_msg_wind.h"
#include "pictures/picture_folder.h"
#include "sets/windows/set_commands.h"
#include "window_manager/shown_program.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using namespace wmtest;

// Waits for the windows to settle, then saves the whole primary screen under a name led by the
// screen's size, for example "1024x768-main.png".
void Shoot(const QString& folder, const QString& name) {
  Settle(10);
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen->size();
  screen->grabWindow(0).save(
      QStringLiteral("%1/%2x%3-%4.png").arg(folder).arg(size.width()).arg(size.height()).arg(name));
}

// Drives one shown program through its windows in turn, saving a screenshot after each step and
// hiding or unloading each window before the next opens, so every shot shows only that window.
TEST(Pictures, EveryWindow) {
  const QString folder = pictures::Folder();
  ASSERT_FALSE(folder.isEmpty()) << "CUMULOR_PICTURES names no folder";
  ShownProgram program;
  ASSERT_TRUE(program.shown);
  shell::Form1& f = program.main();
  // The clock counts the program as busy while the second browser loads, and the first shot waits
  // for that load, up to 3000.
  program.env.clock.busy = [&f] { return f.WebBrowser2.Busy(); };
  program.env.clock.RunUntil([&] { return !f.WebBrowser2.Busy(); }, 3000);
  Shoot(folder, QStringLiteral("main"));
  // A loop, then the main window fitted to it.
  const QString base = program.env.server.base() + QStringLiteral("/");
  program.env.clock.busy = [&f] {
    return f.WebBrowser1.Busy() || f.WebBrowser2.Busy() || f.WebBrowser3.Busy();
  };
  // Allows three start images, starts a refresh against the test server's radar page for LWX, and
  // waits until ProcStage reaches 3, up to 120000.
  State().settings.MaxStartImages = 3;
  f.StartRefreshProcess(base, base + QStringLiteral("radar.php?rid=lwx&product=N0R"),
                        QStringLiteral("N0R"), QStringLiteral("LWX"));
  program.env.clock.RunUntil([&] { return State().process.ProcStage >= 3; }, 120000);
  f.Check5.setValue(1);
  Shoot(folder, QStringLiteral("main-loop-fitted"));
  // Command51 pressed three times gives the zoomed shot, and Command50 pressed three times gives
  // the shot zoomed back.
  for (int i = 0; i < 3; ++i) {
    f.Command51.MouseDown(1, 0, 0, 0);
    f.Command51.MouseUp(1, 0, 0, 0);
  }
  Shoot(folder, QStringLiteral("main-zoomed"));
  for (int i = 0; i < 3; ++i) {
    f.Command50.MouseDown(1, 0, 0, 0);
    f.Command50.MouseUp(1, 0, 0, 0);
  }
  Shoot(folder, QStringLiteral("main-zoomed-back"));
  f.Command1.Click();  // the map over the loop
  program.env.clock.RunUntil([&] { return !f.WebBrowser2.Busy(); }, 5000);
  Shoot(folder, QStringLiteral("main-map-fitted"));
  f.Command1.Click();
  shell::Windows& w = program.windows;
  w.form8->Show();
  Shoot(folder, QStringLiteral("latest-files"));
  w.form8->Hide();
  // The result list gets one row so that its shot shows an entry.
  w.form9->AddRow(QStringLiteral("12.3 mi  45\u00b0 NE"));
  Shoot(folder, QStringLiteral("result-list"));
  w.form9->Hide();
  // The legend window is given a plain white 600 x 550 picture.
  QImage legend(600, 550, QImage::Format_RGB32);
  legend.fill(Qt::white);
  w.form6->ShowLegendMessage(legend, QStringLiteral("Cumulor - Legend Message - Image 1"));
  Shoot(folder, QStringLiteral("legend-message"));
  w.form6->Hide();
  f.mnuOptionsSett_Click();
  Shoot(folder, QStringLiteral("options"));
  f.optionsWindow()->Unload();
  f.mnuAddCities_Click();
  Shoot(folder, QStringLiteral("city-markers"));
  if (f.cityMarkers()) f.cityMarkers()->Unload();
  // A modal dialog blocks inside open(), so the shot is queued first on a zero timer; it runs from
  // the dialog's event loop, waits for a visible modal widget and a drawn frame, saves the screen,
  // then closes the dialog so open() returns.
  const auto shootModal = [&](const QString& name, const std::function<void()>& open) {
    QTimer::singleShot(0, [&] {
      QWidget* dialog = nullptr;
      WaitUntil(
          [&] { return (dialog = QApplication::activeModalWidget()) && dialog->isVisible(); });
      if (!dialog) return;
      WaitForFrame(*dialog);
      Shoot(folder, name);
      dialog->close();
    });
    open();
  };
  shootModal(QStringLiteral("image-sets"), [&] { f.sets().mnuOpenSetWind_Click(); });
  shootModal(QStringLiteral("file-dialog"), [&] { w.form9->mnuSaveList_Click(); });
  MessageState& m = State().msg;
  m.MsgKind = MsgOkayStop;  // its close box closes it
  m.MsgText = QStringLiteral("\r\n\r\nDelete And Pack Completed.");
  m.MsgId = 7;
  frmMsgWind message(m, State().settings);
  shootModal(QStringLiteral("message"), [&] { message.ShowModal(&f); });
  // MsgKind goes back to 0 so that the shared message state keeps no kind after the message shot.
  m.MsgKind = 0;
}

}  // namespace
}  // namespace app
