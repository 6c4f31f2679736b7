/*
 * Shows an image, unscaled, at the top-left of a framed area. PictureBox keeps the image and gives
 * its widget a pointer to that member, so the widget always paints whatever PictureBox holds at
 * the time; setPicture only stores the image and asks for a repaint.
 */
#include "platform/forms/picture_box.h"

#include <QPainter>

#include "platform/forms/colors.h"

namespace platform {

namespace {
class PictureWidget : public QFrame {
 public:
  PictureWidget(QWidget* parent, const QImage* picture) : QFrame(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    // A null image leaves only the frame and the back colour showing.
    if (picture_->isNull()) return;
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), *picture_);
  }

 private:
  const QImage* picture_;
};
}  // namespace

PictureBox::PictureBox(Container& parent)
    : Control(new PictureWidget(parent.containerWidget(), &picture_), SysButtonFace,
              SysButtonText) {
  setBorderStyle(1);
  // A picture box paints its own background, whatever its container does.
  setBackColor(SysButtonFace);
}

void PictureBox::setBorderStyle(Integer style) {
  borderStyle_ = style;
  auto* frame = static_cast<QFrame*>(widget());
  frame->setFrameStyle(style == 0 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = picture;
  widget()->update();
}

}  // namespace platform
