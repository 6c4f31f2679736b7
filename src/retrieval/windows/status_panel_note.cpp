/*
 * Remembers the note last put in one status-bar panel, so that Reset shows it again while it is
 * still the panel's text and clears it otherwise.
 */
#include "retrieval/windows/status_panel_note.h"

namespace retrieval {

void StatusPanelNote::Show(const QString& text) {
  if (text.isEmpty()) {
    if (!kept_.isEmpty() && Panel().Text() == kept_) Panel().setText(QString());
  } else {
    Panel().setText(text);
  }
  kept_ = text;
}

void StatusPanelNote::Reset() {
  if (Panel().Text() != kept_) kept_.clear();
  Panel().setText(kept_);
}

}  // namespace retrieval
