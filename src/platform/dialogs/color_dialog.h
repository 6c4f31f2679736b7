#pragma once
// The standard colour dialog: modal, starts from a given colour, answers the colour chosen or
// nothing when the user cancels. Tests put a ScopedColorDialogScript in place so that no dialog
// opens.
#include <deque>
#include <optional>

#include "platform/system/types.h"

class QWidget;

namespace platform {

// Shows the dialog over `owner` (may be null) starting from `initial` (&H00BBGGRR) and answers
// the chosen colour, or nothing when it was cancelled or could not be shown.
std::optional<Long> ChooseColor(Long initial, QWidget* owner = nullptr);

// While one exists, ChooseColor shows nothing: it records the colour it started from and
// answers the next scripted answer (nothing, a cancel, once the script is used up). Scripts nest.
class ScopedColorDialogScript {
 public:
  explicit ScopedColorDialogScript(std::initializer_list<std::optional<Long>> answers = {});
  ~ScopedColorDialogScript();
  ScopedColorDialogScript(const ScopedColorDialogScript&) = delete;
  ScopedColorDialogScript& operator=(const ScopedColorDialogScript&) = delete;

  void Add(std::optional<Long> answer) { answers_.push_back(answer); }
  const std::deque<Long>& startColors() const { return starts_; }

  std::optional<Long> Answer(Long initial);  // used by ChooseColor

 private:
  std::deque<std::optional<Long>> answers_;
  std::deque<Long> starts_;
  ScopedColorDialogScript* previous_;
};

}  // namespace platform
