/*
 * Lists the saved sets and acts on them from a modal window. Refill reads the rows from disk with
 * ListSets and sorts them by the stored column and order. ShowRows then draws rows_ in that order,
 * so list position n is always rows_ index n-1, and Selected and SelectRow depend on this. Rename
 * and delete change the disk at once and keep the main window's caption and current set path in
 * step. Open and Save As only check their input, leave a SetRequest with the path, and unload.
 * Placement and column widths go back into the settings in Form_QueryUnload.
 */
#include "sets/windows/form10_image_sets.h"

#include <QDir>

#include <algorithm>

#include "app/logic/message_flags.h"
#include "app/windows/show_msg_wind.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_save.h"
#include "platform/system/twips.h"

namespace sets {

namespace {

// The order of these headers gives the column index that ColumnClick passes to SortSets and that
// SetsSortColumn stores, which is why that setting is clamped to 0..5 wherever it is read.
const char* const kHeaders[] = {"Set Name", "Radar Site", "View", "No.", "First", "Last"};

// Rounds to the nearest pixel by adding 0.5 before truncation: with 15 twips per pixel, 1440 twips
// gives 96.0 + 0.5, which is 96, and 1450 gives 96.67 + 0.5, which is 97.
int Px(Single twips) { return static_cast<int>(twips / platform::TwipsPerPixel + 0.5f); }
constexpr Long kDamagedColor = 0x0000A0;  // dark red (BGR)

}  // namespace

// Only wires the controls to the handlers here; the list is filled in Form_Load. loadedSetDir_
// lets ListSets mark the row of the set shown in the main window, and isKnownSite_ is used only by
// the check in Command1_Click.
Form10::Form10(const SetStateParts& state, std::function<QString(const QString&)> siteName,
               std::function<QString(const QString&)> viewName, KnownSite isKnownSite,
               QString loadedSetDir, SetFileSystem& fs, QWidget* owner)
    : Text1(*this),
      Command1(*this),
      Command2(*this),
      Command3(*this),
      ListView1(*this),
      state_(state),
      siteName_(std::move(siteName)),
      viewName_(std::move(viewName)),
      isKnownSite_(std::move(isKnownSite)),
      loadedSetDir_(std::move(loadedSetDir)),
      fs_(fs),
      owner_(owner) {
  setCaption(QStringLiteral("Cumulor - Image Sets"));
  setEscapeCloses(true);
  Text1.setFontName(QStringLiteral("Lucida Sans Unicode"));
  Command1.setCaption(QStringLiteral("Open"));
  Command2.setCaption(QStringLiteral("Delete"));
  Command3.setCaption(QStringLiteral("Save As"));
  // The three buttons sit in one row under the name box, 1200 wide with 120 between them.
  // ListView1 has no place yet: Form_Resize puts it below them, starting at 1140.
  Command1.Move(120, 600, 1200, 420);
  Command2.Move(1440, 600, 1200, 420);
  Command3.Move(2760, 600, 1200, 420);
  Text1.Move(120, 120, 3840, 360);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };

  // A single selection matches the handlers, which all act on the one row that Selected returns. A
  // click on the selected row starts a label edit, and its end arrives in ListView1_AfterLabelEdit
  // as a rename.
  ListView1.setMultiSelect(false);
  ListView1.setFullRowSelect(true);
  ListView1.setAlternatingRowColors(true);
  ListView1.setLabelEdit(true);
  ListView1.setLabelEditStart(platform::LabelEditStart::SelectedClick);
  ListView1.setFontName(QStringLiteral("Lucida Sans Unicode"));
  QStringList headers;
  for (const char* h : kHeaders) headers << QString::fromLatin1(h);
  ListView1.setColumnHeaders(headers);
  ListView1.setColumnAlignment(3, platform::ColumnAlign::Center);
  ListView1.ColumnClick = [this](int column) { ListView1_ColumnClick(column); };
  // Copies the clicked set's name into the Save As box, so saving over a listed set starts from
  // its exact name.
  ListView1.ItemClick = [this](int) {
    const int i = Selected();
    if (i >= 0) Text1.setText(rows_[static_cast<std::size_t>(i)].name);
  };
  // A double-click on any cell of a row opens its set, the name's cell too (a click on the
  // selected row's name, or F2, renames it).
  ListView1.ItemDblClick = [this](int, int) { Command1_Click(); };
  ListView1.AfterLabelEdit = [this](int, const QString& text) { ListView1_AfterLabelEdit(text); };
}

