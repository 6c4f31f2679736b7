#pragma once
// The program's connection on Linux. Connected comes from the system's reachability
// (QNetworkInformation: online, site or local count as connected, and so does unknown, so that
// a machine without a reachability backend is never stuck offline). Working offline is the
// program's own switch. Dialling and hanging up go to NetworkManager: the default connection is
// its first saved dial-up profile; a hang-up deactivates only a connection this program started.
// The modem flag is reported while such a profile exists and no other line carries the traffic,
// so a machine on a permanent line never dials.
#include <QElapsedTimer>

#include <map>
#include <optional>

#include "platform/inet/connection.h"
#include "platform/inet/network_manager.h"

namespace platform {

class SystemConnection : public ConnectionService {
 public:
  explicit SystemConnection(QDBusConnection bus = QDBusConnection::systemBus());

  bool connectedState(Long& flags) override;
  // FORCE_ONLINE leaves offline work; with no line and a dial-up profile, dials it.
  bool autodial(Long flags) override;
  // "" dials the default dial-up profile, a name the profile of that name. ERROR_NO_CONNECTION
  // when there is none or NetworkManager refused.
  Long dial(const QString& connection, Long flags, Long& handle) override;
  // ERROR_INVALID_PARAMETER for a handle this program did not get from dial().
  Long hangUp(Long handle) override;

 private:
  bool Reachable() const;
  bool HasDialUpProfile();

  NetworkManagerClient nm_;
  std::map<Long, QString> active_;  // handle -> active connection path
  Long nextHandle_ = 1;
  // The profile lookup is asked every second by the count-down: kept for a while.
  std::optional<bool> hasProfile_;
  QElapsedTimer profileAge_;
};

}  // namespace platform
