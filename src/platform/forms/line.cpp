/*
 * Line keeps its end points in container twips and fits its widget to a box around them.
 * LineWidget paints the segment inside that box, turning twips into widget pixels by subtracting
 * the box's corner. Every setter except the colour one calls place, so the box follows the ends
 * and the pen width.
 */
#include "platform/forms/line.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/forms/colors.h"
#include "platform/forms/units.h"

namespace platform {

namespace {
class LineWidget : public QWidget {
 public:
  LineWidget(QWidget* parent, Line* line) : QWidget(parent), line_(line) {
    // The mouse passes through to the controls beneath the box.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(ResolveColor(line_->BorderColor(), palette()));
    pen.setWidth(line_->BorderWidth());
    painter.setPen(pen);
    const QPointF origin(line_->Left(), line_->Top());
    const auto px = [&](float x, float y) {
      // A point TwipsPerPixel twips right of Left() lands at x = 1 in the widget.
      return QPointF((x - origin.x()) / TwipsPerPixel, (y - origin.y()) / TwipsPerPixel);
    };
    painter.drawLine(px(line_->X1(), line_->Y1()), px(line_->X2(), line_->Y2()));
  }

 private:
  Line* line_;
};
}  // namespace

Line::Line(Container& parent)
    : Control(new LineWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {
  place();
}

void Line::setEnds(float x1, float y1, float x2, float y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

void Line::setBorderColor(Long color) {
  borderColor_ = color;
  widget()->update();
}

void Line::setBorderWidth(Integer pixels) {
  // Widths below 1, zero included, become 1.
  borderWidth_ = std::max<Integer>(1, pixels);
  place();
}

void Line::place() {
  // The box holds the whole pen on either side of the line.
  const float pad = static_cast<float>(borderWidth_ + 1) * TwipsPerPixel;
  const float left = std::min(x1_, x2_) - pad;
  const float top = std::min(y1_, y2_) - pad;
  // paintEvent measures from Left() and Top(), so both ends land pad inside this box.
  Move(left, top, std::abs(x2_ - x1_) + 2 * pad, std::abs(y2_ - y1_) + 2 * pad);
  widget()->update();
}

}  // namespace platform