Form10::~Form10() = default;

// Refill runs first so that FitColumnToContents measures the real rows. A stored width below zero
// means none was kept, and the default is used instead. The final width is the larger of the
// stored width and the content width plus 8 pixels. For example, 1440 twips is about 96 px, so a
// column whose contents need 150 px gets 158 px.
void Form10::Form_Load() {
  app::Settings& s = state_.settings;
  Refill();
  Single* widths[] = {&s.SetsColWidth1, &s.SetsColWidth2, &s.SetsColWidth3,
                      &s.SetsColWidth4, &s.SetsColWidth5, &s.SetsColWidth6};
  const Single defaults[] = {1440, 1440, 2000, 3300, 2200, 2200};
  int total = 0;
  for (int k = 0; k < 6; ++k) {
    if (*widths[k] < 0) *widths[k] = defaults[k];
    // Never narrower than what the column holds, so site names and times are readable.
    ListView1.FitColumnToContents(k);
    const int fit = ListView1.ColumnWidth(k);
    ListView1.setColumnWidth(k, std::max(Px(*widths[k]), fit + 8));
    total += ListView1.ColumnWidth(k);
  }
  // Wide enough for every column, within the screen.
  const Single fitWidth = platform::PixelsToTwips(std::min(total + 40, 1200));
  MoveToStoredPlace(s.SetsLeft, s.SetsTop, std::max(s.SetsWidth, fitWidth), s.SetsHeight);
}

// Runs on every activation, so a ToolTipsOff setting changed while the window was away takes
// effect when it returns.
void Form10::Form_Activate() { F10ToolT(); }

void Form10::F10ToolT() {
  // Tips show only when ToolTipsOff is 0. Any other value sets empty text, which removes them.
  const bool on = state_.settings.ToolTipsOff == 0;
  Text1.setToolTipText(on ? QStringLiteral("Name To Save As") : QString());
  Command1.setToolTipText(on ? QStringLiteral("Open and Load Selected Image Set In Main Window")
                             : QString());
  Command2.setToolTipText(on ? QStringLiteral("Delete Selected Image Set From Drive") : QString());
  Command3.setToolTipText(on ? QStringLiteral("Save Set Currently Loaded In Main Window As")
                             : QString());
}

// Does nothing in window state 1 or while the scale area has no size. Otherwise it keeps the
// window at least 4500 by 2700 and fills the area below the buttons with the list, leaving 60 on
// each side: a top of 1140 and a height of sh-1200 end the list at sh-60.
void Form10::Form_Resize() {
  if (WindowState() == 1) return;
  const float sw = ScaleWidth(), sh = ScaleHeight();
  if (sw <= 0 || sh <= 0) return;
  if (Width() < 4500) setWidth(4500);
  if (Height() < 2700) setHeight(2700);
  ListView1.Move(60, 1140, std::max(0.0f, sw - 120), std::max(0.0f, sh - 1200));
  Text1.setWidth(std::max(600.0f, sw - 240));
}

