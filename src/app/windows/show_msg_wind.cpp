#include "app/windows/show_msg_wind.h"

#include <QApplication>
#include <QPointer>
#include <memory>
#include <optional>

#include "app/logic/message_flags.h"
#include "app/logic/app_log.h"
#include "app/state/app_state.h"
#include "app/windows/frm_msg_wind.h"
#include "platform/dialogs/message_box.h"
#include "platform/forms/form.h"

namespace app {

namespace {

ScopedMsgScript* g_script = nullptr;
QPointer<platform::Form> g_defaultOwner;
// The message window open now, if any (one at a time: MsgKind).
QPointer<frmMsgWind> g_open;

bool KindValid(Integer kind) { return kind >= MsgOkay && kind <= MsgOkayCancelStop; }

Integer StandardButtonsFor(Integer kind) {
  switch (kind) {
    case MsgYesNo:
    case MsgYesNoStop:
      return platform::MbYesNo;
    case MsgYesNoCancel:
    case MsgYesNoCancelStop:
      return platform::MbYesNoCancel;
    case MsgOkayCancel:
    case MsgOkayCancelStop:
      return platform::MbOkCancel;
    default:
      return platform::MbOkOnly;
  }
}

// The message in a fresh frmMsgWind; nothing when the window cannot be shown.
std::optional<Integer> ShowInMessageWindow(Integer kind, const QString& text, Integer msgId,
                                           platform::Form* owner) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
  MessageState& m = State().msg;
  m.MsgKind = kind;
  m.MsgText = text;
  m.MsgId = msgId;
  try {
    auto window = std::make_unique<frmMsgWind>(m, State().settings);
    g_open = window.get();
    window->ShowModal(owner);
    // Hidden by something else than its own closing: close it all the same.
    if (window->isLoaded()) window->Unload();
  } catch (...) {
    qCWarning(lcApp) << "the message window could not be shown; the standard box shows it";
    // The open flag must not outlive a window that never opened, or every later message
    // would go to the standard box.
    m.MsgKind = 0;
    return std::nullopt;
  }
  m.MsgKind = 0;
  return m.MsgResult;
}

}  // namespace

QString AppTitle() { return QStringLiteral("Cumulor"); }

Integer AnswerThatChangesNothing(Integer kind) {
  if (!KindValid(kind)) return 0;
  if (kind <= MsgOkayStop) return MsgAnswerOkay;
  if (kind <= MsgYesNoStop) return MsgAnswerNo;
  return MsgAnswerCancel;
}

void DismissMessages() {
  State().msg.Dismissed = true;
  if (g_open && g_open->isLoaded()) g_open->CloseUnanswered();
  platform::CloseMessageBoxes();
}

ScopedMessagesShown::ScopedMessagesShown() : dismissed_(State().msg.Dismissed) {
  State().msg.Dismissed = false;
}

ScopedMessagesShown::~ScopedMessagesShown() { State().msg.Dismissed = dismissed_; }

void SetDefaultMsgOwner(platform::Form* owner) { g_defaultOwner = owner; }

Integer ShowMsgWind(Integer kind, const QString& text, Integer msgId, platform::Form* owner) {
  if (State().msg.Dismissed) {
    qCInfo(lcApp).noquote() << "not shown, the program closes:" << text.simplified();
    return AnswerThatChangesNothing(kind);
  }
  if (g_script) return g_script->Answer(kind, text, msgId);
  if (!KindValid(kind)) return 0;
  // Over the main window, not behind it, also when the caller names no owner.
  if (!owner && g_defaultOwner && g_defaultOwner->isVisible()) owner = g_defaultOwner;
  if (State().msg.MsgKind < 1) {
    if (const auto result = ShowInMessageWindow(kind, text, msgId, owner)) return *result;
  }
  return platform::MessageBox(text, AppTitle(), StandardButtonsFor(kind), owner);
}

ScopedMsgScript::ScopedMsgScript(std::initializer_list<MsgAnswer> answers)
    : answers_(answers), previous_(g_script) {
  g_script = this;
}

ScopedMsgScript::~ScopedMsgScript() { g_script = previous_; }

Integer ScopedMsgScript::Answer(Integer kind, const QString& text, Integer msgId) {
  calls_.push_back({kind, text, msgId});
  if (!KindValid(kind)) return 0;
  if (answers_.empty()) return AnswerThatChangesNothing(kind);
  const MsgAnswer answer = answers_.front();
  answers_.pop_front();
  if (answer.stopTicked && kind % 2 == 0) SilenceMessage(State().settings, msgId);
  return answer.result;
}

}  // namespace app
