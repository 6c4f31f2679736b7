#pragma once
// Records the paint events that widgets receive while it lives: which widget and which region,
// so a test can say what a step repainted. Pending paints are flushed with settle().
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <map>

namespace testsupport {

class PaintLog : public QObject {
 public:
  PaintLog() { QApplication::instance()->installEventFilter(this); }
  ~PaintLog() override { QApplication::instance()->removeEventFilter(this); }

  // Delivers what is pending (paints included) and forgets what was painted so far.
  void reset() {
    settle();
    painted_.clear();
  }
  // Delivers the pending paints.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The region of `w` painted since the last reset, in its own coordinates.
  QRegion painted(const QWidget* w) const {
    const auto it = painted_.find(w);
    return it == painted_.end() ? QRegion() : it->second;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType())
      painted_[static_cast<QWidget*>(object)] += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  std::map<const QWidget*, QRegion> painted_;
};

}  // namespace testsupport
