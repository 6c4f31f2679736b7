#include "platform/forms/uncovered_clip.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/shape.h"
#include "platform/forms/scroll_bar.h"
#include "support/paint_log.h"

namespace platform {

namespace {

QImage Solid(QRgb rgb) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(rgb);
  return image;
}

// Two loop frames stacked in a viewport (the form), a scroll bar lying over their bottom edge
// as the viewport's bars do.
struct ViewportFixture : ::testing::Test {
  ViewportFixture() : first(form), second(form), bar(form) {
    form.setClientSize(3000, 3000);
    for (Image* image : {&first, &second}) image->Move(0, 0, 3000, 3000);
    first.setPicture(Solid(qRgb(200, 0, 0)));
    second.setPicture(Solid(qRgb(0, 0, 200)));
    second.setVisible(false);
    bar.Move(0, 2700, 2700, 240);
    bar.setMax(50);
    form.Show();
    exposed = QTest::qWaitForWindowExposed(&form);
    testsupport::PaintLog::settle();
  }
  // What the window shows at (x, y) pixels (its backing store).
  QColor OnScreen(int x, int y) const {
    return QGuiApplication::primaryScreen()
        ->grabWindow(form.winId(), x, y, 1, 1)
        .toImage()
        .pixel(0, 0);
  }
  Form form;
  Image first;
  Image second;
  HScrollBar bar;
  bool exposed = false;
};

}  // namespace

TEST_F(ViewportFixture, AnotherFrameShownDoesNotRepaintTheBarOverIt) {
  ASSERT_TRUE(exposed);
  testsupport::PaintLog log;
  log.reset();
  first.setVisible(false);  // the loop's tick: one frame hidden, the next shown
  second.setVisible(true);
  log.settle();
  EXPECT_TRUE(log.painted(bar.widget()).isEmpty());
  EXPECT_FALSE(log.painted(second.widget()).isEmpty());
  // The viewport itself is not painted under the opaque frame.
  EXPECT_FALSE(log.painted(&form).intersects(QRect(0, 0, 200, 150)));
  EXPECT_EQ(OnScreen(100, 100), QColor(0, 0, 200));

  log.reset();
  second.setPicture(Solid(qRgb(0, 150, 0)));  // a frame composed anew
  log.settle();
  EXPECT_TRUE(log.painted(bar.widget()).isEmpty());
  EXPECT_EQ(OnScreen(100, 100), QColor(0, 150, 0));
}

TEST_F(ViewportFixture, TheFrameShowsWhereTheBarWasOnceTheBarHidesOrMoves) {
  ASSERT_TRUE(exposed);
  bar.setVisible(false);
  testsupport::PaintLog::settle();
  EXPECT_EQ(OnScreen(100, 185), QColor(200, 0, 0));
  // Shown again elsewhere: its old place shows the frame, its new place the bar.
  bar.Move(0, 0, 2700, 240);
  bar.setVisible(true);
  testsupport::PaintLog::settle();
  EXPECT_EQ(OnScreen(100, 185), QColor(200, 0, 0));
  EXPECT_NE(OnScreen(100, 8), QColor(200, 0, 0));
  // The frame moved (scrolled) under the bar: still whole around it.
  first.Move(-600, -600, 3600, 3600);
  testsupport::PaintLog::settle();
  EXPECT_EQ(OnScreen(100, 185), QColor(200, 0, 0));
  EXPECT_EQ(OnScreen(150, 100), QColor(200, 0, 0));
  // Another frame shown meanwhile shows whole too.
  first.setVisible(false);
  second.setVisible(true);
  testsupport::PaintLog::settle();
  EXPECT_EQ(OnScreen(100, 185), QColor(0, 0, 200));
  bar.setVisible(false);
  testsupport::PaintLog::settle();
  EXPECT_EQ(OnScreen(100, 8), QColor(0, 0, 200));
}

TEST_F(ViewportFixture, AControlThatLetsTheFrameShowThroughKeepsItUnderneath) {
  ASSERT_TRUE(exposed);
  // An outline without a background of its own over the frame: the frame is drawn inside it.
  Shape outline(form);
  outline.Move(1500, 1500, 600, 600);
  outline.setVisible(true);
  testsupport::PaintLog::settle();
  first.setPicture(Solid(qRgb(0, 150, 0)));
  testsupport::PaintLog::settle();
  EXPECT_EQ(OnScreen(100 + 35, 100 + 35), QColor(0, 150, 0));
}

}  // namespace platform
