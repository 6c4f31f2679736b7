#include "platform/forms/text_box.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextOption>

#include "platform/forms/colors.h"
#include "platform/forms/control_fonts.h"

namespace platform {

namespace {

QWidget* MakeEditor(QWidget* parent, bool multiLine) {
  if (!multiLine) return new QLineEdit(parent);
  auto* edit = new QTextEdit(parent);
  edit->setAcceptRichText(false);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(QTextEdit::WidgetWidth);
  return edit;
}
}  // namespace

TextBox::TextBox(Container& parent, bool multiLine)
    : Control(MakeEditor(parent.containerWidget(), multiLine), SysWindow, SysWindowText),
      multiLine_(multiLine) {
  // A click with another button than the left one does not take the focus (see eventFilter).
  if (!multiLine_) widget()->setFocusPolicy(Qt::TabFocus);
  if (multiLine_) {
    connect(static_cast<QTextEdit*>(widget()), &QTextEdit::textChanged, this,
            &TextBox::textChanged);
  } else {
    connect(static_cast<QLineEdit*>(widget()), &QLineEdit::textChanged, this,
            &TextBox::textChanged);
  }
}

QString TextBox::Text() const {
  if (multiLine_) return static_cast<QTextEdit*>(widget())->toPlainText();
  return static_cast<QLineEdit*>(widget())->text();
}

void TextBox::setText(const QString& text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (multiLine_) {
    auto* edit = static_cast<QTextEdit*>(widget());
    edit->setPlainText(plain);
    setAlignment(alignment_);  // a new document block takes the default alignment again
  } else {
    // A single-line box shows the line breaks as blanks, never as a second line.
    plain.replace(QChar('\n'), QChar(' '));
    auto* edit = static_cast<QLineEdit*>(widget());
    edit->setText(plain);
    // A line edit scrolls to its caret, which a new text puts at the end: a locked box too
    // narrow for its text would show only the end. Nobody types there, so the caret goes home.
    if (locked_) {
      fitLockedText();
      edit->setCursorPosition(0);
    }
  }
}

// A read-only line whose text is wider than the box (the stand-in fonts are wider than the
// ones the boxes were sized for, and a count-down grows an hours part) is drawn in a smaller
// size instead of being cut.
void TextBox::fitLockedText() {
  auto* edit = static_cast<QLineEdit*>(widget());
  QStyleOptionFrame opt;
  opt.initFrom(edit);
  opt.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
  const int room =
      edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width() - 4;
  const QFont f = FitFontToWidth(MakeFont(FontName(), FontSize(), FontBold()), edit->text(), room);
  if (edit->font() != f) edit->setFont(f);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  if (!multiLine_ && watched == widget() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && widget()->isEnabled()) {
    widget()->setFocus(Qt::MouseFocusReason);
  }
  return Control::eventFilter(watched, event);
}

void TextBox::setLocked(bool locked) {
  locked_ = locked;
  widget()->setContextMenuPolicy(locked ? Qt::PreventContextMenu : Qt::DefaultContextMenu);
  if (multiLine_) {
    static_cast<QTextEdit*>(widget())->setReadOnly(locked);
  } else {
    static_cast<QLineEdit*>(widget())->setReadOnly(locked);
  }
}

void TextBox::setAlignment(Integer alignment) {
  alignment_ = alignment;
  Qt::Alignment h = Qt::AlignLeft;
  if (alignment == 1) h = Qt::AlignRight;
  if (alignment == 2) h = Qt::AlignHCenter;
  if (multiLine_) {
    auto* doc = static_cast<QTextEdit*>(widget())->document();
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(h);
    doc->setDefaultTextOption(option);
  } else {
    static_cast<QLineEdit*>(widget())->setAlignment(h | Qt::AlignVCenter);
  }
}

void TextBox::textChanged() {
  const QString now = Text();
  if (now == lastText_) return;  // formatting-only changes of the document
  lastText_ = now;
  if (Change) Change();
}

}  // namespace platform
