/*
 * Reads and sets the silence flag of a numbered message, one character of MsgStopFlags per
 * message.
 */
#include "app/logic/message_flags.h"

namespace app {

namespace {

// The 1..size check keeps at() and [] inside the string.
bool InFlags(const QString& flags, Integer msgId) { return msgId >= 1 && msgId <= flags.size(); }

}  // namespace

bool MessageSilenced(const Settings& settings, Integer msgId) {
  const QString& flags = settings.MsgStopFlags;
  return InFlags(flags, msgId) && flags.at(msgId - 1) == QLatin1Char('1');
}

void SilenceMessage(Settings& settings, Integer msgId) {
  QString& flags = settings.MsgStopFlags;
  if (InFlags(flags, msgId)) flags[msgId - 1] = QLatin1Char('1');
}

}  // namespace app
