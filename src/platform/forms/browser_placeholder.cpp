/*
 * A bare child widget, filled white because setBackColor, unlike the constructor, applies colours.
 */
#include "platform/forms/browser_placeholder.h"

#include <QWidget>

namespace platform {

BrowserPlaceholder::BrowserPlaceholder(Container& parent)
    : Control(new QWidget(parent.containerWidget()), 0xFFFFFF, 0) {
  setBackColor(0xFFFFFF);
}

}  // namespace platform
