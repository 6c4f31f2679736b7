#pragma once
// The program's connection on Linux: a permanent network line, always up, with no modem. It
// never dials: the dial-up window (FORCE_ONLINE) only leaves offline work, dialling answers a
// fixed handle and hanging up does nothing. The system's own network state is not consulted; a
// server that cannot be reached shows as a failed download or page.
#include "platform/inet/connection.h"

namespace platform {

class LanConnection : public ConnectionService {
 public:
  // Connected unless working offline; flags LAN | CONFIGURED, plus OFFLINE while offline.
  bool connectedState(Long& flags) override;
  // FORCE_ONLINE leaves offline work; answers whether the line is usable afterwards.
  bool autodial(Long flags) override;
  // There is nothing to dial: ERROR_SUCCESS with kLineHandle; the offline switch is untouched.
  Long dial(const QString& connection, Long flags, Long& handle) override;
  // Nothing to hang up: ERROR_SUCCESS.
  Long hangUp(Long handle) override;

  // The handle dial() answers.
  static constexpr Long kLineHandle = 1;
};

}  // namespace platform
