/*
 * Draws a row of equally wide tabs over a raised body and selects the tab under a left click.
 * TabStrip holds the captions, the tab size, the left offset and the selected index (1-based); its
 * widget reads these back while painting and calls TabAt and setSelectedIndex on presses. Setting
 * the index repaints only the old and new tabs' rectangles, so tabRect must cover everything that
 * painting a tab touches.
 */
#include "platform/forms/tab_strip.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "platform/forms/colors.h"
#include "platform/forms/units.h"

namespace platform {

namespace {
class TabStripWidget : public QWidget {
 public:
  TabStripWidget(QWidget* parent, TabStrip* strip) : QWidget(parent), strip_(strip) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const int tabTop = 1;
    const int tabBottom = TwipsToPixels(strip_->TabFixedHeight());
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // Body: a raised panel below the tab row.
    const QRect body(0, tabBottom, width() - 1, height() - tabBottom - 1);
    painter.setPen(light);
    painter.drawLine(body.topLeft(), body.topRight());
    painter.drawLine(body.topLeft(), body.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(body.bottomLeft(), body.bottomRight());
    painter.drawLine(body.topRight(), body.bottomRight());
    for (int i = 1; i <= strip_->TabCount(); ++i) {
      const float left = strip_->TabsLeft() + strip_->TabFixedWidth() * static_cast<float>(i - 1);
      const int x0 = TwipsToPixels(left);
      const int x1 = TwipsToPixels(left + strip_->TabFixedWidth()) - 1;
      const bool selected = i == strip_->SelectedIndex();
      // The selected tab reaches one pixel higher and down to the body's top line; the other tabs
      // stop one pixel short at both ends.
      const int top = selected ? tabTop - 1 : tabTop + 1;
      const int bottom = selected ? tabBottom : tabBottom - 1;
      QRect tab(QPoint(x0, top), QPoint(x1, bottom));
      // Tabs outside the repainted region are skipped; the check reaches one row below the tab,
      // down to the body's top line.
      if (!event->region().intersects(tab.adjusted(0, 0, 0, 1))) continue;  // nothing to repaint
      painter.fillRect(tab, palette().color(QPalette::Window));
      painter.setPen(light);
      painter.drawLine(tab.bottomLeft(), tab.topLeft());
      painter.drawLine(tab.topLeft(), tab.topRight());
      painter.setPen(dark);
      painter.drawLine(tab.topRight(), tab.bottomRight());
      if (selected) {
        // The selected tab opens into the body.
        painter.setPen(palette().color(QPalette::Window));
        // Overwrites the body's light top line under the selected tab, leaving the tab's corners
        // in place.
        painter.drawLine(QPoint(x0 + 1, tabBottom), QPoint(x1 - 1, tabBottom));
      }
      QFont font = painter.font();
      font.setBold(selected);
      painter.setFont(font);
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(tab, Qt::AlignCenter, strip_->TabCaption(i));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int n = strip_->TabAt(static_cast<float>(event->position().x() * TwipsPerPixel),
                                static_cast<float>(event->position().y() * TwipsPerPixel));
    if (n > 0) strip_->setSelectedIndex(n);
  }

 private:
  TabStrip* strip_;
};
}  // namespace

TabStrip::TabStrip(Container& parent)
    : Control(new TabStripWidget(parent.containerWidget(), this), SysButtonFace, SysButtonText) {}

void TabStrip::AddTab(const QString& caption) {
  captions_ << caption;
  widget()->update();
}

QString TabStrip::TabCaption(int index) const {
  return index >= 1 && index <= TabCount() ? captions_[index - 1] : QString();
}

void TabStrip::setTabFixedWidth(float twips) {
  // Non-positive widths and heights are ignored, but the strip repaints anyway.
  if (twips > 0) tabWidth_ = twips;
  widget()->update();
}

void TabStrip::setTabFixedHeight(float twips) {
  if (twips > 0) tabHeight_ = twips;
  widget()->update();
}

void TabStrip::setTabsLeft(float twips) {
  tabsLeft_ = twips < 0 ? 0 : twips;
  widget()->update();
}

QRect TabStrip::tabRect(int index) const {
  if (index < 1 || index > TabCount()) return {};
  const float left = tabsLeft_ + tabWidth_ * static_cast<float>(index - 1);
  // The selected tab stands a pixel higher and opens into the body's top line.
  return QRect(QPoint(TwipsToPixels(left), 0),
               QPoint(TwipsToPixels(left + tabWidth_) - 1, TwipsToPixels(tabHeight_)));
}

void TabStrip::setSelectedIndex(int index) {
  // An index out of range changes nothing and raises no Click; selecting the current index raises
  // Click again.
  if (index < 1 || index > TabCount()) return;
  if (index != selected_) {
    // Only the two tabs change: the controls that lie over the body are not repainted.
    widget()->update(tabRect(selected_));
    widget()->update(tabRect(index));
    selected_ = index;
  }
  if (Click) Click();
}

int TabStrip::TabAt(float xTwips, float yTwips) const {
  // Example: with TabsLeft 100 and width 1200, x 2600 falls in tab (2600 - 100) / 1200 + 1 = 3, if
  // there are at least 3 tabs; points left of the tabs or outside the tab row give 0.
  if (yTwips < 0 || yTwips >= tabHeight_ || xTwips < tabsLeft_) return 0;
  const int n = static_cast<int>((xTwips - tabsLeft_) / tabWidth_) + 1;
  return n <= TabCount() ? n : 0;
}

}  // namespace platform