// The window's position and size are kept only in state 0, and the column widths in every state
// except 1. The widths go back to twips so that Px in Form_Load reads them in the same unit.
// SetsLoaded is reset to 0; Command3_Click requires it to be 1.
void Form10::Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {
  app::Settings& s = state_.settings;
  if (WindowState() == 0) {
    s.SetsLeft = Left();
    s.SetsTop = Top();
    s.SetsWidth = Width();
    s.SetsHeight = Height();
  }
  if (WindowState() != 1) {
    Single* widths[] = {&s.SetsColWidth1, &s.SetsColWidth2, &s.SetsColWidth3,
                        &s.SetsColWidth4, &s.SetsColWidth5, &s.SetsColWidth6};
    for (int k = 0; k < 6; ++k) *widths[k] = platform::PixelsToTwips(ListView1.ColumnWidth(k));
  }
  state_.sets.SetsLoaded = 0;
}

// Rereads the sets from disk. It is used only at load: rename, delete and column clicks rework
// rows_ in memory instead.
void Form10::Refill() {
  ListNames names{siteName_, viewName_, state_.settings.StampFormat};
  rows_ = ListSets(fs_, state_.paths.SetsRoot, loadedSetDir_, names);
  const Integer column = std::clamp<Integer>(state_.settings.SetsSortColumn, 0, 5);
  SortSets(rows_, static_cast<SetColumn>(column), state_.settings.SetsSortOrder != 0);
  ShowRows();
}

// Rebuilds every row from rows_. Each row's position is Count()+1 when it is added, which gives
// 1-based positions that match the vector's order.
void Form10::ShowRows() {
  ListView1.Clear();
  for (const SetRow& r : rows_) {
    const int at = ListView1.Count() + 1;
    if (r.damaged()) {
      // A damaged row shows the text after the first colon of its damage. "Record: bad header"
      // shows "bad header", while text without a colon shows whole, because indexOf gives -1 and
      // +1 makes 0.
      ListView1.Add(at, {r.name, QStringLiteral("Damaged"),
                         r.damage.mid(r.damage.indexOf(QLatin1Char(':')) + 1).trimmed()});
      // Columns 1 and 2 are the cells that hold "Damaged" and its reason. The tooltip on all six
      // cells keeps the full damage text.
      for (int k = 1; k < 3; ++k) ListView1.setCellForeColor(at, k, kDamagedColor);
      for (int k = 0; k < 6; ++k) ListView1.setCellToolTip(at, k, r.damage);
    } else {
      ListView1.Add(at,
                    {r.name, r.site, r.view, QString::number(r.count), r.firstText, r.lastText});
    }
    if (r.loaded) {
      ListView1.setRowBold(at, true);
      ListView1.setCellToolTip(at, 0, QStringLiteral("Loaded In The Main Window"));
    }
  }
  // The indicator uses the same clamped column and direction as Refill, so it matches the order of
  // the rows.
  ListView1.setSortIndicator(std::clamp<Integer>(state_.settings.SetsSortColumn, 0, 5),
                             state_.settings.SetsSortOrder != 0);
}

// Turns the list's 1-based position into a rows_ index. It gives -1 for no selection (position 0)
// or a position past the rows, and every handler returns early on -1.
int Form10::Selected() const {
  const int position = ListView1.SelectedItem();
  return position >= 1 && position <= static_cast<int>(rows_.size()) ? position - 1 : -1;
}

// Ignores an index outside rows_. It also fills the Save As box, as a click on the row would.
void Form10::SelectRow(int i) {
  if (i < 0 || i >= static_cast<int>(rows_.size())) return;
  ListView1.setSelectedItem(i + 1);
  Text1.setText(rows_[static_cast<std::size_t>(i)].name);
}

// A click on the current sort column flips the direction; a click on another column keeps it.
// Sorted by column 0 ascending (0), a click on 0 gives descending (1), and a following click on 2
// sorts by column 2, still descending.
void Form10::ListView1_ColumnClick(int column) {
  app::Settings& s = state_.settings;
  if (column == s.SetsSortColumn) s.SetsSortOrder = s.SetsSortOrder == 0 ? 1 : 0;
  s.SetsSortColumn = static_cast<Integer>(column);
  SortSets(rows_, static_cast<SetColumn>(column), s.SetsSortOrder != 0);
  ShowRows();
}

