#pragma once
// The main window's image-set commands: the reload of the current set (Timer6), save, save as,
// open (through the file dialog or the image-sets window), deletion and packing of frames,
// deletion of the frames above the selected tab, and deletion of a saved set.
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "app/form1_controls/form1_controls.h"
#include "app/form1_controls/display_services.h"
#include "app/windows/deferred_timer.h"
#include "sets/windows/set_state_parts.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/system/result.h"
#include "platform/timing/timer.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"
#include "sets/windows/sets_objects.h"
#include "sets/windows/work_removal.h"

namespace sets {

// The main window's controls these commands use.
struct SetControls {
  platform::Form& form1;                                      // Form1: caption, message owner
  platform::TextBox& countDown;                               // Text2
  platform::TextBox& interval;                                // Text4: refresh interval
  platform::TextBox& statusNote;                              // Text5
  platform::CheckBox& fitToImage;                             // Check5: fit window to image
  platform::CommandButton& shutDownRestart;                   // Command7
  platform::CommandButton& pauseResume;                       // Command9
  platform::StatusBar& statusBar;                             // StatusBar1
  platform::ImageList& modePictures;                          // ImageList1: status pictures
  platform::Timer& downloadStep;                              // Timer3
  platform::Timer& loop;                                      // Timer4
  app::DeferredTimer& deferred;                               // Timer6: deferred actions
  platform::TabStrip& tabs;                                   // TabStrip1
  platform::ControlArray<platform::Image>& tabImages;         // Image1(1..20)
  platform::ControlArray<platform::CheckBox>& skipBoxes;      // Check4(1..20)
  platform::ControlArray<platform::PictureBox>& stampStrips;  // Picture8(1..20)
  platform::MenuItem& deleteChecked;  // mnuDelete: "Delete Checked Images (and pack)"
  // The pop-up menu's other image-set entries, which Wire() gives their handlers.
  platform::MenuItem& reloadCurrentSet;  // mnuReOpenCurrSet: "Reload Last Current Image Set"
  platform::MenuItem& setsWindow;        // mnuOpenSetWind: the image-sets window
  platform::MenuItem& save;              // mnuSave
  platform::MenuItem& openSet;           // mnuOpenSet
  platform::MenuItem& saveSetAs;         // mnuSaveSet
  platform::MenuItem& deleteSet;         // mnuDeleteSet
  platform::MenuItem& deleteAbove;       // mnuReset: "Delete All Above The Selected Tab"
};

// What the commands need of the other subsystems; the shell fills these in.
struct SetHooks {
  std::function<app::DisplayServices&()> Display;
  std::function<void(Integer NoWorldFile)> ComposeLatScales;
  // Frame n composed from its layer files, or why not.
  std::function<platform::Result<QImage>(Integer n)> ComposeImageLayers;
  std::function<void()> ClearClicks;
  std::function<void()> FitFormToImage;
  std::function<void()> ShowCenterReadout;
  std::function<void()> MuteSkipClick;
  std::function<void(bool Enabl)> DisableEnableTimers;
  std::function<void()> ClearLatestFiles;
  std::function<void()> MoveMapAside;
  std::function<void()> ParkWebBrowser1;  // WebBrowser1 to the blank start page
  std::function<QString(const QString& siteId)> GetSiteName;
  // Whether a site id is a site of the site table; a record naming any other is refused.
  KnownSite IsKnownSite;
  // The product's index and main-window caption name; nothing for an unknown code.
  std::function<std::optional<Integer>(const QString& code)> ProductIndex;
  std::function<QString(const QString& code)> ProductCaptionName;
  std::function<QString(const QString& code)> ProductListName;  // "View" of the sets window
  std::function<void(const QString& serverBase, const QString& code, const QString& siteId)>
      BuildOverlayUrls;
};

class SetCommands {
 public:
  // `record` writes the current-set record (WriteSetRecord) and stays owned here.
  SetCommands(SetControls controls, SetHooks hooks, SetStateParts state,
              std::unique_ptr<SetsObjects> record);

  // Gives the image-set entries of the pop-up menu their handlers (once).
  void Wire();

  // The file system the commands work on (tests put a failing one in place).
  void setFileSystem(SetFileSystem* fs) { fs_ = fs ? fs : &disk_; }

  void ReloadImageSet();
  void OpenSavedSet(const QString& SetPath, const QString& SetFile);
  void WriteSetRecord();
  QString CurrSetPath() const { return state_.sets.CurrSetPath; }
  QString CurrSetFile() const { return state_.sets.CurrSetFile; }
  void mnuReOpenCurrSet_Click();
  void mnuOpenSetWind_Click();
  void mnuSave_Click();
  void mnuOpenSet_Click();
  void mnuSaveSet_Click();
  void mnuDeleteSet_Click();
  void mnuDelete_Click();
  void mnuReset_Click();

  void PrepareOpenSet();
  // True when the set was written.
  bool SaveImageSet(const QString& SetPath, const QString& SetFile);

  // The folder of the set shown now; empty when none.
  QString LoadedSetDir() const;

  // The image-sets window, shown modally by mnuOpenSetWind (tests replace it).
  std::function<void()> showSetsWindow;

 private:
  void StopBlock();
  void ClearFrames();
  void SetSkipBox(int n, Integer value, bool enabled);
  void ReloadError(const QString& stepText);
  void SetCaption(const QString& productName, const QString& setPart);
  QString SetCaptionPart() const;
  bool AnyFrameUsed() const;
  void RememberShownSet();
  QString DialogDir() const;
  void ReleaseReloadHold();
  // Whether a save asks before it replaces a set that the caller has not asked about: a save as
  // asks whenever the folder it writes holds a set.
  enum class OverASet { Ask, AskedBefore };
  bool SaveTo(const QString& SetPath, const QString& SetFile, OverASet over);
  // Asks before the loop replaces a set of another site or product, or with fewer images than
  // the set holds; true to go on.
  bool ConfirmReplacing(const SavePlace& place, const SetRecord& loop);
  // What the set at place holds that the loop would not: another site or product, more images.
  QStringList ReplacingNotes(const SavePlace& place, const SetRecord& loop) const;
  // The site's name and the product code a record shows.
  QString View(const SetRecord& r) const;
  // The reload's part: the loop takes the name kept with it, when that set shows the loop's
  // site and product.
  void ResolveLoopName(const SetRecord& rec);
  bool SameSiteAndProduct(const LoopName& named, const SetRecord& loop) const;
  // The work folders an open or a save left (the earlier loop, the set's old copy) go a moment
  // after it, when the new loop is on the screen, off the window thread (WorkRemoval). `before`:
  // the clean-up journals that lay there before the change.
  void RemoveWorkLater(const QStringList& before);
  QStringList CleanUpJournals() const;

  SetControls c_;
  SetHooks hooks_;
  SetStateParts state_;
  std::unique_ptr<SetsObjects> record_;
  DiskFileSystem disk_;
  SetFileSystem* fs_ = &disk_;
  bool reloadHold_ = false;  // the reload menu holds the timers until the reload has run
  // The set shown before an open was asked for, put back when the open fails.
  QString shownPath_, shownFile_;
  platform::Timer workRemoval_{0, false};
  QStringList ownCleanUps_;  // the clean-up journals of this run's changes, not yet handed over
  // Last: it stops before the file systems it uses go.
  WorkRemoval remover_;
};

}  // namespace sets
