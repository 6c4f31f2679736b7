/*
 * Draws a rectangle from the Shape's current property values. Each setter stores its value and
 * only asks for a repaint, and the widget reads the values back from the Shape while painting.
 */
#include "platform/forms/shape.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/forms/colors.h"

namespace platform {

namespace {
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(QWidget* parent, Shape* shape) : QWidget(parent), shape_(shape) {
    // Clicks pass to the controls under the shape, and with no system background the unfilled area
    // shows what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (width() < 1 || height() < 1) return;
    QPainter painter(this);
    if (shape_->FillStyle() == 0) {
      painter.fillRect(rect(), ResolveColor(shape_->FillColor(), palette()));
    }
    QPen pen(ResolveColor(shape_->BorderColor(), palette()));
    const int w = shape_->BorderWidth();
    pen.setWidth(w);
    pen.setStyle(shape_->BorderStyle() == 2 ? Qt::DashLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The border lies inside the box.
    painter.drawRect(QRect(w / 2, w / 2, width() - w, height() - w));
  }

 private:
  Shape* shape_;
};
}  // namespace

Shape::Shape(Container& parent)
    : Control(new ShapeWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {}

void Shape::setBorderColor(Long color) {
  borderColor_ = color;
  widget()->update();
}

void Shape::setBorderWidth(Integer pixels) {
  borderWidth_ = std::max<Integer>(1, pixels);
  widget()->update();
}

void Shape::setBorderStyle(Integer style) {
  borderStyle_ = style;
  widget()->update();
}

void Shape::setFillStyle(Integer style) {
  fillStyle_ = style;
  widget()->update();
}

void Shape::setFillColor(Long color) {
  fillColor_ = color;
  widget()->update();
}

}  // namespace platform
