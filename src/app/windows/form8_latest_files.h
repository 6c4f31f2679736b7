#pragma once
// The latest-files window. For now a shell: it places itself from FilesLeft, FilesTop,
// FilesWidth and FilesHeight when it loads, and writes its rectangle back into them when it
// unloads, so that the settings record written after it carries the place it had.
#include "app/state/settings.h"
#include "platform/forms/form.h"

namespace app {

class Form8 : public platform::Form {
  Q_OBJECT

 public:
  // The settings it is placed from and writes its place into; they must outlive it.
  explicit Form8(Settings& settings);

 protected:
  void Form_Load() override;
  void Form_Unload(Integer& Cancel) override;

 private:
  Settings& settings_;
};

}  // namespace app
