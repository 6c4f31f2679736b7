#pragma once
// The process's note in panel 1 of the status bar: a file of the directory page passed over, for
// one. Every load of WebBrowser1 resets the progress display, which empties that panel, and a
// refresh hands over to such a load right after its note; the note is kept through those resets
// until another note takes the panel or the note is withdrawn.
#include <QString>

#include "platform/forms/status_bar.h"

namespace retrieval {

class StatusPanelNote {
 public:
  StatusPanelNote(platform::StatusBar& bar, int panel) : bar_(bar), panel_(panel) {}

  // Shows text and keeps it; an empty text withdraws the note kept (the panel is emptied when it
  // still shows that note, and left alone when it shows another).
  void Show(const QString& text);
  // The progress display's reset: the panel shows the note kept, or nothing. A text that was put
  // in the panel since the note was shown is another note: it ends the one kept, and the reset
  // empties the panel as it always did.
  void Reset();

 private:
  platform::StatusPanel& Panel() const { return bar_.Panels(panel_); }

  platform::StatusBar& bar_;
  int panel_;
  QString kept_;
};

}  // namespace retrieval
