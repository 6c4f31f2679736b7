#include "platform/forms/held_escape.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {
namespace {

// Seen where the window system hands the key to a window, once for each key event. The window
// system marks the presses its auto-repeat makes (a held key repeats as a release and a press at
// one time, which the toolkit reads together); those alone are dropped. Nothing is inferred from
// the times of earlier events: a press sent by another program may carry any time, and the next
// press of a person is a press all the same.
class HeldEscapeFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !receiver->isWindowType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->isAutoRepeat();
  }
};

}  // namespace

void DropHeldEscapeRepeats() {
  // One filter for each application object: a test may make several, one after another.
  static QPointer<HeldEscapeFilter> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installed) return;
  installed = new HeldEscapeFilter(app);
  app->installEventFilter(installed);
}

}  // namespace platform
