/*
 * Answers the connection service for a line that is always up: only the program's offline switch
 * decides whether it is connected.
 */
#include "platform/inet/lan_connection.h"

namespace platform {

bool LanConnection::connectedState(Long& flags) {
  flags = INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED;
  if (workOffline()) flags |= INTERNET_CONNECTION_OFFLINE;
  return !workOffline();
}

bool LanConnection::autodial(Long flags) {
  // Offline work is left only when FORCE_ONLINE is asked and the switch may change; the answer
  // reflects the switch afterwards.
  if ((flags & INTERNET_AUTODIAL_FORCE_ONLINE) && canChangeOfflineState()) setWorkOffline(false);
  return !workOffline();
}

Long LanConnection::dial(const QString& /*connection*/, Long /*flags*/, Long& handle) {
  handle = kLineHandle;
  return ERROR_SUCCESS;
}

Long LanConnection::hangUp(Long /*handle*/) { return ERROR_SUCCESS; }

}  // namespace platform
