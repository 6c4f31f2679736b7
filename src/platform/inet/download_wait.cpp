#include "platform/inet/download_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>

namespace platform {

DownloadWait::DownloadWait() {
  const QCoreApplication* app = QCoreApplication::instance();
  active_ = qobject_cast<const QGuiApplication*>(app) != nullptr &&
            QThread::currentThread() == app->thread();
  if (active_) waited_.start();
}

DownloadWait::~DownloadWait() {
  if (busyPointer_) QGuiApplication::restoreOverrideCursor();
}

void DownloadWait::tick() {
  if (!active_) return;
  if (!busyPointer_ && waited_.elapsed() >= kBusyPointerAfterMs) {
    busyPointer_ = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  // Only the posted repaints: every other posted event (queued calls among them) stays queued
  // for the event loop after the download.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

}  // namespace platform