// The label in the list has already changed by the time this runs. Every way out therefore redraws
// from rows_, so the list shows what is actually on disk.
void Form10::ListView1_AfterLabelEdit(const QString& NewString) {
  const int i = Selected();
  if (i < 0) return;
  SetRow& row = rows_[static_cast<std::size_t>(i)];
  // A name is used without blanks at either end, as "Save As" uses it.
  const QString newName = NewString.trimmed();
  // An edit that only added blanks, or changed nothing, is redrawn to the stored name without
  // touching the disk.
  if (newName == row.name) {
    ShowRows();
    SelectRow(i);
    return;
  }
  // A link in the set's place is not renamed through: its record lies elsewhere.
  const auto renamed =
      fs_.isLink(row.dir)
          ? platform::Result<QString>(platform::Failure{
                QStringLiteral("\"%1\" Is A Link, Not The Folder Of An Image Set.")
                    .arg(QDir::toNativeSeparators(row.dir))})
          : RenameSet(fs_, ChangePlacesOf(state_.paths), state_.paths.SetsRoot, row.dir, newName);
  // rows_ has not been changed yet, so ShowRows restores the old label.
  if (!renamed) {
    ShowRows();  // the row keeps its old name
    SelectRow(i);
    app::ShowMsgWind(
        app::MsgOkay,
        QStringLiteral("\r\n\r\nThe Image Set Could Not Be Renamed\r\n") + renamed.error(), 0,
        this);
    return;
  }
  // Taken before row.name changes, because the caption still holds the old file name.
  const QString oldFile = row.name + QStringLiteral(".sis");
  row.dir = *renamed;
  row.name = newName;
  // For the loaded set, CurrSetPath takes the set path form <SetsRoot>/<name>.sis, not the record
  // path. In the caption only the file name before " - " is replaced: "Storm.sis - Main" becomes
  // "Rain.sis - Main". The caption changes only when the owner is a platform::Form.
  if (row.loaded) {
    state_.sets.CurrSetPath =
        state_.paths.SetsRoot + QLatin1Char('/') + newName + QStringLiteral(".sis");
    state_.sets.CurrSetFile = newName + QStringLiteral(".sis");
    loadedSetDir_ = *renamed;
    if (owner_) {
      QString caption = owner_->windowTitle();
      const int at = caption.indexOf(oldFile + QStringLiteral(" - "));
      if (at >= 0) {
        caption.replace(at, oldFile.size(), state_.sets.CurrSetFile);
        if (auto* form = qobject_cast<platform::Form*>(owner_)) form->setCaption(caption);
      }
    }
  }
  // Nothing is sorted again, so the renamed row keeps its position and is selected again there.
  ShowRows();
  SelectRow(i);
}

