#include "shell/windows.h"

#include "shell/form1.h"

namespace app {

Windows::Windows() = default;

Windows::~Windows() {
  // Form1 goes first: its objects may still refer to the other windows.
  form1.reset();
}

std::vector<platform::Form*> Windows::UnloadOrder() const {
  std::vector<platform::Form*> order;
  for (platform::Form* form :
       {static_cast<platform::Form*>(form2.get()), form4.get(),
        static_cast<platform::Form*>(form5.get()), static_cast<platform::Form*>(form6.get()),
        form7.get(), static_cast<platform::Form*>(form8.get()),
        static_cast<platform::Form*>(form9.get()), form10.get(), frmMsgWindNav.get()}) {
    if (form) order.push_back(form);
  }
  return order;
}

}  // namespace app
