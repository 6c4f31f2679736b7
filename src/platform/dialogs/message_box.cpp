/*
 * MessageBox maps the low four bits of buttons to a Qt button set and the next four to an icon,
 * runs the box modally and maps the clicked button back to an Id value. A script, or the lack of a
 * GUI application, answers without showing anything. g_open lists the boxes running now, so
 * CloseMessageBoxes can end them, which makes MessageBox give the safe answer.
 */
#include "platform/dialogs/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/forms/dialog_window.h"

namespace platform {

namespace {
ScopedMessageBoxScript* g_script = nullptr;
// The boxes open now, innermost last.
QList<QPointer<QMessageBox>> g_open;

Integer ButtonSet(Integer buttons) { return static_cast<Integer>(buttons & 0x0F); }

QMessageBox::Icon IconFor(Integer buttons) {
  switch (buttons & 0xF0) {
    case MbIconStop:
      return QMessageBox::Critical;
    case MbIconQuestion:
      return QMessageBox::Question;
    case MbIconExclamation:
      return QMessageBox::Warning;
    case MbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}
}  // namespace

// The answer that commits to nothing: Cancel when it is offered, No for Yes/No, else OK.
Integer MessageBoxSafeAnswer(Integer buttons) {
  switch (ButtonSet(buttons)) {
    case MbOkCancel:
    case MbYesNoCancel:
      return IdCancel;
    case MbYesNo:
      return IdNo;
    default:
      return IdOk;
  }
}

ScopedMessageBoxScript::ScopedMessageBoxScript(std::initializer_list<Integer> answers)
    : answers_(answers), previous_(g_script) {
  g_script = this;
}

ScopedMessageBoxScript::~ScopedMessageBoxScript() { g_script = previous_; }

Integer ScopedMessageBoxScript::Answer(const MessageBoxCall& call) {
  calls_.push_back(call);
  // Once the scripted answers are used up, each call gets the safe answer for its buttons.
  if (answers_.empty()) return MessageBoxSafeAnswer(call.buttons);
  const Integer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void CloseMessageBoxes() {
  // No button counts as clicked: MessageBox answers the safe answer.
  for (const QPointer<QMessageBox>& box : g_open) {
    // A QPointer to a box already deleted reads as null and is skipped.
    if (box) box->done(0);
  }
}

Integer MessageBox(const QString& text, const QString& title, Integer buttons, QWidget* owner) {
  if (g_script) return g_script->Answer({text, title, buttons});
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return MessageBoxSafeAnswer(buttons);
  }

  QMessageBox::StandardButtons set = QMessageBox::Ok;
  QMessageBox::StandardButton focus = QMessageBox::Ok;
  switch (ButtonSet(buttons)) {
    case MbOkCancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      focus = QMessageBox::Ok;
      break;
    case MbYesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      focus = QMessageBox::Yes;
      break;
    case MbYesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      focus = QMessageBox::Yes;
      break;
    default:
      break;
  }
  // A QPointer notices if the box is deleted while exec runs.
  QPointer<QMessageBox> box =
      new QMessageBox(IconFor(buttons), title, text, set, owner ? owner : DefaultDialogOwner());
  MakeDialogWindow(box);
  box->setDefaultButton(focus);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  g_open.append(box);
  box->exec();
  g_open.removeAll(box);
  // Drops entries for boxes deleted meanwhile.
  g_open.removeAll(nullptr);
  // A box deleted during exec gives the safe answer.
  if (!box) return MessageBoxSafeAnswer(buttons);
  // After done(0) from CloseMessageBoxes no button was clicked, so pressed falls to the default
  // case and the safe answer.
  const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
  // Deleted here rather than left to its parent.
  delete box.data();
  switch (pressed) {
    case QMessageBox::Ok:
      return IdOk;
    case QMessageBox::Cancel:
      return IdCancel;
    case QMessageBox::Yes:
      return IdYes;
    case QMessageBox::No:
      return IdNo;
    default:
      return MessageBoxSafeAnswer(buttons);
  }
}

}  // namespace platform
