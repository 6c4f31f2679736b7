/*
 * Keeps the clock panel of the status bar in step with ClockOff and ClockFormat. ClockTick chooses
 * between drawing and clearing. The mouse and double-click handlers change a setting and then call
 * ClockTick, so the panel shows the change at once instead of at the next one-second tick.
 */
#include "app/windows/status_clock.h"

#include <QLocale>

#include "app/form1_controls/form1_controls.h"
#include "app/logic/clock_text.h"
#include "platform/timing/clock.h"

namespace app {

void StatusClock::ClockText() {
  // A bar with fewer panels than PanelClock is left untouched.
  if (c_.statusBar.PanelCount() < PanelClock) return;
  // The locale without a country ("C") has no separators of its own: "/" and ":".
  const QLocale locale;
  const ClockSeparators separators =
      locale.language() == QLocale::C
          ? ClockSeparators{}
          : SeparatorsOfFormats(locale.dateFormat(QLocale::ShortFormat),
                                locale.timeFormat(QLocale::ShortFormat));
  // With no text for the format, the panel keeps whatever it showed before.
  if (const auto text =
          ClockTextAt(settings_.ClockFormat, platform::clock().nowUtc(), separators)) {
    c_.statusBar.Panels(PanelClock).setText(*text);
  }
}

void StatusClock::clearPanel() {
  if (c_.statusBar.PanelCount() >= PanelClock) c_.statusBar.Panels(PanelClock).setText(QString());
}

void StatusClock::ClockTick() {
  if (settings_.ClockOff == 0) {
    ClockText();
  } else {
    clearPanel();
  }
}

void StatusClock::StatusBar1_MouseDown(Integer Button) {
  // Only the right button (2) steps the format.
  if (Button != 2) return;
  settings_.ClockFormat = NextClockFormat(settings_.ClockFormat);
  ClockTick();
}

void StatusClock::StatusBar1_PanelDblClick(int panel) {
  if (panel != PanelClock) return;
  // Any value other than 1 becomes 1, so 2 also switches the clock off.
  settings_.ClockOff = settings_.ClockOff != 1 ? 1 : 0;
  ClockTick();
}

}  // namespace app
