/*
 * Handles the connection entries of the main pop-up menu against the shared process state. Wire
 * hooks each entry's Click to its handler and enables the settings entry only when its program is
 * found. Internet Connection reports the line or opens an autodial. Auto Connect toggles
 * AutoConnect and the status picture, and stops DialUp when switched off. Work Offline toggles
 * offline mode through GoOffline and GoOnline. The settings entry starts the desktop's network
 * editor through the replaceable SettingsProgram.
 */
#include "retrieval/windows/connection_menu.h"

#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/message_box.h"
#include "platform/inet/connection.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/windows/go_online.h"

namespace retrieval {

namespace {

const QString kEditor = QStringLiteral("nm-connection-editor");

// A nonzero return means the line is up; flags is filled in either way.
bool IsConnected(Long& flags) { return platform::InternetGetConnectedState(flags, 0) != 0; }

}  // namespace

SettingsProgram DesktopNetworkSettings() {
  return {[] { return QStandardPaths::findExecutable(kEditor); },
          [](const QString& program, const QStringList& arguments) {
            // The program gets its argument list directly, with no shell, and false comes back
            // when it cannot be started.
            return QProcess::startDetached(program, arguments);
          }};
}

ConnectionMenu::ConnectionMenu(ConnectionMenuControls controls, app::ProcessState& process,
                               DialUp& dialUp, SettingsProgram settingsProgram)
    : c_(controls), p_(process), dialUp_(dialUp), settings_(std::move(settingsProgram)) {}

void ConnectionMenu::Wire() {
  c_.inetConnect.Click = [this] { mnuInetConnect_Click(); };
  c_.autoConnect.Click = [this] { mnuAutoConnect_Click(); };
  c_.offline.Click = [this] { mnuOffline_Click(); };
  c_.internetOptions.Click = [this] { mnuIEnetOptions_Click(); };
  // find runs only here, so a program installed later stays disabled until Wire runs again.
  const bool installed = settings_.find && !settings_.find().isEmpty();
  c_.internetOptions.setEnabled(installed);
  c_.popup.menu()->setToolTipsVisible(true);
  c_.internetOptions.action()->setToolTip(
      installed ? QStringLiteral("Opens the desktop's network connections editor")
                : QStringLiteral("The network connections editor (nm-connection-editor) is "
                                 "not installed"));
}

void ConnectionMenu::SetStatusPicture(int index) {
  // The index picks a picture from ImageList1 for the status panel: 1 with no live process, 2 or 3
  // for a live one depending on Command9's caption, and 4 with Auto Connect on.
  c_.statusBar.Panels(app::PanelStatus).setPicture(c_.modePictures.ListImages(index));
}

void ConnectionMenu::mnuInetConnect_Click() {
  Long flags = 0;
  const bool connected = IsConnected(flags);
  // ModemConnection is stored from the flags whether or not the line is up.
  p_.ModemConnection = static_cast<Integer>(flags & platform::INTERNET_CONNECTION_MODEM);
  if (connected) {
    platform::MessageBox(QStringLiteral("You Are CONNECTED To The Internet"), app::AppTitle(),
                         platform::MbOkOnly, &c_.owner);
    return;
  }
  // On a modem line the autodial follows without a question; on any other line the user is asked
  // first.
  if (p_.ModemConnection != 1) {
    const Integer answer = platform::MessageBox(
        QStringLiteral(
            "You Are NOT CONNECTED To The Internet\nDo You Want An iNet Dial-Up Window?"),
        app::AppTitle(), platform::MbYesNo, &c_.owner);
    if (answer != platform::IdYes) return;
  }
  platform::InternetAutodial(platform::INTERNET_AUTODIAL_FORCE_ONLINE, 0);
}

void ConnectionMenu::mnuAutoConnect_Click() {
  Long flags = 0;
  const bool connected = IsConnected(flags);
  // While connected, the option can only be switched off. With no line and no process running, it
  // can be switched neither way.
  if ((connected && p_.AutoConnect != 1) || (!connected && p_.NavActive == app::NavChain::Off)) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n  Before Enabling  -Auto Connect & Hang-Up-\r\n"
                                    "   Start Auto Refresh Process,\r\n"
                                    "Then Disconnect From Internet"),
                     0, &c_.owner);
    return;
  }
  if (p_.AutoConnect == 0) {
    p_.AutoConnect = 1;
    c_.autoConnect.setChecked(true);
    SetStatusPicture(4);
    return;
  }
  p_.AutoConnect = 0;
  c_.autoConnect.setChecked(false);
  // Switching the option off also ends a dial-up cycle under way.
  dialUp_.Stop();
  if (p_.NavActive == app::NavChain::Live) {
    SetStatusPicture(c_.pause.Caption() == u"ll" ? 2 : 3);
  } else {
    SetStatusPicture(1);
  }
}

void ConnectionMenu::mnuOffline_Click() {
  if (p_.WorkOffline == 0) {
    // WorkOffline is -1 when offline and 0 when online; a switch that fails keeps the old value.
    p_.WorkOffline = GoOffline() ? -1 : 0;
  } else {
    p_.WorkOffline = GoOnline() ? 0 : -1;
  }
  // The mark is set only when it disagrees with WorkOffline, so it shows the outcome rather than
  // the click.
  if (c_.offline.Checked() != (p_.WorkOffline != 0)) c_.offline.setChecked(p_.WorkOffline != 0);
}

void ConnectionMenu::ShowOfflineCheck() {
  Long flags = 0;
  platform::InternetGetConnectedState(flags, 0);
  // Only the offline bit is read here; the connected result is ignored.
  p_.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
  c_.offline.setChecked(p_.WorkOffline != 0);
}

void ConnectionMenu::mnuIEnetOptions_Click() {
  const QString program = settings_.find ? settings_.find() : QString();
  // A missing program, a missing start function and a failed start all fall through to the warning
  // and the message.
  if (!program.isEmpty() && settings_.start && settings_.start(program, {})) return;
  qCWarning(lcRetrieval) << "could not start the network connections editor" << program;
  app::ShowMsgWind(app::MsgOkay,
                   QStringLiteral("\r\n\r\nError Launching Internet Options Window.\r\n"
                                  "Alternatively, You Can Use The Desktop's Network Settings"),
                   0, &c_.owner);
}

}  // namespace retrieval
