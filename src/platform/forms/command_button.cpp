#include "platform/forms/command_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/forms/colors.h"
#include "platform/forms/control_fonts.h"

namespace platform {

namespace {

// A push button whose caption is drawn in a smaller size when the stand-in fonts make it wider
// than the room the style gives it, instead of being cut at both ends.
class CaptionFittingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  QFont captionFont() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).width();
    return FitFontToWidth(font(), text(), room);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QFont f = captionFont();
    painter.setFont(f);
    opt.fontMetrics = QFontMetrics(f);
    painter.drawControl(QStyle::CE_PushButton, opt);
  }
};

}  // namespace

CommandButton::CommandButton(Container& parent)
    : Control(new CaptionFittingButton(parent.containerWidget()), SysButtonFace, SysButtonText) {
  // Enter on a focused button presses it, as people expect of a button in a dialog.
  button()->setAutoDefault(true);
  connect(button(), &QPushButton::clicked, this, [this] {
    if (Click) Click();
  });
}

QString CommandButton::Caption() const { return button()->text(); }
void CommandButton::setCaption(const QString& caption) { button()->setText(caption); }

QFont CommandButton::CaptionFont() const {
  return static_cast<const CaptionFittingButton*>(button())->captionFont();
}

}  // namespace platform
