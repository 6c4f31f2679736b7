#pragma once
// ShowMsgWind: the one way the program tells and asks the user. Shows `text` in a fresh
// message window, modal over `owner` (may be null), with the buttons of `kind` (MsgOkay ...
// MsgOkayCancelStop), and returns the answer: 1 Okay, 2 Cancel, 6 Yes, 7 No. Events keep
// running meanwhile. While a message window is already open, or when it cannot be opened,
// the standard message box asks instead (no check box), and the open window's MsgKind,
// MsgText and MsgId are left alone. A kind outside 1..8 shows nothing and returns 0.
// ShowMsgWind does not test MsgStopFlags: callers of numbered messages ask MessageSilenced
// (app/logic/message_flags.h) first.
#include <QString>
#include <deque>
#include <initializer_list>
#include <vector>

#include "app/state/messages.h"
#include "platform/system/types.h"

namespace platform {
class Form;
}

namespace app {

Integer ShowMsgWind(Integer kind, const QString& text, Integer msgId, platform::Form* owner);

// The answer that changes nothing: Okay for kinds 1 and 2, No for 3 and 4, Cancel for 5 to 8;
// 0 for a kind outside 1..8.
Integer AnswerThatChangesNothing(Integer kind);

// For the program's close: from now on no message opens (ShowMsgWind answers at once with the
// answer that changes nothing, scripts included), and the message windows and standard boxes
// that are open close with that answer. It lasts as long as the program.
void DismissMessages();

// While one exists, messages show again: the close's own report (settings not saved).
class ScopedMessagesShown {
 public:
  ScopedMessagesShown();
  ~ScopedMessagesShown();
  ScopedMessagesShown(const ScopedMessagesShown&) = delete;
  ScopedMessagesShown& operator=(const ScopedMessagesShown&) = delete;

 private:
  bool dismissed_;
};

// The window a message without an owner of its own stays above: the main window, set by the
// start-up (null: none).
void SetDefaultMsgOwner(platform::Form* owner);

// The program's title, the title of the standard message box.
QString AppTitle();

// Answer of a scripted message: the result and whether the user ticked the check box.
struct MsgAnswer {
  MsgAnswer(Integer answer, bool ticked = false) : result(answer), stopTicked(ticked) {}
  Integer result;
  bool stopTicked;
};

struct MsgCall {
  Integer kind;
  QString text;
  Integer msgId;
};

// While one exists, ShowMsgWind opens no window: it records each call and answers with the
// next scripted answer, or, once the script is used up, with the answer that changes nothing. A
// ticked answer to a numbered message sets its stop flag as the window would. Scripts nest.
class ScopedMsgScript {
 public:
  ScopedMsgScript(std::initializer_list<MsgAnswer> answers = {});
  ~ScopedMsgScript();
  ScopedMsgScript(const ScopedMsgScript&) = delete;
  ScopedMsgScript& operator=(const ScopedMsgScript&) = delete;

  void Add(MsgAnswer answer) { answers_.push_back(answer); }
  const std::vector<MsgCall>& calls() const { return calls_; }
  std::size_t remaining() const { return answers_.size(); }

  Integer Answer(Integer kind, const QString& text, Integer msgId);  // used by ShowMsgWind

 private:
  std::deque<MsgAnswer> answers_;
  std::vector<MsgCall> calls_;
  ScopedMsgScript* previous_;
};

}  // namespace app
