#pragma once
// Shared variables of the message window protocol.
#include <QString>

#include "platform/system/types.h"

namespace app {

struct MessageState {
  Integer MsgKind = 0;    // kind of the open message window; 0 = none open
  QString MsgText;
  Integer MsgId = 0;      // message number 1..100; 0 = unnumbered
  Integer MsgResult = 0;  // 1 Okay, 2 Cancel, 6 Yes, 7 No
};

}  // namespace app
