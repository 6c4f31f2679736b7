#pragma once
// What makes a window a dialog on the desktop: it names the window that opened it as its owner
// (so the window manager keeps it above that window and moves it with it), it is modal, and it
// offers no minimize or maximize. Window managers that offer those all the same (openbox does
// for every window) find the dialog back in its normal state at once: a minimized question
// would leave its owner refusing every click with nothing on screen to answer.
#include <QObject>
#include <QWidget>

namespace platform {

// The window a dialog opened now belongs to when its caller names none: the active window of
// the program, else its main window (Form::setMainWindow); null when there is neither.
QWidget* DefaultDialogOwner();

// Window flags of a dialog: the hints of `flags` without minimize and maximize, as a dialog.
Qt::WindowFlags DialogFlags(Qt::WindowFlags flags);

// Sets a not yet shown dialog's flags and keeps it in the normal state while it lives.
void MakeDialogWindow(QWidget* dialog);

// Puts a window that the window manager minimized or maximized back in its normal state.
class NormalStateKeeper : public QObject {
 public:
  explicit NormalStateKeeper(QWidget* window);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Restores `window` soon when it is minimized or maximized.
  static void RestoreLater(QWidget* window);
};

}  // namespace platform
