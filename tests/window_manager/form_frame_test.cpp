// Window geometry under openbox: the frame is known only after the window manager has
// reparented the window, some time after the first show.
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/units.h"
#include "window_manager/x11_probe.h"

namespace platform {
namespace {

using wmtest::FrameGeometry;
using wmtest::Settle;
using wmtest::WaitForFrame;

TEST(FormUnderWindowManager, OuterSizeSetBeforeShowStaysTheOuterSize) {
  struct Case {
    const char* name;
    bool moveAfterShow;
  };
  for (const Case c : {Case{"set before show", false}, Case{"set again after show", true}}) {
    Form form;
    form.Move(1500, 1200, 9000, 7500);
    form.Show();
    ASSERT_TRUE(WaitForFrame(form)) << c.name;
    if (c.moveAfterShow) form.Move(1500, 1200, 9000, 7500);
    Settle();
    const QMargins m = form.windowHandle()->frameMargins();
    EXPECT_EQ(form.Width(), 9000.0f) << c.name;
    EXPECT_EQ(form.Height(), 7500.0f) << c.name;
    EXPECT_EQ(form.Width() - form.ScaleWidth(), PixelsToTwips(m.left() + m.right())) << c.name;
    EXPECT_EQ(form.Height() - form.ScaleHeight(), PixelsToTwips(m.top() + m.bottom())) << c.name;
    EXPECT_EQ(FrameGeometry(form).size(), QSize(600, 500)) << c.name;
    EXPECT_EQ(FrameGeometry(form).topLeft(), QPoint(100, 80)) << c.name;
    EXPECT_EQ(form.Left(), 1500.0f) << c.name;
    EXPECT_EQ(form.Top(), 1200.0f) << c.name;
  }
}

TEST(FormUnderWindowManager, ClientSizeKeepsTheClientAndGrowsTheOuterSize) {
  Form form;
  form.Move(1500, 1200, 3000, 3000);
  form.setClientSize(9000, 7500);
  form.Show();
  ASSERT_TRUE(WaitForFrame(form));
  Settle();
  const QMargins m = form.windowHandle()->frameMargins();
  EXPECT_EQ(form.ScaleWidth(), 9000.0f);
  EXPECT_EQ(form.ScaleHeight(), 7500.0f);
  EXPECT_EQ(form.size(), QSize(600, 500));
  EXPECT_EQ(form.Width(), 9000.0f + PixelsToTwips(m.left() + m.right()));
  EXPECT_EQ(form.Height(), 7500.0f + PixelsToTwips(m.top() + m.bottom()));
}

}  // namespace
}  // namespace platform
