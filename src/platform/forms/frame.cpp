/*
 * Backs a frame with a group box: the caption is the box's title, and the border style decides
 * whether the box is drawn flat.
 */
#include "platform/forms/frame.h"

#include "platform/forms/colors.h"

namespace platform {

Frame::Frame(Container& parent)
    : Control(new QGroupBox(parent.containerWidget()), SysButtonFace, SysButtonText) {}

QString Frame::Caption() const { return static_cast<QGroupBox*>(widget())->title(); }
void Frame::setCaption(const QString& caption) {
  static_cast<QGroupBox*>(widget())->setTitle(caption);
}

void Frame::setBorderStyle(Integer style) {
  borderStyle_ = style;
  // Only style 0 gives a flat box; any other value keeps the box's border.
  static_cast<QGroupBox*>(widget())->setFlat(style == 0);
}

}  // namespace platform
