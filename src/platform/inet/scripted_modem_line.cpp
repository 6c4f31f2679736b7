/*
 * Fakes a modem line whose state is set by the test's script. Each override logs its call first,
 * then updates its counters and answers from the line and offline state.
 */
#include "platform/inet/scripted_modem_line.h"

namespace platform {

bool ScriptedModemLine::connectedState(Long& flags) {
  ++queries_;
  log_ << QStringLiteral("query");
  // upAtQuery_ holds an absolute query count. Set to 3 after 2 queries, it holds 5, so the fifth
  // query overall raises the line; the step then clears itself.
  if (upAtQuery_ > 0 && queries_ >= upAtQuery_) {
    lineUp_ = true;
    upAtQuery_ = 0;
  }
  flags = INTERNET_CONNECTION_MODEM | INTERNET_CONNECTION_CONFIGURED;
  if (workOffline()) flags |= INTERNET_CONNECTION_OFFLINE;
  return lineUp_ && !workOffline();
}

bool ScriptedModemLine::autodial(Long flags) {
  log_ << QStringLiteral("autodial %1").arg(flags);
  if ((flags & INTERNET_AUTODIAL_FORCE_ONLINE) && canChangeOfflineState()) setWorkOffline(false);
  if (autodialBringsLineUp_) lineUp_ = true;
  return lineUp_ && !workOffline();
}

Long ScriptedModemLine::dial(const QString& connection, Long /*flags*/, Long& handle) {
  ++dials_;
  log_ << QStringLiteral("dial %1").arg(connection).trimmed();
  handle = 0;
  if (dialResult_ != ERROR_SUCCESS) return dialResult_;
  handle_ = nextHandle_++;
  handle = handle_;
  if (dialBringsLineUp_) lineUp_ = true;
  return ERROR_SUCCESS;
}

Long ScriptedModemLine::hangUp(Long handle) {
  ++hangUps_;
  log_ << QStringLiteral("hangup %1").arg(handle);
  // Zero is refused even when handle_ is also zero, so a hang-up with no successful dial, or a
  // second hang-up, fails.
  if (handle == 0 || handle != handle_) return ERROR_INVALID_PARAMETER;
  handle_ = 0;
  lineUp_ = false;
  return ERROR_SUCCESS;
}

}  // namespace platform
