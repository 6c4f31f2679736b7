#pragma once
// The legend message window: shows a message picture that came in place of a legend, stretched
// over its client area. For now a shell: loaded hidden, kept alive when the user closes it.
#include "platform/forms/form.h"
#include "platform/forms/image.h"

namespace app {

class Form6 : public platform::Form {
  Q_OBJECT

 public:
  Form6();
  platform::Image Image1;

 protected:
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;
};

}  // namespace app
