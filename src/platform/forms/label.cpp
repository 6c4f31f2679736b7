/*
 * Label shows its caption through a QLabel subclass that turns a left press and release inside the
 * label into Click, and a left double-click into DblClick. The subclass accepts each press,
 * release and double-click after QLabel's own handling, so none of them reach the container
 * beneath. The caption is plain text aligned to the top.
 */
#include "platform/forms/label.h"

#include <QMouseEvent>

#include "platform/forms/colors.h"

namespace platform {

namespace {
class LabelWidget : public QLabel {
 public:
  LabelWidget(QWidget* parent, Label* label) : QLabel(parent), label_(label) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // A press of any other button clears pressed_, so a right press followed by a left release is
    // no click.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
    // Accepted after QLabel's handler, which may leave the event ignored and let it propagate.
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    event->accept();
    if (click && label_->Click) label_->Click();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QLabel::mouseDoubleClickEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton && label_->DblClick) label_->DblClick();
  }

 private:
  Label* label_;
  bool pressed_ = false;
};
}  // namespace

Label::Label(Container& parent)
    : Control(new LabelWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {
  // Plain text, so a caption containing markup is shown literally.
  label()->setTextFormat(Qt::PlainText);
  label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString Label::Caption() const { return label()->text(); }
void Label::setCaption(const QString& caption) { label()->setText(caption); }

void Label::setAlignment(Integer alignment) {
  alignment_ = alignment;
  Qt::Alignment h = Qt::AlignLeft;
  // Any value other than 1 or 2 aligns left but is still kept as given in alignment_.
  if (alignment == 1) h = Qt::AlignRight;
  if (alignment == 2) h = Qt::AlignHCenter;
  label()->setAlignment(h | Qt::AlignTop);
}

bool Label::WordWrap() const { return label()->wordWrap(); }
void Label::setWordWrap(bool wrap) { label()->setWordWrap(wrap); }

}  // namespace platform