// The row is copied rather than referenced, because rows_.erase below would leave a reference
// dangling while row.loaded and row.name are still needed.
void Form10::Command2_Click() {
  const int i = Selected();
  if (i < 0) return;
  const SetRow row = rows_[static_cast<std::size_t>(i)];
  // The menu's rule: a folder whose record is no set record is not a set, here either.
  if (const QString why = WhyNotASetToDelete(fs_, row.dir); !why.isEmpty()) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nAn Error Occurred Deleting The Image Set\r\n") + why, 0,
                     this);
    return;
  }
  // The confirmation can be silenced through MsgDeleteSet. Any answer other than Yes leaves
  // everything as it was.
  if (!app::MessageSilenced(state_.settings, app::MsgDeleteSet)) {
    const QString text =
        row.loaded ? QStringLiteral(
                         "\r\nConfirm:\r\nThe Set Of Images You Want To Delete From\r\nYour "
                         "Drive Is Loaded In The Main Window,\r\nWhich Is Okay, But It Will "
                         "Remain Loaded In\r\nThe Main Window As The Current, Unnamed "
                         "Set.\r\nDo You Want To Delet The Set?\r\n%1")
                         .arg(row.name)
                   : QStringLiteral(
                         "\r\n\r\nConfirm:\r\nDo You Want To Delete This Set \r\nOf Images "
                         "From Your Drive?\r\n\r\n%1")
                         .arg(row.name);
    if (app::ShowMsgWind(app::MsgYesNoStop, text, app::MsgDeleteSet, this) != app::MsgAnswerYes)
      return;
  }
  // When the Result fails, the error is shown. When it succeeds with false, the set was deleted
  // but its folder was kept, and KeptFolderText says why. In both cases the row goes unless the
  // record file is still there.
  const auto deleted = DeleteSet(fs_, ChangePlacesOf(state_.paths), row.dir);
  if (!deleted) {
    app::ShowMsgWind(
        app::MsgOkay,
        QStringLiteral("\r\n\r\nAn Error Occurred Deleting The Image Set\r\n") + deleted.error(), 0,
        this);
    // Still whole: the row stays.
    if (fs_.isFile(row.dir + QLatin1Char('/') + row.name + QStringLiteral(".sis"))) return;
  } else if (!*deleted) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\nThe Image Set \"%1\" Was Deleted.\r\n").arg(row.name) +
                         KeptFolderText(row.dir),
                     0, this);
  }
  // The row is removed in place, without a Refill, so the order of the other rows does not change.
  rows_.erase(rows_.begin() + i);
  ShowRows();
  // The " - " part is taken from CurrSetFile before that name is cleared. After this the main
  // window's images stay, but with no set path.
  if (row.loaded) {
    if (owner_) {
      const QString part = state_.sets.CurrSetFile + QStringLiteral(" - ");
      QString caption = owner_->windowTitle();
      const int at = caption.indexOf(part);
      if (at >= 0) {
        caption.remove(at, part.size());
        if (auto* form = qobject_cast<platform::Form*>(owner_)) form->setCaption(caption);
      }
    }
    state_.sets.CurrSetPath.clear();
    state_.sets.CurrSetFile.clear();
    loadedSetDir_.clear();
  }
}

// Every reason is collected so that one message lists them all. A damaged row gives its own damage
// text. CheckSetToOpen runs only when the record file exists. The last line suggests deleting the
// set in this window when WhyNotASetToDelete allows it, and otherwise the file manager.
void Form10::Command1_Click() {
  const int i = Selected();
  if (i < 0) return;
  const SetRow& row = rows_[static_cast<std::size_t>(i)];
  // A set that cannot be opened is refused before the question whether to open it.
  const QString record = row.dir + QLatin1Char('/') + row.name + QStringLiteral(".sis");
  QStringList reasons;
  if (!fs_.isDir(row.dir)) reasons << QStringLiteral("The Set Directory Does Not Exist.");
  if (!fs_.isFile(record)) reasons << QStringLiteral("The Set's .sis file Does Not Exist.");
  if (row.damaged()) {
    reasons << row.damage;
  } else if (fs_.isFile(record)) {
    if (auto checked = CheckSetToOpen(fs_, record, isKnownSite_); !checked)
      reasons << checked.error();
  }
  if (!reasons.isEmpty()) {
    reasons << (WhyNotASetToDelete(fs_, row.dir).isEmpty()
                    ? QStringLiteral("Delete It In This Window If It Is Not Needed.")
                    : QStringLiteral("It Is No Set: Move Or Remove It\r\nWith Your File Manager."));
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nThe Set Could Not Be Opened\r\n") +
                         reasons.join(QStringLiteral("\r\n")),
                     0, this);
    return;
  }
  if (!app::MessageSilenced(state_.settings, app::MsgOpenSet)) {
    const QString text = row.loaded
                             ? QStringLiteral(
                                   "\r\nConfirm:\r\nThis Set Is Already Loaded In The Main "
                                   "Window\r\nDo You Want To Reload It?\r\n\r\n%1")
                                   .arg(row.name)
                             : QStringLiteral(
                                   "\r\n\r\nConfirm:\r\nDo You Want To Open And Load This Set "
                                   "\r\nOf Images In The Main Window?\r\n\r\n%1")
                                   .arg(row.name);
    if (app::ShowMsgWind(app::MsgYesNoStop, text, app::MsgOpenSet, this) != app::MsgAnswerYes)
      return;
  }
  // Here CurrSetPath is the record path form <dir>/<name>.sis. The last-set settings are cleared,
  // and the main window carries out the open after Unload.
  state_.sets.SetRequest = app::SetRequestKind::Open;
  state_.sets.CurrSetPath = record;
  state_.sets.CurrSetFile = row.name + QStringLiteral(".sis");
  state_.settings.LastSetPath.clear();
  state_.settings.LastSetFile.clear();
  Unload();
}

