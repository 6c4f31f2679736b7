#include "shell/windows.h"

#include "app/windows/form4_options.h"
#include "geo/windows/form7_city_markers.h"
#include "shell/form1.h"

namespace shell {

Windows::Windows() = default;

Windows::~Windows() {
  // Form1 goes first: its objects may still refer to the other windows.
  form1.reset();
}

std::vector<platform::Form*> Windows::UnloadOrder() const {
  std::vector<platform::Form*> order;
  for (platform::Form* form :
       std::initializer_list<platform::Form*>{form2.get(), form4.get(), form5.get(), form6.get(),
                                              form7.get(), form8.get(), form9.get()}) {
    if (form) order.push_back(form);
  }
  return order;
}

}  // namespace shell
