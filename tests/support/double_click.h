#pragma once
// A double-click of the left button as a mouse makes it, for tests without a window system.
#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace testsupport {

// The events a double-click brings the widget under the pointer (a list's viewport): press,
// release, press, the double-click, release.
inline void DoubleClickOn(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

// Two clicks given to the window at the widget's point, as the window system gives them: the
// toolkit finds what lies under the point and makes the double-click itself.
inline void DoubleClickThroughTheWindow(QWidget* widget, QPoint at) {
  QWidget* window = widget->window();
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
  QApplication::processEvents();
}

}  // namespace testsupport
