#pragma once
// The system's standard message box: a text, a title and a set of buttons; modal; answers
// with the button pressed. Tests put a ScopedMessageBoxScript in place so that no box opens.
#include <QString>
#include <deque>
#include <vector>

#include "platform/system/types.h"

class QWidget;

namespace platform {

// Button sets (the low four bits of `buttons`).
inline constexpr Integer MbOkOnly = 0;
inline constexpr Integer MbOkCancel = 1;
inline constexpr Integer MbYesNoCancel = 3;
inline constexpr Integer MbYesNo = 4;
// Icons (may be added to a button set).
inline constexpr Integer MbIconStop = 16;
inline constexpr Integer MbIconQuestion = 32;
inline constexpr Integer MbIconExclamation = 48;
inline constexpr Integer MbIconInformation = 64;

// Answers.
inline constexpr Integer IdOk = 1;
inline constexpr Integer IdCancel = 2;
inline constexpr Integer IdYes = 6;
inline constexpr Integer IdNo = 7;

// The answer that changes nothing for a button set: Cancel where there is one, else No,
// else OK. Also the answer when the box cannot be shown at all (no widget application).
Integer MessageBoxSafeAnswer(Integer buttons);

// Shows the box over `owner` (may be null) and returns IdOk, IdCancel, IdYes or IdNo.
// The close box and Esc answer Cancel (No for a Yes/No box, OK for an OK box).
Integer MessageBox(const QString& text, const QString& title, Integer buttons,
                   QWidget* owner = nullptr);

// Closes every box now open with the answer that changes nothing for its buttons (the
// program closes).
void CloseMessageBoxes();

struct MessageBoxCall {
  QString text;
  QString title;
  Integer buttons;
};

// While one exists, MessageBox shows nothing: it records the call and returns the next
// scripted answer (MessageBoxSafeAnswer once the script is used up). Scripts nest.
class ScopedMessageBoxScript {
 public:
  explicit ScopedMessageBoxScript(std::initializer_list<Integer> answers = {});
  ~ScopedMessageBoxScript();
  ScopedMessageBoxScript(const ScopedMessageBoxScript&) = delete;
  ScopedMessageBoxScript& operator=(const ScopedMessageBoxScript&) = delete;

  void Add(Integer answer) { answers_.push_back(answer); }
  const std::vector<MessageBoxCall>& calls() const { return calls_; }
  std::size_t remaining() const { return answers_.size(); }

  Integer Answer(const MessageBoxCall& call);  // used by MessageBox

 private:
  std::deque<Integer> answers_;
  std::vector<MessageBoxCall> calls_;
  ScopedMessageBoxScript* previous_;
};

}  // namespace platform
