#pragma once
// Records the paint events that widgets receive while it lives: which widget, which region, how
// many events and pixels, so a test or a benchmark can say what a step repainted. Pending paints
// are delivered with settle().
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <cstdio>
#include <map>

namespace testsupport {

class PaintLog : public QObject {
 public:
  PaintLog() { QApplication::instance()->installEventFilter(this); }
  ~PaintLog() override { QApplication::instance()->removeEventFilter(this); }

  // Delivers what is pending (paints included) and forgets what was painted so far.
  void reset() {
    settle();
    widgets_.clear();
    events_ = 0;
    pixels_ = 0;
  }
  // Delivers the pending paints.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The region of `w` painted since the last reset, in its own coordinates.
  QRegion painted(const QWidget* w) const {
    const auto it = widgets_.find(w);
    return it == widgets_.end() ? QRegion() : it->second.region;
  }
  // Paint events, and the areas of their regions summed, since the last reset.
  long events() const { return events_; }
  long pixels() const { return pixels_; }

  // One line per widget painted since the last reset: its class, place in the window, size,
  // paint events and pixels.
  void print(const char* title) const {
    std::printf("%s: %ld paint events, %ld pixels\n", title, events_, pixels_);
    for (const auto& [w, c] : widgets_) {
      const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
      std::printf("  %-28s at %4d,%4d size %4dx%-4d %5ld events %9ld pixels\n",
                  w->metaObject()->className(), at.x(), at.y(), w->width(), w->height(), c.events,
                  c.pixels);
    }
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    long area = 0;
    for (const QRect& r : region) area += static_cast<long>(r.width()) * r.height();
    Painted& p = widgets_[static_cast<QWidget*>(object)];
    p.region += region;
    ++p.events;
    p.pixels += area;
    ++events_;
    pixels_ += area;
    return false;
  }

 private:
  struct Painted {
    QRegion region;
    long events = 0;
    long pixels = 0;
  };
  std::map<const QWidget*, Painted> widgets_;
  long events_ = 0;
  long pixels_ = 0;
};

}  // namespace testsupport
