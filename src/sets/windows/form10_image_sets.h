#pragma once
// The image-sets window "Cumulor - Image Sets": the saved sets under the sets folder with their
// site, product, image count and first and last time; sorting by any column; rename in place;
// delete; and the open and save-as requests it leaves for the main window (SetRequest) before
// it closes. Modal; it never opens or saves a set itself.
#include <QString>

#include <functional>
#include <vector>

#include "sets/windows/set_state_parts.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_list.h"

namespace sets {

class Form10 : public platform::Form {
  Q_OBJECT

 public:
  // loadedSetDir: the folder of the set shown in the main window (empty when none).
  // isKnownSite: the site table, for the check of a set before it is opened.
  Form10(const SetStateParts& state, std::function<QString(const QString&)> siteName,
         std::function<QString(const QString&)> viewName, KnownSite isKnownSite,
         QString loadedSetDir, SetFileSystem& fs, QWidget* owner);
  ~Form10() override;

  void ShowModal() { platform::Form::ShowModal(owner_); }

  platform::TextBox Text1;           // name for "Save As"
  platform::CommandButton Command1;  // "Open"
  platform::CommandButton Command2;  // "Delete"
  platform::CommandButton Command3;  // "Save As"
  platform::ListView ListView1;      // one row per set

  // The rows as listed now, in their shown order.
  const std::vector<SetRow>& rows() const { return rows_; }
  // Selects row i (0-based).
  void SelectRow(int i);
  // The handlers, callable by tests.
  void ListView1_ColumnClick(int column);  // 0-based
  void ListView1_AfterLabelEdit(const QString& NewString);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void F10ToolT();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  void Refill();
  void ShowRows();
  int Selected() const;

  SetStateParts state_;
  std::function<QString(const QString&)> siteName_, viewName_;
  KnownSite isKnownSite_;
  QString loadedSetDir_;
  SetFileSystem& fs_;
  QWidget* owner_;
  std::vector<SetRow> rows_;
};

}  // namespace sets
