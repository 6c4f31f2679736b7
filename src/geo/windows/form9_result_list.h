#pragma once
// The result list window: the distance/direction and ETA readouts the measurements list, as
// rows of a name the user types and the readout. Rows can be moved, deleted, cleared and
// exported as a text file. The user's close hides the window (rows stay); the program's exit
// unloads it. Its rectangle, column widths and two menu settings live in the settings.
#include <QString>
#include <vector>

#include "app/state/settings.h"
#include "geo/logic/result_list_export.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu.h"

namespace geo {

class Form9 : public platform::Form {
  Q_OBJECT

 public:
  // settings: the List* values, EtaListMode (titles) and MsgStopFlags (its two questions).
  explicit Form9(app::Settings& settings);

  // Appends a row with an empty name, showing the window when it is hidden.
  void AddRow(const QString& value);
  // Caption and second header by EtaListMode (mode 0 leaves them as they are).
  void ApplyListTitles();
  std::vector<EtaListRow> Rows() const;
  // Why the last export failed; empty after a success.
  QString lastExportError() const { return lastExportError_; }

  platform::ListView ListView1;
  platform::PopupMenu mnuPop1;
  platform::MenuItem& mnuMoveUp;
  platform::MenuItem& mnuMovedown;
  platform::MenuItem& mnuToTop;
  platform::MenuItem& mnuToBot;
  platform::MenuItem& mnuSep1;
  platform::MenuItem& mnuDelete;
  platform::MenuItem& mnuSep2;
  platform::MenuItem& mnuClearList;
  platform::MenuItem& mnuSaveList;
  platform::MenuItem& mnuSep3;
  platform::MenuItem& mnuExitClear;
  platform::MenuItem& mnuOnTop;

  void mnuMoveUp_Click();
  void mnuMovedown_Click();
  void mnuToTop_Click();
  void mnuToBot_Click();
  void mnuDelete_Click();
  void mnuClearList_Click();
  void mnuSaveList_Click();
  void mnuExitClear_Click();
  void mnuOnTop_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;

 private:
  void MoveSelected(int target);
  void ApplyColumnWidths();

  app::Settings& settings_;
  QString lastExportError_;
};

}  // namespace geo
