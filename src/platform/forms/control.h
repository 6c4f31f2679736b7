#pragma once
// Base of the controls: a thin object over one Qt widget, with the properties and mouse events
// every control shares. Geometry is kept in twips as set and never read back from Qt; colours
// are stored as Longs (&H00BBGGRR or a system colour).
//
// The control owns its widget until the container's widget is destroyed first; either order of
// destruction is safe.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/forms/container.h"
#include "platform/system/event.h"
#include "platform/system/types.h"

namespace platform {

// Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y in twips.
using MouseHandler = std::function<void(Integer Button, Integer Shift, Single X, Single Y)>;
using MouseEvent = Event<void(Integer Button, Integer Shift, Single X, Single Y)>;

class Control : public QObject {
  Q_OBJECT

 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  QWidget* widget() const { return widget_; }

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void setLeft(float twips);
  void setTop(float twips);
  void setWidth(float twips);  // a negative size is taken as 0
  void setHeight(float twips);
  void Move(float left, float top, float width, float height);

  // The control's own flags, whatever its container shows.
  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text);

  Long BackColor() const { return backColor_; }
  void setBackColor(Long color);
  Long ForeColor() const { return foreColor_; }
  void setForeColor(Long color);

  QString FontName() const { return fontName_; }
  void setFontName(const QString& name);
  float FontSize() const { return fontSize_; }
  void setFontSize(float points);
  bool FontBold() const { return fontBold_; }
  void setFontBold(bool bold);

  void SetFocus();

  MouseEvent MouseDown;
  MouseEvent MouseUp;
  MouseEvent MouseMove;  // Button is the set of held buttons

 protected:
  // `widget` is created by the subclass with `parent.containerWidget()` as its parent.
  Control(QWidget* widget, Long backColor, Long foreColor);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // Palette roles that BackColor and ForeColor set for this kind of widget.
  virtual QPalette::ColorRole backRole() const { return QPalette::Window; }
  virtual QPalette::ColorRole foreRole() const { return QPalette::WindowText; }

 private:
  void applyGeometry();
  void applyColors();
  void applyFont();

  QPointer<QWidget> widget_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  QString toolTip_;
  Long backColor_;
  Long foreColor_;
  bool colorsSet_ = false;
  QString fontName_ = QStringLiteral("MS Sans Serif");
  float fontSize_ = 8.0f;
  bool fontBold_ = false;
};

}  // namespace platform
