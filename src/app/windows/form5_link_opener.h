#pragma once
// The link-opener window: never shown; its browser hands pages to a browser outside the program.
// For now a shell: it loads hidden and only hides when the user closes it.
#include "app/state/paths.h"
#include "platform/forms/form.h"
#include "platform/web/browser_control.h"

namespace app {

class Form5 : public platform::Form {
  Q_OBJECT

 public:
  // The paths it takes its blank page from; they must outlive it.
  explicit Form5(const Paths& paths);
  platform::BrowserControl WebBrowser1;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  const Paths& paths_;
};

}  // namespace app