// Checks in order: a set loaded, a non-empty trimmed name, a valid name, and then a target folder
// under SetsRoot that WhyNotReplaced accepts.
void Form10::Command3_Click() {
  if (state_.sets.SetsLoaded != 1) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n\r\nNo Set Is Loaded In Cumulor Main Window"), 0,
                     this);
    return;
  }
  const QString name = Text1.Text().trimmed();
  if (name.isEmpty()) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\nBefore Clicking The -Save As- Button,\r\nEnter A Name "
                                    "For The The Image Set\r\nIn The Text Box Above The List."),
                     0, this);
    return;
  }
  QString why;
  if (!IsValidSetName(name, &why)) {
    app::ShowMsgWind(app::MsgOkay, QStringLiteral("\r\n\r\nThe Name Cannot Be Used\r\n") + why, 0,
                     this);
    return;
  }
  const QString dir = state_.paths.SetsRoot + QLatin1Char('/') + name;
  if (QString refused = WhyNotReplaced(fs_, dir, name); !refused.isEmpty()) {
    // When the refused folder is listed as a damaged set that could be deleted, the message
    // suggests deleting it to free the name.
    const auto listed = std::find_if(rows_.begin(), rows_.end(),
                                     [&](const SetRow& r) { return r.dir == dir && r.damaged(); });
    refused += listed != rows_.end() && WhyNotASetToDelete(fs_, dir).isEmpty()
                   ? QStringLiteral("\r\nIt Is Listed As Damaged: Delete It To Use Its Name.")
                   : QStringLiteral("\r\nChoose Another Name.");
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nThe Image Set Could Not Be Saved\r\n") + refused, 0, this);
    return;
  }
  // An existing folder always needs an explicit Yes to overwrite. The plain confirmation for a new
  // name can be silenced through MsgSaveSetAs.
  if (fs_.isDir(dir)) {
    if (app::ShowMsgWind(app::MsgYesNo,
                         QStringLiteral("\r\n\r\nThe Set: %1\r\nAlready Exists. . .Overwrite "
                                        "It?\r\n%2")
                             .arg(name, QDir::toNativeSeparators(dir)),
                         0, this) != app::MsgAnswerYes)
      return;
  } else if (!app::MessageSilenced(state_.settings, app::MsgSaveSetAs)) {
    if (app::ShowMsgWind(app::MsgYesNoStop,
                         QStringLiteral("\r\n\r\nConfirm:\r\nDo You Want To Save Current\r\nImage "
                                        "Set In The Main Window As:\r\n\r\n%1")
                             .arg(Text1.Text()),
                         app::MsgSaveSetAs, this) != app::MsgAnswerYes)
      return;
  }
  // CurrSetPath is the set path form <SetsRoot>/<name>.sis, which ResolveSavePlace turns into the
  // folder <SetsRoot>/<name>.
  state_.sets.SetRequest = app::SetRequestKind::SaveAs;
  state_.sets.CurrSetPath = dir + QStringLiteral(".sis");
  state_.sets.CurrSetFile = name + QStringLiteral(".sis");
  Unload();
}

}  // namespace sets
