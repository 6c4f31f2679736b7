#pragma once
// The connection entries of the main window's pop-up menu: "&Internet Connection", "&Auto
// Connect && Hang-Up", "&Work Offline" and "&Windows Internet Options" (the desktop's network
// connections editor), with the status picture of a process that dials by itself.
#include <QString>
#include <QStringList>

#include <functional>

#include "app/form1_controls/form1_controls.h"
#include "app/state/process_state.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menu.h"
#include "platform/forms/status_bar.h"
#include "retrieval/windows/dial_up.h"

namespace retrieval {

struct ConnectionMenuControls {
  platform::MenuItem& inetConnect;      // mnuInetConnect
  platform::MenuItem& autoConnect;      // mnuAutoConnect
  platform::MenuItem& offline;          // mnuOffline
  platform::MenuItem& internetOptions;  // mnuIEnetOptions
  platform::PopupMenu& popup;           // mnuPop1
  platform::StatusBar& statusBar;       // StatusBar1
  platform::ImageList& modePictures;    // ImageList1
  platform::CommandButton& pause;       // Command9
  platform::Form& owner;                // Form1
};

// The desktop's network settings program: where it is installed ("" when it is not), and how
// it is started (an argument list, never a shell). Tests replace both.
struct SettingsProgram {
  std::function<QString()> find;
  std::function<bool(const QString& program, const QStringList& arguments)> start;
};
// nm-connection-editor from the PATH, started detached.
SettingsProgram DesktopNetworkSettings();

class ConnectionMenu {
 public:
  // Uses AutoConnect, NavActive, ModemConnection and WorkOffline; the dial-up it stops when the
  // option goes off.
  ConnectionMenu(ConnectionMenuControls controls, app::ProcessState& process, DialUp& dialUp,
                 SettingsProgram settingsProgram = DesktopNetworkSettings());

  // Hooks the four entries' Click; disables the network settings entry, with a tooltip saying
  // why, when its program is not installed.
  void Wire();

  void mnuInetConnect_Click();
  void mnuAutoConnect_Click();
  void mnuOffline_Click();
  void mnuIEnetOptions_Click();
  // The check mark of mnuOffline from the connection state (before the menu opens).
  void ShowOfflineCheck();

 private:
  void SetStatusPicture(int index);

  ConnectionMenuControls c_;
  app::ProcessState& p_;
  DialUp& dialUp_;
  SettingsProgram settings_;
};

}  // namespace retrieval
