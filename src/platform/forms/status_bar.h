#pragma once
// A status bar of panels (numbered from 1), drawn along its width from the left. Each panel has
// a Width in twips, a Text, an optional small Picture shown before the text, and a ToolTipText
// shown while the pointer rests on it. PanelClick and PanelDblClick pass the panel's number;
// MouseDown (of Control) reports any press on the bar.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class StatusBar;

class StatusPanel {
 public:
  QString Text() const { return text_; }
  void setText(const QString& text);
  float Width() const { return width_; }
  void setWidth(float twips);  // a negative width is taken as 0
  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text) { toolTip_ = text; }
  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& picture);

 private:
  friend class StatusBar;
  explicit StatusPanel(StatusBar* bar) : bar_(bar) {}
  StatusBar* bar_;
  QString text_;
  float width_ = 1440;
  QString toolTip_;
  QImage picture_;
};

class StatusBar : public Control {
  Q_OBJECT

 public:
  explicit StatusBar(Container& parent);
  ~StatusBar() override;

  // Adds a panel at the end and answers it.
  StatusPanel& AddPanel(float widthTwips, const QString& text = QString());
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Panel `index`, 1 to PanelCount.
  StatusPanel& Panels(int index) const;
  // The panel under a point given in twips of the bar; 0 when none.
  int PanelAt(float xTwips) const;

  Event<void(int panel)> PanelClick;
  Event<void(int panel)> PanelDblClick;

 private:
  friend class StatusPanel;
  void changed();
  std::vector<StatusPanel*> panels_;
};

}  // namespace platform
