#pragma once
// Ends a press-and-hold of the main window whenever its release can no longer reach the button:
// the window closes or hides, a modal window blocks it, the window stops being the active one,
// or the program loses the focus. Watches the window given (the buttons' top-level window).
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/timing/hold_repeat.h"

namespace platform {

class HoldGuard : public QObject {
  Q_OBJECT

 public:
  explicit HoldGuard(QWidget* window);
  ~HoldGuard() override;

  // Holds to end; they must outlive the guard or be removed first.
  void watch(HoldRepeat& hold);
  // Ends every watched hold.
  void endAll(HoldEnd why);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  std::vector<HoldRepeat*> holds_;
};

}  // namespace platform
