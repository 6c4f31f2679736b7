#include "platform/forms/label.h"

#include "platform/forms/colors.h"

namespace platform {

Label::Label(Container& parent)
    : Control(new QLabel(parent.containerWidget()), SysButtonFace, SysButtonText) {
  label()->setTextFormat(Qt::PlainText);
  label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString Label::Caption() const { return label()->text(); }
void Label::setCaption(const QString& caption) { label()->setText(caption); }

void Label::setAlignment(Integer alignment) {
  alignment_ = alignment;
  Qt::Alignment h = Qt::AlignLeft;
  if (alignment == 1) h = Qt::AlignRight;
  if (alignment == 2) h = Qt::AlignHCenter;
  label()->setAlignment(h | Qt::AlignTop);
}

bool Label::WordWrap() const { return label()->wordWrap(); }
void Label::setWordWrap(bool wrap) { label()->setWordWrap(wrap); }

}  // namespace platform
