#pragma once
// A text box, single-line or multi-line (fixed when it is made). Change runs whenever the
// text changes, by the user or by code. Line breaks may be given as CR LF or LF; Text returns
// them as LF. Alignment 0 left, 1 right, 2 centre. Locked = read-only (still selectable).
// Only the left button gives a single-line box the focus: a right click (which the program
// takes for its own actions, such as changing a readout's format) leaves the focus where it
// is, and a locked box shows no menu of its own.
#include <QLineEdit>
#include <QTextEdit>
#include <functional>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

class TextBox : public Control {
  Q_OBJECT

 public:
  explicit TextBox(Container& parent, bool multiLine = false);

  bool MultiLine() const { return multiLine_; }
  QString Text() const;
  void setText(const QString& text);
  bool Locked() const { return locked_; }
  void setLocked(bool locked);
  Integer Alignment() const { return alignment_; }
  void setAlignment(Integer alignment);

  Event<void()> Change;

 protected:
  QPalette::ColorRole backRole() const override { return QPalette::Base; }
  QPalette::ColorRole foreRole() const override { return QPalette::Text; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void textChanged();
  void fitLockedText();

  bool multiLine_;
  bool locked_ = false;
  Integer alignment_ = 0;
  QString lastText_;
};

}  // namespace platform
