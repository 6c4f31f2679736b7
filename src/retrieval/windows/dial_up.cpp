/*
 * Runs the automatic dial-up around a refresh on two form timers, with DialUpCycle holding the
 * counts and deciding each step. RefreshDialDecision checks the line before a refresh and may call
 * Dial, which starts an unattended dial and the one-second watchdog, Timer7. Timer7_Timer turns
 * the cycle's verdict into stopping, hanging up and arming the redial Timer8, or giving up with a
 * message. Timer8_Timer dials again when the cycle says so. WaitForLine polls the line while a
 * cycle runs, and Stop turns both timers off and resets the cycle.
 */
#include "retrieval/windows/dial_up.h"

#include <QApplication>

#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "platform/timing/pause_ms.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/windows/go_online.h"

namespace retrieval {

namespace {
constexpr Long TickMs = 1000;
constexpr int WaitStepMs = 500;
}  // namespace

QString DialUpGaveUpText(int attempts) {
  return QStringLiteral(
             "\r\n\r\nThe Automatic Dial-Up Gave Up After %1 Attempts.\r\n"
             "Check The Dial-Up Connection, Then Use The Main Menu\r\n"
             "To Connect To The Internet. The Next Refresh Dials Again.")
      .arg(attempts);
}

DialUp::DialUp(DialUpControls controls, app::ProcessState& process)
    : c_(controls), p_(process), cycle_(process.DialTicks, process.RedialTicks) {}

bool DialUp::RefreshDialDecision() {
  Long flags = 0;
  const Long c = platform::InternetGetConnectedState(flags, 0);
  p_.ModemConnection = static_cast<Integer>(flags & platform::INTERNET_CONNECTION_MODEM);
  // Without a modem line there is nothing to dial, and the refresh goes ahead.
  if (p_.ModemConnection != 1) return false;
  if (p_.AutoConnect == 0) {
    if (c == 0) {
      QApplication::beep();
      platform::InternetAutodial(platform::INTERNET_AUTODIAL_FORCE_ONLINE, 0);
    }
    // The state is read again after the autodial window, and only its offline bit is used.
    platform::InternetGetConnectedState(flags, 0);
    p_.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
    if (p_.WorkOffline != 0) p_.WorkOffline = GoOnline() ? 0 : -1;
    return false;
  }
  // With the line already up, no dial is needed.
  if (c != 0) return false;
  // A cycle already under way goes on with its own count.
  if (cycle_.Stage() != DialUpStage::Idle) return true;
  Dial();
  return true;
}

void DialUp::Dial() {
  const Long result =
      platform::InternetDial(0, QString(), platform::INTERNET_DIAL_UNATTENDED, p_.DialHandle, 0);
  // A failed dial is only logged: the attempt is still recorded and watched like any other.
  if (result != platform::ERROR_SUCCESS) qCWarning(lcRetrieval) << "dial failed:" << result;
  cycle_.Dialled();
  // The redial timer goes off so that only the watchdog runs during an attempt.
  c_.redial.setEnabled(false);
  c_.watchdog.setInterval(TickMs);
  c_.watchdog.setEnabled(true);
}

bool DialUp::WaitForLine(const std::function<bool()>& abandoned) {
  // A whole cycle: every attempt watched to its end and the pause before the next dial.
  constexpr int cycleMs = MaxDialAttempts * (WatchdogSeconds + RedialSeconds + 3) * TickMs;
  for (int waited = 0; waited <= cycleMs; waited += WaitStepMs) {
    Long flags = 0;
    if (platform::InternetGetConnectedState(flags, 0) != 0) return true;
    // An Idle stage means the cycle gave up or was stopped.
    if (cycle_.Stage() == DialUpStage::Idle || (abandoned && abandoned())) return false;
    platform::PauseMs(WaitStepMs);
  }
  return false;
}

void DialUp::HangUpAfterRefresh() {
  // A hang-up happens only while the automatic option is on.
  if (p_.AutoConnect != 1) return;
  if (platform::InternetHangUp(p_.DialHandle, 0) != platform::ERROR_SUCCESS)
    qCWarning(lcRetrieval) << "hang-up after the refresh failed for handle" << p_.DialHandle;
}

void DialUp::Stop() {
  c_.watchdog.setEnabled(false);
  c_.redial.setEnabled(false);
  cycle_.Stop();
}

void DialUp::Timer7_Timer() {
  Long flags = 0;
  const bool connected = platform::InternetGetConnectedState(flags, 0) != 0;
  switch (cycle_.WatchdogTick(connected)) {
    case DialUpAction::None:
    // A Dial verdict from the watchdog does nothing; new dials come only from Timer8.
    case DialUpAction::Dial:
      return;
    case DialUpAction::LineUp:
      Stop();
      return;
    case DialUpAction::HangUpAndWait:
      // The watchdog goes off while the redial counts down, so only one of the two timers runs at
      // a time.
      c_.watchdog.setEnabled(false);
      platform::InternetHangUp(p_.DialHandle, 0);
      c_.redial.setInterval(TickMs);
      c_.redial.setEnabled(true);
      return;
    case DialUpAction::GiveUp:
      // The last attempt is hung up and both timers stopped before the message is shown.
      platform::InternetHangUp(p_.DialHandle, 0);
      Stop();
      app::ShowMsgWind(app::MsgOkay, DialUpGaveUpText(MaxDialAttempts), 0, &c_.owner);
      return;
  }
}

void DialUp::Timer8_Timer() {
  // Any other verdict leaves Timer8 running for its next tick.
  if (cycle_.RedialTick() == DialUpAction::Dial) Dial();
}

}  // namespace retrieval
