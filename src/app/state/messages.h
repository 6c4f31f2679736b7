#pragma once
// Shared variables of the message window protocol, the message kinds, the answers and the
// numbers of the messages that can be silenced.
#include <QString>

#include "platform/system/types.h"

namespace app {

struct MessageState {
  Integer MsgKind = 0;  // kind of the open message window; 0 = none open
  QString MsgText;
  Integer MsgId = 0;       // message number 1..100; 0 = unnumbered
  Integer MsgResult = 0;   // 1 Okay, 2 Cancel, 6 Yes, 7 No
  bool Dismissed = false;  // the program closes: no message opens any more
};

// Message kinds: each even kind is the odd kind before it plus the check box
// "Stop Showing Just This Message".
inline constexpr Integer MsgOkay = 1;
inline constexpr Integer MsgOkayStop = 2;
inline constexpr Integer MsgYesNo = 3;
inline constexpr Integer MsgYesNoStop = 4;
inline constexpr Integer MsgYesNoCancel = 5;
inline constexpr Integer MsgYesNoCancelStop = 6;
inline constexpr Integer MsgOkayCancel = 7;
inline constexpr Integer MsgOkayCancelStop = 8;

// Answers (the standard message box gives the same codes); 0 = none.
inline constexpr Integer MsgAnswerOkay = 1;
inline constexpr Integer MsgAnswerCancel = 2;
inline constexpr Integer MsgAnswerYes = 6;
inline constexpr Integer MsgAnswerNo = 7;

// Numbers of the messages that can be silenced (character n of MsgStopFlags).
inline constexpr Integer MsgDefaultsRestored = 1;
inline constexpr Integer MsgClearList = 2;
inline constexpr Integer MsgDeleteListItems = 3;
inline constexpr Integer MsgShutDownRefresh = 5;
inline constexpr Integer MsgDeleteImages = 6;
inline constexpr Integer MsgDeletePacked = 7;
inline constexpr Integer MsgDeleteSetHelp = 8;
inline constexpr Integer MsgOpenSetHelp = 9;
inline constexpr Integer MsgReloadSet = 10;
inline constexpr Integer MsgReplaceLast = 11;
inline constexpr Integer MsgDeleteAll = 12;
inline constexpr Integer MsgSaveSetHelp = 13;
inline constexpr Integer MsgDeleteCity = 15;
inline constexpr Integer MsgAddCity = 16;
inline constexpr Integer MsgOpenSet = 18;
inline constexpr Integer MsgDeleteSet = 19;
inline constexpr Integer MsgSaveSetAs = 20;

}  // namespace app
