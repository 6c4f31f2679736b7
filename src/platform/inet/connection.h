#pragma once
// The internet connection as the program sees it: connected or not, over a modem or a network
// line, and the program's "work offline" switch. Every connection call answers from the
// connection service installed here. The program's own is a LanConnection (a permanent line
// that never dials); tests install a ScriptedModemLine with ScopedConnection to drive the
// dial-up logic.
//
// The free functions below keep the call shapes the program's procedures are written in:
// a non-zero result means success (for InternetDial and InternetHangUp, 0 means success).
#include "platform/system/types.h"

#include <QString>

#include <cstdint>

namespace platform {

// Flags of InternetGetConnectedState.
inline constexpr Long INTERNET_CONNECTION_MODEM = 0x01;
inline constexpr Long INTERNET_CONNECTION_LAN = 0x02;
inline constexpr Long INTERNET_CONNECTION_OFFLINE = 0x20;
inline constexpr Long INTERNET_CONNECTION_CONFIGURED = 0x40;

// InternetSetOptionA with INTERNET_OPTION_CONNECTED_STATE and an INTERNET_CONNECTED_INFO.
inline constexpr Long INTERNET_OPTION_CONNECTED_STATE = 50;
inline constexpr std::uint32_t INTERNET_STATE_CONNECTED = 0x01;
inline constexpr std::uint32_t INTERNET_STATE_DISCONNECTED_BY_USER = 0x10;
inline constexpr std::uint32_t ISO_FORCE_DISCONNECTED = 0x01;

// Flags of InternetAutodial and InternetDial.
inline constexpr Long INTERNET_AUTODIAL_FORCE_ONLINE = 1;
inline constexpr Long INTERNET_AUTODIAL_FORCE_UNATTENDED = 2;
inline constexpr Long INTERNET_DIAL_UNATTENDED = 0x8000;

// Results of InternetDial and InternetHangUp (0 = done).
inline constexpr Long ERROR_SUCCESS = 0;
inline constexpr Long ERROR_INVALID_PARAMETER = 87;
inline constexpr Long ERROR_NO_CONNECTION = 668;
inline constexpr Long ERROR_NOT_SUPPORTED = 50;

// The 8 bytes passed with INTERNET_OPTION_CONNECTED_STATE, both fields little-endian u32.
struct INTERNET_CONNECTED_INFO {
  std::uint32_t dwConnectedState = 0;
  std::uint32_t dwFlags = 0;
};

class ConnectionService {
 public:
  ConnectionService() = default;
  virtual ~ConnectionService();
  ConnectionService(const ConnectionService&) = delete;
  ConnectionService& operator=(const ConnectionService&) = delete;

  // True while a line is up and the program is not working offline. flags receives the
  // INTERNET_CONNECTION_* bits: the kind of line, and OFFLINE while working offline.
  virtual bool connectedState(Long& flags) = 0;
  // Opens the dial-up of the default connection (INTERNET_AUTODIAL_FORCE_ONLINE also leaves
  // offline work). True when a line is up afterwards.
  virtual bool autodial(Long flags) = 0;
  // Dials the named connection ("" = the default). On success answers ERROR_SUCCESS and sets
  // handle to a non-zero connection handle; otherwise an error code and handle 0.
  virtual Long dial(const QString& connection, Long flags, Long& handle) = 0;
  // Hangs up the connection of handle; ERROR_SUCCESS when done.
  virtual Long hangUp(Long handle) = 0;

  // The program's "work offline" switch: while on, downloads and page loads from servers fail
  // at once and connectedState reports OFFLINE and no connection.
  bool workOffline() const { return workOffline_; }
  void setWorkOffline(bool on) { workOffline_ = on; }
  // Whether the offline switch can be changed now (a test can refuse it). Default true.
  virtual bool canChangeOfflineState() const { return true; }
  // Whether a download or page load may go to a server now; false makes it fail at once.
  // Asked without side effects (a scripted line does not log it as a query).
  virtual bool networkUsable() const { return !workOffline(); }

 private:
  bool workOffline_ = false;
};

// The service in use: the LAN line unless a test installed another.
ConnectionService& connection();

// Installs a service for the lifetime of the object, then puts the previous one back.
class ScopedConnection {
 public:
  explicit ScopedConnection(ConnectionService& service);
  ~ScopedConnection();
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

 private:
  ConnectionService* previous_;
};

// Non-zero when connected; flags receives the INTERNET_CONNECTION_* bits.
Long InternetGetConnectedState(Long& flags, Long reserved = 0);
// Only INTERNET_OPTION_CONNECTED_STATE with an 8-byte INTERNET_CONNECTED_INFO is understood:
// INTERNET_STATE_CONNECTED leaves offline work, INTERNET_STATE_DISCONNECTED_BY_USER enters it.
// Non-zero on success; 0 for any other option, a short or null buffer, or a refused change.
Long InternetSetOptionA(Long hInternet, Long option, const void* buffer, Long bufferLength);
// Non-zero when a line is up afterwards. parentWindow is not used.
Long InternetAutodial(Long flags, Long parentWindow = 0);
// ERROR_SUCCESS with connectionHandle set, or an error code and connectionHandle 0.
Long InternetDial(Long parentWindow, const QString& connection, Long flags, Long& connectionHandle,
                  Long reserved = 0);
// ERROR_SUCCESS when the connection was hung up.
Long InternetHangUp(Long connectionHandle, Long reserved = 0);

}  // namespace platform
