#include "platform/forms/held_escape.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {
namespace {

// Seen where the window system hands the key to a window, once for each key event. The window
// system repeats a held key as a release and a press that carry the same time; a press that
// follows its release at the same time is a repeat. The toolkit's own repeat mark is not relied
// on: it misses pairs not yet read, and it also marks a fresh press of a key still held.
class HeldEscapeFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !receiver->isWindowType())
      return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape) return false;
    if (type == QEvent::KeyRelease) {
      released_ = true;
      releasedAt_ = key->timestamp();
      return false;
    }
    const bool repeat = released_ && key->timestamp() == releasedAt_;
    released_ = false;
    return repeat;
  }

 private:
  bool released_ = false;
  quint64 releasedAt_ = 0;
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
