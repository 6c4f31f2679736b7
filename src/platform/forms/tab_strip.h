#pragma once
// A tab strip: one row of tabs of a fixed width and height (twips) along the top, over a raised
// body that fills the rest of the control. Tabs are numbered from 1. Selecting a tab, by the
// user's click or by code (setSelectedIndex, also of the tab already selected), runs Click.
// The strip holds no controls: what lies over its body belongs to its container.
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class TabStrip : public Control {
  Q_OBJECT

 public:
  explicit TabStrip(Container& parent);

  void AddTab(const QString& caption);
  int TabCount() const { return static_cast<int>(captions_.size()); }
  QString TabCaption(int index) const;

  float TabFixedWidth() const { return tabWidth_; }
  void setTabFixedWidth(float twips);
  float TabFixedHeight() const { return tabHeight_; }
  void setTabFixedHeight(float twips);
  // Left edge of the first tab, in twips of the strip.
  float TabsLeft() const { return tabsLeft_; }
  void setTabsLeft(float twips);

  // 0 while no tab is selected.
  int SelectedIndex() const { return selected_; }
  // Selects tab `index` and runs Click; an index outside 1..TabCount is refused.
  void setSelectedIndex(int index);
  // The tab under a point in twips of the strip; 0 when none.
  int TabAt(float xTwips, float yTwips) const;

  Event<void()> Click;

 private:
  // The pixels tab `index` takes when selected or not; empty for no tab.
  QRect tabRect(int index) const;

  QStringList captions_;
  float tabWidth_ = 390;
  float tabHeight_ = 285;
  float tabsLeft_ = 30;
  int selected_ = 0;
};

}  // namespace platform
