#pragma once
// The result list window. For now a shell: it places itself from ListLeft, ListTop, ListWidth
// and ListHeight when it loads and writes its rectangle back when it unloads.
#include "app/state/settings.h"
#include "platform/forms/form.h"

namespace app {

class Form9 : public platform::Form {
  Q_OBJECT

 public:
  // The settings it is placed from and writes its place into; they must outlive it.
  explicit Form9(Settings& settings);

 protected:
  void Form_Load() override;
  void Form_Unload(Integer& Cancel) override;

 private:
  Settings& settings_;
};

}  // namespace app
