#include "shell/frame_objects.h"

#include "shell/form1.h"
#include "app/state/app_state.h"
#include "retrieval/windows/site_choice.h"

namespace app {

void FrameObjects::Timer6_Timer() {
  AppState& st = State();
  Form1& f = form_;
  f.Timer6.setEnabled(false);
  switch (st.form1.DeferredAction) {
    case 1:
      f.Text1.setEnabled(true);
      break;
    case 2:
      f.Text2.setEnabled(true);
      break;
    case 3:
      f.Text3.setEnabled(true);
      break;
    case 7:
      f.Text7.setEnabled(true);
      f.Text7.setText(QStringLiteral("Cleared"));
      break;
    case 11:
      f.Text11.setEnabled(true);
      break;
    case 12:
      f.Text12.setEnabled(true);
      break;
    case 99:
    case 100: {
      const bool open = st.form1.DeferredAction == 99;
      f.Text5.setText(QStringLiteral("Loading"));
      f.Text5.setVisible(true);
      if (open) {
        f.sets().OpenSavedSet(st.sets.CurrSetPath, st.sets.CurrSetFile);
      } else {
        f.ReloadImageSet();
      }
      f.Text5.setVisible(false);
      break;
    }
    case 101:
      if (f.siteChoice()) f.siteChoice()->LoadSiteMap();
      break;
    default:
      break;
  }
  // Set only now: the set actions dispatch events while they work.
  st.form1.DeferredAction = 0;
}

}  // namespace app
