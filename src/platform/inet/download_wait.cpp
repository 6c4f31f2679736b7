#include "platform/inet/download_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>

#include "platform/system/quit_signals.h"

namespace platform {
namespace {

StalledInputRule& rule() {
  static StalledInputRule r;
  return r;
}

std::function<void()>& eachSecond() {
  static std::function<void()> call;
  return call;
}

thread_local DownloadWait* current = nullptr;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

// While a stalled download is waited for: the window system's input comes to the windows
// first (QWindow), before any widget sees it; here it is held back, or abandons the download
// when the program's rule says so. Timers and socket notifiers keep waiting.
class DownloadWait::InputHold : public QObject {
 public:
  explicit InputHold(DownloadWait& wait) : wait_(wait) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~InputHold() override {
    QCoreApplication::instance()->removeEventFilter(this);
    // In their order, after everything the download's caller does before it returns.
    for (auto& [receiver, event] : held_) {
      if (receiver) QCoreApplication::postEvent(receiver, event.release());
    }
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    // They come again by themselves once the download is over.
    if (type == QEvent::Timer || type == QEvent::SockAct || type == QEvent::SockClose) return true;
    // A shortcut of a key that is held back would act now.
    if (type == QEvent::Shortcut || type == QEvent::ShortcutOverride) return true;
    if (!IsInput(type) || !receiver->isWindowType()) return false;
    const StalledInput verdict = rule() ? rule()(receiver, event) : StalledInput::Hold;
    if (verdict != StalledInput::Hold) wait_.abandoned_ = true;
    if (verdict != StalledInput::AbandonAndDrop)
      held_.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone()));
    // A close held back is a close refused for now.
    if (type == QEvent::Close) event->ignore();
    return true;
  }

 private:
  DownloadWait& wait_;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

void SetStalledInputRule(StalledInputRule r) { rule() = std::move(r); }

void CallEachSecondOfADownload(std::function<void()> call) { eachSecond() = std::move(call); }

void AbandonDownload() {
  if (current) current->abandoned_ = true;
}

bool DownloadUnderWay() { return current != nullptr; }

DownloadWait::DownloadWait() : outer_(current) {
  const QCoreApplication* app = QCoreApplication::instance();
  gui_ = qobject_cast<const QGuiApplication*>(app) != nullptr &&
         QThread::currentThread() == app->thread();
  waited_.start();
  lastSecond_ = QDateTime::currentSecsSinceEpoch();
  current = this;
}

DownloadWait::~DownloadWait() {
  current = outer_;
  if (busyPointer_) QGuiApplication::restoreOverrideCursor();
  hold_.reset();
}

bool DownloadWait::abandoned() const { return abandoned_ || QuitSignalPending(); }

void DownloadWait::tick() {
  if (!gui_) return;
  if (!busyPointer_ && waited_.elapsed() >= kBusyPointerAfterMs) {
    busyPointer_ = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  const qint64 second = QDateTime::currentSecsSinceEpoch();
  if (second != lastSecond_) {
    lastSecond_ = second;
    if (eachSecond()) eachSecond()();
  }
  if (waited_.elapsed() >= kStalledAfterMs) {
    if (!hold_) hold_ = std::make_unique<InputHold>(*this);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    return;
  }
  // Only the posted repaints: every other posted event (queued calls among them) stays queued
  // for the event loop after the download.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

}  // namespace platform
