#pragma once
// The dispatcher of the main window's deferred actions (Timer6): work that runs a moment after
// the event that asked for it has returned. Callers arm an action with DeferredTimer::Defer;
// every armed action runs once, after its own delay, and none is lost when another is armed
// meanwhile. Also the right-click handlers of the boxes that only need their edit menu kept shut
// (Text2, Text11, Text12), and the status note Text5.
#include <functional>

#include "app/state/sets_state.h"
#include "app/windows/deferred_timer.h"
#include "platform/forms/text_box.h"

namespace app {

struct DeferredControls {
  platform::TextBox& distance;    // Text1
  platform::TextBox& countDown;   // Text2
  platform::TextBox& stamp;       // Text3
  platform::TextBox& latLon;      // Text7
  platform::TextBox& loopDelay;   // Text11
  platform::TextBox& zoomFactor;  // Text12
  platform::TextBox& note;        // Text5
};

struct DeferredHooks {
  std::function<void(const QString& SetPath, const QString& SetFile)> OpenSavedSet;  // 99
  std::function<void()> ReloadImageSet;                                              // 100
  // 101: the national selector page in WebBrowser2 and the map picture in the side pane (a
  // missing picture shows as none).
  std::function<void()> LoadSiteMap;
  // 102: the layer panel's rebuild of the loaded frames. A code of its own: a reload asked
  // meanwhile must not be taken for it, nor it for the reload.
  std::function<void()> RebuildLayers;
};

class DeferredActionRunner {
 public:
  DeferredActionRunner(DeferredControls controls, DeferredTimer& deferred, const SetsState& sets,
                       DeferredHooks hooks)
      : c_(controls), deferred_(deferred), sets_(sets), hooks_(std::move(hooks)) {}

  // The tick: runs each pending action whose delay has passed, in the order they were armed,
  // then starts the timer again for those still waiting.
  void Timer6_Timer();

  void Text2_MouseDown(Integer Button);
  void Text11_MouseDown(Integer Button);
  void Text12_MouseDown(Integer Button);
  void Text5_Click();

 private:
  void run(DeferredCode code);
  void armBox(Integer Button, platform::TextBox& box, DeferredCode code);

  DeferredControls c_;
  DeferredTimer& deferred_;
  const SetsState& sets_;
  DeferredHooks hooks_;
};

}  // namespace app
