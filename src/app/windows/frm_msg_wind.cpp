/*
 * Builds and runs the message window. The constructor lays out a fixed frame with a banner, locked
 * text, a check box and a bar of three buttons. Form_Load picks the captions and visible buttons
 * for MsgKind, and Form_Activate fills in the text and focuses a default button once. A button,
 * Esc or the close box then unloads the window, and Form_QueryUnload settles MsgResult, silences
 * the message when the box is ticked and clears MsgKind.
 */
#include "app/windows/frm_msg_wind.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/logic/message_flags.h"
#include "app/windows/show_msg_wind.h"
#include "platform/forms/control_fonts.h"
#include "platform/forms/keys.h"
#include "platform/system/installed_fonts.h"

namespace app {

namespace {
// The window manager centres titles: no blanks are needed to bring the word to the middle, and
// leading ones would make it cut the title short.
const QString kCaption = QStringLiteral("Message");
// Tried first; Form_Load switches Text1 to the fallback when this family is not installed.
const QString kPreferredFont = QStringLiteral("Lucida Sans Unicode");
const QString kFallbackFont = QStringLiteral("Microsoft Sans Serif");
}  // namespace

// Each control is made inside its parent: the banner, text, check box and button bar inside
// Frame1, the buttons inside Picture2, so the buttons' Move coordinates are relative to the bar.
frmMsgWind::frmMsgWind(MessageState& msg, Settings& settings)
    : Frame1(*this),
      Picture1(Frame1),
      Text1(Frame1, /*multiLine=*/true),
      Check1(Frame1),
      Picture2(Frame1),
      Command1(Picture2),
      Command2(Picture2),
      Command3(Picture2),
      msg_(msg),
      settings_(settings) {
  setCaption(kCaption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setClientSize(4950, 3750);
  setFixedSize(330, 250);  // 4950 x 3750 twips; the window is not resizable
  setStartUpPosition(1);
  // A message shown while no other window is open must not end the program when it closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Key preview lets Form_KeyDown see Esc even while a button or the text has the focus.
  setKeyPreview(true);

  Frame1.Move(0, 0, 4950, 3750);

  Picture1.setBorderStyle(0);
  Picture1.Move(195, 150, 4560, 705);
  Picture1.setPicture(BannerPicture());

  Text1.Move(150, 1005, 4500, 1935);
  Text1.setLocked(true);
  Text1.setAlignment(2);
  Text1.setFontName(kPreferredFont);
  Text1.setFontSize(9);

  Check1.Move(1020, 3000, 2910, 255);
  Check1.setCaption(QStringLiteral("Stop Showing Just This Message"));
  Check1.setToolTipText(QStringLiteral("May Be Reconfigured To Show In App. Options Settings."));

  Picture2.setBorderStyle(0);
  // The bar is centred: 442 twips are left on the left and 443 on the right of the 4950-twip
  // frame. Three 1245-twip buttons with 165-twip gaps start at 0, 1410 and 2820, and the last ends
  // at 4065, the bar's width.
  Picture2.Move(442, 3300, 4065, 330);
  Command1.Move(0, 0, 1245, 330);
  Command2.Move(1410, 0, 1245, 330);
  Command3.Move(2820, 0, 1245, 330);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

// Paints a diagonal sky gradient, three translucent white ellipses towards the right, and the name
// in white at the left.
QImage frmMsgWind::BannerPicture() {
  QImage image(304, 47, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 304, 47);
  sky.setColorAt(0.0, QColor(18, 44, 92));
  sky.setColorAt(0.6, QColor(48, 110, 176));
  sky.setColorAt(1.0, QColor(140, 190, 228));
  painter.fillRect(image.rect(), sky);
  // Set after the gradient fill, so only the ellipses and the text are antialiased.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 70));
  for (const QRectF& puff :
       {QRectF(206, 14, 44, 22), QRectF(228, 6, 40, 28), QRectF(252, 16, 40, 20)}) {
    painter.drawEllipse(puff);
  }
  painter.setPen(Qt::white);
  painter.setFont(platform::MakeFont(QStringLiteral("Arial"), 18, true));
  painter.drawText(QRect(14, 0, 200, 47), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Cumulor"));
  return image;
}

void frmMsgWind::Form_Load() {
  MessageState& m = msg_;
  // Starts at 0 so that Form_QueryUnload can tell a close without an answer from a button's
  // answer.
  m.MsgResult = 0;
  const Integer kind = m.MsgKind;
  // A kind outside 1 to 8 leaves the buttons and the check box as the constructor made them.
  if (kind >= 1 && kind <= 8) {
    switch (kind) {
      case MsgOkay:
      case MsgOkayStop:
        Command2.setCaption(QStringLiteral("Okay"));
        Command1.setVisible(false);
        Command2.setVisible(true);
        Command3.setVisible(false);
        break;
      case MsgYesNo:
      case MsgYesNoStop:
        Command1.setCaption(QStringLiteral("Yes"));
        Command3.setCaption(QStringLiteral("No"));
        Command1.setVisible(true);
        Command2.setVisible(false);
        Command3.setVisible(true);
        break;
      case MsgYesNoCancel:
      case MsgYesNoCancelStop:
        Command1.setCaption(QStringLiteral("Yes"));
        Command2.setCaption(QStringLiteral("Cancel"));
        Command3.setCaption(QStringLiteral("No"));
        Command1.setVisible(true);
        Command2.setVisible(true);
        Command3.setVisible(true);
        break;
      default:  // MsgOkayCancel, MsgOkayCancelStop
        Command1.setCaption(QStringLiteral("Okay"));
        Command3.setCaption(QStringLiteral("Cancel"));
        Command1.setVisible(true);
        Command2.setVisible(false);
        Command3.setVisible(true);
        break;
    }
    // The check box is shown only for an even kind, and its tick is cleared for every message.
    Check1.setVisible(kind % 2 == 0);
    Check1.setValue(0);
  }
  if (!platform::FontFamilyInstalled(kPreferredFont)) Text1.setFontName(kFallbackFont);
}

void frmMsgWind::Form_Activate() {
  // Activation can come again each time the window regains the focus; the text and the focus are
  // set only the first time.
  if (activatedBefore_) return;
  activatedBefore_ = true;
  const MessageState& m = msg_;
  Text1.setText(m.MsgText);
  // The default is Command2 (Okay, or Cancel beside Yes and No) or Command3 (No, or Cancel beside
  // Okay).
  switch (m.MsgKind) {
    case MsgOkay:
    case MsgOkayStop:
    case MsgYesNoCancel:
    case MsgYesNoCancelStop:
      Command2.SetFocus();
      break;
    case MsgYesNo:
    case MsgYesNoStop:
    case MsgOkayCancel:
    case MsgOkayCancelStop:
      Command3.SetFocus();
      break;
    default:
      break;
  }
}

void frmMsgWind::Form_KeyDown(Integer& KeyCode, Integer /*Shift*/) {
  // KeyCode = 0 swallows the key. For an Okay kind, Form_QueryUnload then replaces this Cancel
  // answer with Okay.
  if (KeyCode != platform::vbKeyEscape) return;
  KeyCode = 0;
  msg_.MsgResult = MsgAnswerCancel;
  Unload();
}

void frmMsgWind::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  MessageState& m = msg_;
  // An Okay kind always ends with Okay, whatever was set before. A kind with Cancel turns a close
  // without an answer into Cancel.
  switch (m.MsgKind) {
    case MsgOkay:
    case MsgOkayStop:
      m.MsgResult = MsgAnswerOkay;
      break;
    case MsgYesNoCancel:
    case MsgYesNoCancelStop:
    case MsgOkayCancel:
    case MsgOkayCancelStop:
      if (m.MsgResult == 0) m.MsgResult = MsgAnswerCancel;
      break;
    case MsgYesNo:
    case MsgYesNoStop:
      // A Yes/No question is answered by its buttons or Esc, never by the close box.
      if (m.MsgResult == 0 && UnloadMode == platform::vbFormControlMenu) {
        Cancel = 1;
        return;
      }
      break;
    default:
      break;
  }
  // Silencing follows any unload that goes through, whatever the answer. A cancelled Yes/No close
  // returns before this point and keeps MsgKind.
  if (Check1.Value() == 1) SilenceMessage(settings_, m.MsgId);
  m.MsgKind = 0;
}

// Goes through Answer, so the buttons are disabled and MsgResult is set before Unload runs
// Form_QueryUnload.
void frmMsgWind::CloseUnanswered() { Answer(AnswerThatChangesNothing(msg_.MsgKind)); }

void frmMsgWind::Answer(Integer result) {
  // Disabled first, so that a second click cannot bring a second answer.
  Command1.setEnabled(false);
  Command2.setEnabled(false);
  Command3.setEnabled(false);
  // Set before Unload, so Form_QueryUnload keeps this non-zero answer; only an Okay kind overrides
  // it with Okay.
  msg_.MsgResult = result;
  Unload();
}

// Command1 answers Yes, except in the Okay/Cancel kinds, where it is Okay.
void frmMsgWind::Command1_Click() {
  const Integer kind = msg_.MsgKind;
  Answer(kind == MsgOkayCancel || kind == MsgOkayCancelStop ? MsgAnswerOkay : MsgAnswerYes);
}

// Command2 answers Okay in the Okay kinds and Cancel otherwise.
void frmMsgWind::Command2_Click() {
  const Integer kind = msg_.MsgKind;
  Answer(kind == MsgOkay || kind == MsgOkayStop ? MsgAnswerOkay : MsgAnswerCancel);
}

// Command3 answers No, except in the Okay/Cancel kinds, where it is Cancel.
void frmMsgWind::Command3_Click() {
  const Integer kind = msg_.MsgKind;
  Answer(kind == MsgOkayCancel || kind == MsgOkayCancelStop ? MsgAnswerCancel : MsgAnswerNo);
}

}  // namespace app
