#pragma once
// The question of the navigate and restart window by NavMode, and which of its two option
// panels it shows.
#include <QString>

#include <optional>

#include "app/state/process_state.h"

namespace retrieval {

struct NavQuestion {
  QString text;         // lines joined by CR LF, starting with a line break
  bool restartOptions;  // the restart options panel is shown
  bool products;        // the product panel is shown
};

// The question of modes 0, 1 and 2; nothing for any other mode (the window stays as designed).
// target: the site named in modes 0 and 1.
std::optional<NavQuestion> NavQuestionFor(app::NavWindowMode navMode, const QString& target);

}  // namespace retrieval
