/*
 * Ends every watched HoldRepeat once a release can no longer reach the guarded window. The
 * window's own close, hide, block and deactivate events arrive through eventFilter, and
 * application-wide state and focus changes arrive through the two connections the constructor
 * makes. watch also gives each hold an interrupted check that reports any visible modal top-level
 * window other than the guarded one. Every path ends in endAll with its reason.
 */
#include "platform/forms/hold_guard.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

namespace platform {

HoldGuard::HoldGuard(QWidget* window) : window_(window) {
  if (window_) window_->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            // Any state other than active ends the holds, whether the program is inactive, hidden
            // or suspended.
            if (state != Qt::ApplicationActive) endAll(HoldEnd::FocusLost);
          });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The focus went to another window (a message, a dialog): the release will land there.
    if (now && window_ && now->window() != window_->window()) endAll(HoldEnd::FocusLost);
  });
}

HoldGuard::~HoldGuard() {
  if (window_) window_->removeEventFilter(this);
  // Each interrupted callback captures this, so it is cleared before the guard goes and the holds
  // keep no pointer to it.
  for (HoldRepeat* hold : holds_) hold->interrupted = nullptr;
}

void HoldGuard::watch(HoldRepeat& hold) {
  holds_.push_back(&hold);
  hold.interrupted = [this]() -> std::optional<HoldEnd> {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // window_ is a QPointer, so once the window is destroyed this test fails and no modal is
      // reported.
      if (top->isVisible() && top->isModal() && window_ && top != window_->window()) {
        return HoldEnd::ModalMessage;
      }
    }
    return std::nullopt;
  };
}

void HoldGuard::endAll(HoldEnd why) {
  for (HoldRepeat* hold : holds_) hold->End(why);
}

bool HoldGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::Close:
      case QEvent::Hide:
        endAll(HoldEnd::WindowClosed);
        break;
      case QEvent::WindowBlocked:
        endAll(HoldEnd::ModalMessage);
        break;
      case QEvent::WindowDeactivate:
        endAll(HoldEnd::FocusLost);
        break;
      default:
        break;
    }
  }
  // Always false: the window still receives every event it is watched for.
  return false;
}

}  // namespace platform
