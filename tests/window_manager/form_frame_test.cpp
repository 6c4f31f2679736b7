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

// A window that widens itself when it is first resized, as the latest-files window does for its
// title: the widening happens while the window manager is still making the frame, and the
// window keeps the size it asked for (the frame's extents reported meanwhile, below nothing,
// are no frame: taken as one, they made the window twice as large, over the main window).
class WidensOnResize : public Form {
 public:
  void Form_Resize() override {
    if (WindowState() == 0 && Width() < 3150) Move(Left(), Top(), 3150, Height());
  }
};

TEST(FormUnderWindowManager, AWindowWidenedWhileItIsFramedKeepsTheSizeItAskedFor) {
  // The frame comes at its own pace: each round gives the widening another moment to fall in.
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    WidensOnResize form;
    form.Move(1200, 2400, 2250, 6105);
    form.Show();
    ASSERT_TRUE(WaitForFrame(form));
    Settle();
    // The frame's own extents aside (a widening before the frame came may keep the window at
    // the size asked for, with the frame around it).
    const QMargins m = form.windowHandle()->frameMargins();
    EXPECT_EQ(form.Width(), 3150.0f);
    EXPECT_LE(form.width(), 210) << form.width() << " x " << form.height() << " pixels";
    EXPECT_LE(form.height(), 407) << form.width() << " x " << form.height() << " pixels";
    EXPECT_LE(FrameGeometry(form).width(), 210 + m.left() + m.right());
    form.Unload();
  }
}

}  // namespace
}  // namespace platform
