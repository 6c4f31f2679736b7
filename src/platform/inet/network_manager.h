#pragma once
// NetworkManager over D-Bus, as far as dialling needs it: the default dial-up profile (the first
// saved connection of a dial-up kind: gsm, cdma, pppoe, bluetooth), activating it and
// deactivating the active connection that activation made. Calls block for at most a few
// seconds; with no NetworkManager on the bus every call fails with the reason.
#include <QDBusConnection>
#include <QString>

#include <optional>

#include "platform/system/result.h"

namespace platform {

struct NetworkProfile {
  QString path;  // D-Bus object path of the saved connection
  QString id;    // its name as the user sees it
  QString type;  // "gsm", "cdma", "pppoe", "bluetooth", ...
};

// True for the kinds of connection that dial a line.
bool IsDialUpKind(const QString& type);

class NetworkManagerClient {
 public:
  // The system bus by default; tests pass a private bus with a mocked NetworkManager.
  explicit NetworkManagerClient(QDBusConnection bus = QDBusConnection::systemBus());

  // NetworkManager answers on the bus.
  bool Available() const;
  // The first saved profile of a dial-up kind, or the one named `id` when it is not empty.
  Result<NetworkProfile> DialUpProfile(const QString& id = QString()) const;
  // Activates a saved profile; answers the path of the new active connection.
  Result<QString> Activate(const QString& profilePath) const;
  // Deactivates an active connection.
  Result<> Deactivate(const QString& activePath) const;
  // The type of the primary connection ("" when unknown or none).
  QString PrimaryConnectionType() const;

 private:
  QDBusConnection bus_;
};

}  // namespace platform
