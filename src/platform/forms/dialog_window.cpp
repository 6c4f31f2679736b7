/*
 * Gives dialogs dialog window flags and an owner, and attaches a NormalStateKeeper that watches
 * the window's state changes and, one event-loop turn later, undoes any minimize or maximize the
 * window manager applied.
 */
#include "platform/forms/dialog_window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "platform/forms/form.h"

namespace platform {

QWidget* DefaultDialogOwner() {
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  Form* main = Form::MainWindow();
  return main && main->isVisible() ? main : nullptr;
}

Qt::WindowFlags DialogFlags(Qt::WindowFlags flags) {
  // Only the hints are kept; the window type bits are replaced by Qt::Dialog at the end.
  Qt::WindowFlags hints = flags & ~Qt::WindowType_Mask;
  if (!hints.testFlag(Qt::CustomizeWindowHint))
    hints |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
  hints &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
             Qt::WindowContextHelpButtonHint);
  return hints | Qt::Dialog;
}

void MakeDialogWindow(QWidget* dialog) {
  dialog->setWindowFlags(DialogFlags(dialog->windowFlags()));
  // The keeper is a child of the dialog and is deleted with it.
  new NormalStateKeeper(dialog);
}

NormalStateKeeper::NormalStateKeeper(QWidget* window) : QObject(window) {
  window->installEventFilter(this);
}

bool NormalStateKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && watched == parent())
    RestoreLater(static_cast<QWidget*>(watched));
  return false;
}

void NormalStateKeeper::RestoreLater(QWidget* window) {
  if (!(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) return;
  QPointer<QWidget> guard(window);
  // After the window system has finished the change it reported.
  QTimer::singleShot(0, window, [guard] {
    // The guard covers a window deleted before the timer fires; a hidden window, or one whose
    // state is already normal again, needs nothing.
    if (!guard || !guard->isVisible()) return;
    if (!(guard->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) return;
    guard->setWindowState(guard->windowState() &
                          ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    guard->show();
    guard->raise();
    guard->activateWindow();
  });
}

}  // namespace platform
