#pragma once
// The link-opener window: never shown; its browser hands pages to a browser outside the program.
// For now a shell: it loads hidden and only hides when the user closes it.
#include "platform/web/browser_control.h"
#include "platform/forms/form.h"

namespace app {

class Form5 : public platform::Form {
  Q_OBJECT

 public:
  Form5();
  platform::BrowserControl WebBrowser1;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;
};

}  // namespace app
