// The main window under openbox as a user first sees it: the stored rectangle is its outer
// rectangle, and the first loop of a site at zoom 1 fits the window without scroll bars.
#include <QWindow>
#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "display/windows/form2.h"
#include "end-to-end/program_environment.h"
#include "platform/forms/units.h"
#include "retrieval/windows/refresh_process.h"
#include "shell/form1.h"
#include "shell/windows.h"
#include "window_manager/x11_probe.h"

namespace app {
namespace {

using wmtest::FrameGeometry;
using wmtest::Settle;
using wmtest::WaitForFrame;

TEST(FirstFitUnderWindowManager, StoredRectangleIsOuterAndFirstLoopShowsNoScrollBar) {
  ProgramEnvironment env;
  ASSERT_TRUE(env.server.ok()) << env.server.startError().toStdString();
  AppState& st = State();
  Settings& s = st.settings;
  s.WindowRectSet = 1;
  s.MainLeft = 1500;
  s.MainTop = 900;
  s.MainWidth = 12405;
  s.MainHeight = 11520;
  s.Zoom = 1.0f;
  s.FitToImage = 1;
  s.MaxStartImages = 2;

  shell::Windows windows;
  windows.form2 = std::make_unique<display::Form2>();
  windows.form2->Load();
  windows.form1 = std::make_unique<shell::Form1>(windows);
  shell::Form1& f = *windows.form1;
  f.Show();
  ASSERT_TRUE(WaitForFrame(f));
  Settle();
  // Stored MainWidth/MainHeight are the outer size, frame included.
  EXPECT_EQ(FrameGeometry(f), platform::TwipsRectToPixels(1500, 900, 12405, 11520));

  env.clock.busy = [&f] {
    return f.WebBrowser1.Busy() || f.WebBrowser2.Busy() || f.WebBrowser3.Busy();
  };
  ProcessState& p = st.process;
  const QString base = env.server.base() + QStringLiteral("/");
  f.StartRefreshProcess(base, base + QStringLiteral("radar.php?rid=atx&product=N0R"),
                        QStringLiteral("N0R"), QStringLiteral("ATX"));
  ASSERT_TRUE(
      env.clock.RunUntil([&] { return p.ProcStage >= 1 && !f.refreshProcess()->Busy(); }, 120000));
  Settle();

  // The viewport holds the 600 x 550 frame exactly.
  EXPECT_EQ(f.Picture4.Width(), 9000.0f);
  EXPECT_EQ(f.Picture4.Height(), 8250.0f);
  EXPECT_FALSE(f.VScroll1.Visible());
  EXPECT_FALSE(f.HScroll1.Visible());
  f.Unload();
}

}  // namespace
}  // namespace app
