#pragma once
// The result list window. For now a shell: it places itself from ListLeft, ListTop, ListWidth
// and ListHeight when it loads and writes its rectangle back when it unloads.
#include "platform/forms/form.h"

namespace app {

class Form9 : public platform::Form {
  Q_OBJECT

 public:
  Form9();

 protected:
  void Form_Load() override;
  void Form_Unload(Integer& Cancel) override;
};

}  // namespace app
