#include "app/windows/main_menu.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "app/logic/main_menu_rules.h"
#include "platform/forms/units.h"
#include "platform/inet/connection.h"

namespace app {

namespace {
// Ends a pending shortcut tap on any mouse press and when the program's window loses the focus
// (the window manager took the keys for Alt+Tab or Alt+F4, or the pointer for Alt+drag).
class TapBreaker : public QObject {
 public:
  explicit TapBreaker(MainMenu& menu) : menu_(menu) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::WindowDeactivate:
      case QEvent::ApplicationDeactivate:
        menu_.CancelShortcut();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  MainMenu& menu_;
};

bool IsModifierKey(Integer KeyCode) { return KeyCode >= 16 && KeyCode <= 18; }
}  // namespace

MainMenu::MainMenu(MainMenuControls controls, ProcessState& process, const Settings& settings,
                   MainMenuHooks hooks)
    : c_(controls), process_(process), settings_(settings), hooks_(std::move(hooks)) {
  if (!hooks_.ShowMenuAt) {
    hooks_.ShowMenuAt = [this](const QPoint& global) { c_.menu.menu()->exec(global); };
  }
  if (QCoreApplication::instance()) {
    tapBreaker_ = std::make_unique<TapBreaker>(*this);
    QCoreApplication::instance()->installEventFilter(tapBreaker_.get());
  }
}

MainMenu::~MainMenu() = default;

void MainMenu::Command3_Click() {
  // Below the button, wherever the button is (the control panel may be collapsed or moved).
  QWidget* button = c_.menuButton.widget();
  if (!button) return;
  show(button->mapToGlobal(QPoint(0, platform::TwipsToPixels(360))));
}

void MainMenu::PopupAtPointer(QWidget* widget, Single X, Single Y) {
  if (!widget) return;
  show(widget->mapToGlobal(QPoint(platform::TwipsToPixels(X), platform::TwipsToPixels(Y))));
}

void MainMenu::show(const QPoint& global) {
  // A disabled button means the program holds the menu back (a reload, an open at work): the
  // keys and the free surface are ways to the same menu and obey it too.
  if (!c_.menuButton.Enabled()) return;
  // The offline tick follows the system's state, also when it was changed outside the program.
  Long flags = 0;
  platform::InternetGetConnectedState(flags, 0);
  process_.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) != 0 ? -1 : 0;
  MenuInputs in;
  in.WorkOffline = process_.WorkOffline;
  in.AutoConnect = process_.AutoConnect;
  in.StatusBarHidden = settings_.StatusBarHidden;
  in.SidePaneWidth = settings_.SidePaneWidth;
  in.ZoomMarks = settings_.ZoomMarks;
  const MenuMarks marks = MenuMarksFor(in);
  const auto tick = [](platform::MenuItem& item, bool on) {
    if (item.Checked() != on) item.setChecked(on);
  };
  tick(c_.offline, marks.mnuOffline);
  tick(c_.autoConnect, marks.mnuAutoConnect);
  tick(c_.statusBar, marks.mnuStatusBar);
  tick(c_.sidePane, marks.mnuShowNWSGraphics);
  tick(c_.zoomMarks, marks.mnuNaZoomMarks);
  // Each entry keeps the state its owner gave it (the network editor's entry is off while the
  // editor is not installed).
  hooks_.ShowMenuAt(global);
}

void MainMenu::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  // Any other key (Alt+F4, Ctrl+Shift+A) leaves nothing armed.
  armed_ = ShortcutFor(KeyCode, Shift);
}

void MainMenu::Form_KeyUp(Integer& KeyCode, Integer /*Shift*/) {
  const Shortcut tapped = IsModifierKey(KeyCode) ? armed_ : Shortcut::None;
  armed_ = Shortcut::None;
  switch (tapped) {
    case Shortcut::PopupMenu:
      c_.menuButton.SetFocus();
      Command3_Click();
      break;
    case Shortcut::ShowHideLeft:
      if (hooks_.ShowHideControls) hooks_.ShowHideControls(1);
      break;
    case Shortcut::ShowHideRight:
      if (hooks_.ShowHideControls) hooks_.ShowHideControls(2);
      break;
    case Shortcut::None:
      break;
  }
}

}  // namespace app
