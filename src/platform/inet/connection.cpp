/*
 * Routes the program's connection calls to one ConnectionService. current() holds the pointer a
 * ScopedConnection installed, and connection() falls back to a LanConnection made on first use.
 * ScopedConnection restores the previous pointer when it is destroyed, so nested scopes must end
 * in reverse order.
 */
#include "platform/inet/connection.h"

#include "platform/inet/lan_connection.h"

#include <QtEndian>

#include <cstring>

namespace platform {
namespace {

ConnectionService*& current() {
  static ConnectionService* service = nullptr;
  return service;
}

}  // namespace

ConnectionService::~ConnectionService() = default;

ConnectionService& connection() {
  if (ConnectionService* service = current()) return *service;
  static LanConnection lan;
  return lan;
}

ScopedConnection::ScopedConnection(ConnectionService& service) : previous_(current()) {
  current() = &service;
}

ScopedConnection::~ScopedConnection() { current() = previous_; }

Long InternetGetConnectedState(Long& flags, Long /*reserved*/) {
  // Cleared first, so only the bits the service sets reach the caller.
  flags = 0;
  return connection().connectedState(flags) ? 1 : 0;
}

Long InternetSetOptionA(Long /*hInternet*/, Long option, const void* buffer, Long bufferLength) {
  if (option != INTERNET_OPTION_CONNECTED_STATE || !buffer || bufferLength < 8) return 0;
  // The structure is read field by field as its bytes stand, never overlaid.
  unsigned char bytes[8];
  std::memcpy(bytes, buffer, sizeof bytes);
  // Only the first four bytes decide. For example, state 0x11 leaves offline work, because the
  // CONNECTED bit is tested first.
  const std::uint32_t state = qFromLittleEndian<std::uint32_t>(bytes);
  ConnectionService& service = connection();
  bool offline;
  if (state & INTERNET_STATE_CONNECTED) {
    offline = false;
  } else if (state & INTERNET_STATE_DISCONNECTED_BY_USER) {
    offline = true;
  } else {
    // When neither bit is set, nothing changes and the call answers 0.
    return 0;
  }
  // Asking for the state already in force succeeds without consulting canChangeOfflineState.
  if (offline != service.workOffline()) {
    if (!service.canChangeOfflineState()) return 0;
    service.setWorkOffline(offline);
  }
  return 1;
}

Long InternetAutodial(Long flags, Long /*parentWindow*/) {
  return connection().autodial(flags) ? 1 : 0;
}

Long InternetDial(Long /*parentWindow*/, const QString& name, Long flags, Long& connectionHandle,
                  Long /*reserved*/) {
  // Zeroed first, so a service that fails without touching the handle still leaves it at 0.
  connectionHandle = 0;
  return connection().dial(name, flags, connectionHandle);
}

Long InternetHangUp(Long connectionHandle, Long /*reserved*/) {
  return connection().hangUp(connectionHandle);
}

}  // namespace platform
