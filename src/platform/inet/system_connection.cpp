/*
 * Answers the connection service from Qt's reachability and NetworkManager. connectedState reports
 * reachability and the offline switch, and chooses the modem or LAN flag. dial activates a dial-up
 * profile through the client and records the active path under a handle of its own for hangUp;
 * autodial dials only when nothing is reachable. The profile check is cached for a while.
 */
#include "platform/inet/system_connection.h"

#include <QNetworkInformation>

#include "platform/system/platform_log.h"

namespace platform {

namespace {
constexpr qint64 kProfileCacheMs = 30000;
}  // namespace

SystemConnection::SystemConnection(QDBusConnection bus) : nm_(std::move(bus)) {
  // A backend is loaded only when none is loaded yet; if loading fails, instance() stays null and
  // Reachable answers true.
  if (!QNetworkInformation::instance())
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

bool SystemConnection::Reachable() const {
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (!info) return true;
  return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool SystemConnection::HasDialUpProfile() {
  // Looked up again when never asked, or when more than 30 seconds have passed since the last
  // look.
  if (!hasProfile_ || !profileAge_.isValid() || profileAge_.elapsed() > kProfileCacheMs) {
    hasProfile_ = nm_.DialUpProfile().ok();
    profileAge_.start();
  }
  return *hasProfile_;
}

bool SystemConnection::connectedState(Long& flags) {
  const bool reachable = Reachable();
  flags = INTERNET_CONNECTION_CONFIGURED;
  // Modem only when a profile exists and then: nothing is reachable, a dial of ours is still
  // active, or the primary connection is of a dial-up kind.
  const bool modem = HasDialUpProfile() &&
                     (!reachable || !active_.empty() || IsDialUpKind(nm_.PrimaryConnectionType()));
  flags |= modem ? INTERNET_CONNECTION_MODEM : INTERNET_CONNECTION_LAN;
  if (workOffline()) flags |= INTERNET_CONNECTION_OFFLINE;
  return reachable && !workOffline();
}

bool SystemConnection::autodial(Long flags) {
  if ((flags & INTERNET_AUTODIAL_FORCE_ONLINE) && canChangeOfflineState()) setWorkOffline(false);
  if (!Reachable()) {
    Long handle = 0;
    // The dial's result is not used; connectedState below tells whether it helped.
    dial(QString(), flags, handle);
  }
  Long state = 0;
  return connectedState(state);
}

Long SystemConnection::dial(const QString& connection, Long /*flags*/, Long& handle) {
  handle = 0;
  const auto profile = nm_.DialUpProfile(connection);
  if (!profile.ok()) {
    qCWarning(lcPlatform) << "dial:" << profile.error();
    return ERROR_NO_CONNECTION;
  }
  const auto active = nm_.Activate(profile.value().path);
  if (!active.ok()) {
    qCWarning(lcPlatform) << "dial" << profile.value().id << ":" << active.error();
    return ERROR_NO_CONNECTION;
  }
  handle = nextHandle_++;
  active_[handle] = active.value();
  return ERROR_SUCCESS;
}

Long SystemConnection::hangUp(Long handle) {
  const auto it = active_.find(handle);
  if (it == active_.end()) return ERROR_INVALID_PARAMETER;
  const QString path = it->second;
  // The handle is forgotten before deactivation, so a failed deactivation cannot be retried with
  // it.
  active_.erase(it);
  const auto done = nm_.Deactivate(path);
  if (!done.ok()) {
    qCWarning(lcPlatform) << "hang-up:" << done.error();
    return ERROR_NO_CONNECTION;
  }
  return ERROR_SUCCESS;
}

}  // namespace platform
