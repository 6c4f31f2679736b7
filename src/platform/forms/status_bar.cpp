/*
 * Draws a row of panels side by side from the bar's left edge, and maps pointer positions in twips
 * back to panel numbers. StatusBar owns its panels through raw pointers, which its destructor
 * deletes. Each panel keeps a pointer back to the bar and asks it to repaint when its text, width
 * or picture changes. The widget reads the panels while painting and uses PanelAt for tooltips,
 * clicks and double clicks.
 */
#include "platform/forms/status_bar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

#include "platform/forms/colors.h"
#include "platform/forms/units.h"

namespace platform {

namespace {
class StatusBarWidget : public QWidget {
 public:
  StatusBarWidget(QWidget* parent, StatusBar* bar) : QWidget(parent), bar_(bar) {
    setAutoFillBackground(true);
    setMouseTracking(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Sums the edges in twips and converts each one separately, so pixel rounding does not build
    // up from panel to panel.
    float left = 0;
    const int h = height();
    for (int i = 1; i <= bar_->PanelCount(); ++i) {
      const StatusPanel& panel = bar_->Panels(i);
      const int x0 = TwipsToPixels(left);
      const int x1 = TwipsToPixels(left + panel.Width());
      left += panel.Width();
      // A panel under 3 pixels wide is not drawn, but it still takes up its width.
      if (x1 - x0 < 3) continue;
      const QRect box(x0 + 1, 1, x1 - x0 - 2, h - 2);
      QStyleOptionFrame frame;
      frame.initFrom(this);
      frame.rect = box;
      frame.lineWidth = 1;
      frame.state |= QStyle::State_Sunken;
      style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
      QRect inner = box.adjusted(3, 1, -3, -1);
      if (!panel.Picture().isNull()) {
        // The picture is fitted to the inner height while keeping its proportions and is centred
        // vertically; the text then starts 3 pixels after it.
        const QSize size =
            panel.Picture().size().scaled(inner.height(), inner.height(), Qt::KeepAspectRatio);
        painter.drawImage(
            QRect(QPoint(inner.left(), inner.top() + (inner.height() - size.height()) / 2), size),
            panel.Picture());
        inner.setLeft(inner.left() + size.width() + 3);
      }
      painter.setPen(palette().color(QPalette::WindowText));
      painter.setClipRect(inner);
      const QString text =
          painter.fontMetrics().elidedText(panel.Text(), Qt::ElideRight, inner.width());
      painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, text);
      painter.setClipping(false);
    }
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const int n = bar_->PanelAt(PixelsToTwips(help->pos().x()));
      const QString tip = n > 0 ? bar_->Panels(n).ToolTipText() : QString();
      // With no tip, the tooltip is hidden and the event ignored; either way the event counts as
      // handled.
      if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), tip, this);
      }
      return true;
    }
    return QWidget::event(event);
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressedPanel_ = bar_->PanelAt(static_cast<float>(event->position().x() * TwipsPerPixel));
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const int n = bar_->PanelAt(static_cast<float>(event->position().x() * TwipsPerPixel));
    // A click counts only when the press and the release fall on the same panel.
    const bool same = n > 0 && n == pressedPanel_;
    pressedPanel_ = 0;
    if (same && event->button() == Qt::LeftButton && bar_->PanelClick) bar_->PanelClick(n);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const int n = bar_->PanelAt(static_cast<float>(event->position().x() * TwipsPerPixel));
    pressedPanel_ = 0;  // the release that ends a double click is no second click
    if (n > 0 && event->button() == Qt::LeftButton && bar_->PanelDblClick) bar_->PanelDblClick(n);
  }

 private:
  StatusBar* bar_;
  int pressedPanel_ = 0;
};
}  // namespace

void StatusPanel::setText(const QString& text) {
  text_ = text;
  bar_->changed();
}

void StatusPanel::setWidth(float twips) {
  width_ = twips < 0 ? 0 : twips;
  bar_->changed();
}

void StatusPanel::setPicture(const QImage& picture) {
  picture_ = picture;
  bar_->changed();
}

StatusBar::StatusBar(Container& parent)
    : Control(new StatusBarWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {}

StatusBar::~StatusBar() {
  for (StatusPanel* panel : panels_) delete panel;
}

StatusPanel& StatusBar::AddPanel(float widthTwips, const QString& text) {
  auto* panel = new StatusPanel(this);
  // Negative widths become 0, as in setWidth; PanelAt never finds a panel of zero width.
  panel->width_ = widthTwips < 0 ? 0 : widthTwips;
  panel->text_ = text;
  panels_.push_back(panel);
  changed();
  return *panel;
}

StatusPanel& StatusBar::Panels(int index) const {
  // Positions are 1-based; any other index throws std::out_of_range.
  if (index < 1 || index > PanelCount()) throw std::out_of_range("no such status bar panel");
  return *panels_[static_cast<size_t>(index - 1)];
}

int StatusBar::PanelAt(float xTwips) const {
  float left = 0;
  for (int i = 1; i <= PanelCount(); ++i) {
    const float right = left + panels_[static_cast<size_t>(i - 1)]->Width();
    // Each interval includes its left edge only: with widths 1440 and 2000, x 1440 is panel 2 and
    // x 3440 is no panel.
    if (xTwips >= left && xTwips < right) return i;
    left = right;
  }
  return 0;
}

void StatusBar::changed() {
  if (widget()) widget()->update();
}

}  // namespace platform
