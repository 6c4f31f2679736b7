#pragma once
// The program's message window: shows MsgText with the buttons of MsgKind, sets MsgResult
// and, when its check box is ticked, silences message MsgId. Made fresh for each message by
// ShowMsgWind and released when it closes.
#include "app/state/messages.h"
#include "app/state/settings.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

namespace app {

class frmMsgWind : public platform::Form {
  Q_OBJECT

 public:
  // The message protocol's variables it shows and answers in, and the settings holding the
  // stop flags; both must outlive the window.
  frmMsgWind(MessageState& msg, Settings& settings);

  platform::Frame Frame1;
  platform::PictureBox Picture1;  // banner
  platform::TextBox Text1;
  platform::CheckBox Check1;
  platform::PictureBox Picture2;  // button bar
  platform::CommandButton Command1;
  platform::CommandButton Command2;
  platform::CommandButton Command3;

  // Closes the window as if nobody had answered: with the answer that changes nothing.
  void CloseUnanswered();

  // The banner picture (304 x 47 pixels).
  static QImage BannerPicture();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(Integer& KeyCode, Integer Shift) override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Answer(Integer result);

  MessageState& msg_;
  Settings& settings_;
  bool activatedBefore_ = false;
};

}  // namespace app
