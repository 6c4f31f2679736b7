/*
 * Changes the connected state through InternetSetOptionA with handle 0. Both functions fill one
 * INTERNET_CONNECTED_INFO and return true only when the call returns nonzero.
 */
#include "retrieval/windows/go_online.h"

#include "platform/inet/connection.h"

namespace retrieval {

bool GoOnline() {
  platform::INTERNET_CONNECTED_INFO info;
  info.dwConnectedState = platform::INTERNET_STATE_CONNECTED;
  info.dwFlags = 0;
  return platform::InternetSetOptionA(0, platform::INTERNET_OPTION_CONNECTED_STATE, &info,
                                      static_cast<Long>(sizeof info)) != 0;
}

bool GoOffline() {
  platform::INTERNET_CONNECTED_INFO info;
  info.dwConnectedState = platform::INTERNET_STATE_DISCONNECTED_BY_USER;
  // ISO_FORCE_DISCONNECTED forces the offline state; going online sends no flags.
  info.dwFlags = platform::ISO_FORCE_DISCONNECTED;
  return platform::InternetSetOptionA(0, platform::INTERNET_OPTION_CONNECTED_STATE, &info,
                                      static_cast<Long>(sizeof info)) != 0;
}

}  // namespace retrieval
