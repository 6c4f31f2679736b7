/*
 * ChooseColor answers from the innermost script when one exists, else it shows a Qt colour dialog.
 * Scripts chain through previous_ from g_script, so destroying one puts the outer one back.
 */
#include "platform/dialogs/color_dialog.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/forms/colors.h"
#include "platform/forms/dialog_window.h"

namespace platform {

namespace {
ScopedColorDialogScript* g_script = nullptr;
}

std::optional<Long> ChooseColor(Long initial, QWidget* owner) {
  if (g_script) return g_script->Answer(initial);
  // Without a GUI application nothing is shown, and the answer is nothing, as for a cancel.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
  // Only the low 24 bits of initial are used.
  QColorDialog dialog(BgrToColor(initial & 0xFFFFFF), owner ? owner : DefaultDialogOwner());
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  MakeDialogWindow(&dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  return ColorToBgr(chosen);
}

ScopedColorDialogScript::ScopedColorDialogScript(std::initializer_list<std::optional<Long>> answers)
    : answers_(answers), previous_(g_script) {
  g_script = this;
}

ScopedColorDialogScript::~ScopedColorDialogScript() { g_script = previous_; }

std::optional<Long> ScopedColorDialogScript::Answer(Long initial) {
  // The start colour is recorded even when no scripted answers are left.
  starts_.push_back(initial);
  if (answers_.empty()) return std::nullopt;
  const std::optional<Long> answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform
