#pragma once
// Counts the paint events of every widget while it is installed, with the area they cover, so a
// benchmark can say what one step repaints.
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>
#include <map>

namespace bench {

class PaintCount : public QObject {
 public:
  PaintCount() { QApplication::instance()->installEventFilter(this); }
  ~PaintCount() override { QApplication::instance()->removeEventFilter(this); }

  long events = 0;
  long pixels = 0;  // the areas of the painted regions, summed

  void reset() {
    events = 0;
    pixels = 0;
    widgets_.clear();
  }

  // One line per widget painted since the last reset: its class, place in the window, size,
  // paint events and pixels.
  void print(const char* title) const {
    std::printf("%s: %ld paint events, %ld pixels\n", title, events, pixels);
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
    long area = 0;
    for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
      area += static_cast<long>(r.width()) * r.height();
    ++events;
    pixels += area;
    Count& c = widgets_[static_cast<QWidget*>(object)];
    ++c.events;
    c.pixels += area;
    return false;
  }

 private:
  struct Count {
    long events = 0;
    long pixels = 0;
  };
  std::map<QWidget*, Count> widgets_;
};

}  // namespace bench
