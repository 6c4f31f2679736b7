/*
 * Runs the result list window. Readouts arrive through AddRow, which loads and shows the window
 * when needed and appends a row. A right click opens the popup menu, whose items move, delete,
 * clear or export rows. The window's rectangle, column widths and two toggles are read from the
 * settings at load and written back at the user's close. That close hides the window instead of
 * unloading it. Export gives the rows, a date line and a text measurer from the list's font to
 * ResultListText and WriteResultList, and keeps any failure reason in lastExportError_.
 */
#include "geo/windows/form9_result_list.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <cmath>

#include "app/logic/message_flags.h"
#include "app/state/messages.h"
#include "app/windows/set_top_most.h"
#include "app/windows/show_msg_wind.h"
#include "geo/logic/geo_log.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/system/dates.h"
#include "platform/system/twips.h"

namespace geo {

namespace {
// The column defaults are in twips, since ApplyColumnWidths divides them by TwipsPerPixel.
constexpr Single kCol1Default = 1500;
constexpr Single kCol2Default = 4200;
constexpr Single kMinSide = 2400;
// CR LF, used to build the message window texts.
const QString kLineBreak = QStringLiteral("\r\n");
}  // namespace

// Each item reference is bound to an item appended to mnuPop1, so the popup shows items in this
// order. mnuPop1 must stay declared before these references, because members are built in
// declaration order.
Form9::Form9(app::Settings& settings)
    : ListView1(*this),
      mnuMoveUp(mnuPop1.Add(QStringLiteral("Move &Up"))),
      mnuMovedown(mnuPop1.Add(QStringLiteral("Move &Down"))),
      mnuToTop(mnuPop1.Add(QStringLiteral("Move To &Top"))),
      mnuToBot(mnuPop1.Add(QStringLiteral("Move To &Bottom"))),
      mnuSep1(mnuPop1.Add(QStringLiteral("-"))),
      mnuDelete(mnuPop1.Add(QStringLiteral("Delete &Selected"))),
      mnuSep2(mnuPop1.Add(QStringLiteral("-"))),
      mnuClearList(mnuPop1.Add(QStringLiteral("Clear List"))),
      mnuSaveList(mnuPop1.Add(QStringLiteral("Save List As Text File"))),
      mnuSep3(mnuPop1.Add(QStringLiteral("-"))),
      mnuExitClear(mnuPop1.Add(QStringLiteral("Clear List At Close (setting)"))),
      mnuOnTop(mnuPop1.Add(QStringLiteral("On Top-Window (setting)"))),
      settings_(settings) {
  setCaption(QStringLiteral("ETA List"));
  setEscapeCloses(true);
  setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8));
  ListView1.setFontName(QStringLiteral("Microsoft Sans Serif"));
  ListView1.setFontSize(8.25f);
  ListView1.setColumnHeaders({QStringLiteral("Name"), QStringLiteral("ETA")});
  ListView1.setLabelEdit(true);
  // Only button 2 opens the menu. X and Y are relative to the list, so the list's Left and Top
  // shift them into the form's coordinates.
  ListView1.MouseUp = [this](Integer Button, Integer, Single X, Single Y) {
    if (Button == 2) mnuPop1.Popup(this, ListView1.Left() + X, ListView1.Top() + Y);
  };
  mnuMoveUp.Click = [this] { mnuMoveUp_Click(); };
  mnuMovedown.Click = [this] { mnuMovedown_Click(); };
  mnuToTop.Click = [this] { mnuToTop_Click(); };
  mnuToBot.Click = [this] { mnuToBot_Click(); };
  mnuDelete.Click = [this] { mnuDelete_Click(); };
  mnuClearList.Click = [this] { mnuClearList_Click(); };
  mnuSaveList.Click = [this] { mnuSaveList_Click(); };
  mnuExitClear.Click = [this] { mnuExitClear_Click(); };
  mnuOnTop.Click = [this] { mnuOnTop_Click(); };
}

// The check marks show a setting as on only when its value is exactly 1.
void Form9::Form_Load() {
  app::Settings& s = settings_;
  MoveToStoredPlace(s.ListLeft, s.ListTop, s.ListWidth, s.ListHeight);
  ApplyColumnWidths();
  ListView1.setFullRowSelect(true);
  ListView1.setGridLines(true);
  ApplyListTitles();
  mnuExitClear.setChecked(s.ListClearAtClose == 1);
  mnuOnTop.setChecked(s.ListOnTop == 1);
}

void Form9::ApplyColumnWidths() {
  app::Settings& s = settings_;
  // The test !(w > 0) also catches NaN. For example, a stored width of 0 becomes 1500 twips, which
  // is 100 pixels when TwipsPerPixel is 15.
  if (!(s.ListCol1Width > 0) || !std::isfinite(s.ListCol1Width)) s.ListCol1Width = kCol1Default;
  if (!(s.ListCol2Width > 0) || !std::isfinite(s.ListCol2Width)) s.ListCol2Width = kCol2Default;
  const auto pixels = [](Single twips) {
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / platform::TwipsPerPixel));
  };
  ListView1.setColumnWidth(0, pixels(s.ListCol1Width));
  ListView1.setColumnWidth(1, pixels(s.ListCol2Width));
}

void Form9::ApplyListTitles() {
  // Mode 0 and any unlisted mode keep the current caption and header.
  switch (settings_.EtaListMode) {
    case 1:
      setCaption(QStringLiteral("ETA List"));
      ListView1.setColumnHeader(1, QStringLiteral("ETA"));
      break;
    case 2:
      setCaption(QStringLiteral("Distance/Direction List"));
      ListView1.setColumnHeader(1, QStringLiteral("Distance/Direction"));
      break;
    case 3:
      setCaption(QStringLiteral("Distance/Direction and ETA List"));
      ListView1.setColumnHeader(1, QStringLiteral("Distance/Direction or ETA"));
      break;
    default:
      break;
  }
}

void Form9::Form_Activate() { app::SetTopMost(this, settings_.ListOnTop == 1 ? 1 : 0); }

void Form9::Form_Resize() {
  // The minimum size is enforced only in window state 0. In every state except 1 the list is
  // stretched over the whole client area.
  if (WindowState() == 0) {
    if (Width() < kMinSide) setWidth(kMinSide);
    if (Height() < kMinSide) setHeight(kMinSide);
  }
  if (WindowState() != 1) ListView1.Move(0, 0, ScaleWidth(), ScaleHeight());
}

void Form9::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // Only the user's close keeps the window; the program's exit unloads it as it is.
  if (UnloadMode != platform::vbFormControlMenu) return;
  app::Settings& s = settings_;
  // Clearing at close happens before the hide, so the rows are gone the next time the window is
  // shown.
  if (s.ListClearAtClose == 1) ListView1.Clear();
  // The rectangle is stored only in state 0, so a maximized or minimized size never replaces it.
  if (WindowState() == 0) {
    s.ListLeft = Left();
    s.ListTop = Top();
    s.ListWidth = Width();
    s.ListHeight = Height();
  }
  if (WindowState() != 1) {
    // Widths are read back in pixels and stored as twips. If either one is not positive, both fall
    // back to the defaults.
    s.ListCol1Width = platform::PixelsToTwips(ListView1.ColumnWidth(0));
    s.ListCol2Width = platform::PixelsToTwips(ListView1.ColumnWidth(1));
    if (!(s.ListCol1Width > 0) || !(s.ListCol2Width > 0)) {
      s.ListCol1Width = kCol1Default;
      s.ListCol2Width = kCol2Default;
    }
  }
  // Hiding and setting Cancel keeps the form loaded, so its rows stay for the next AddRow.
  Hide();
  Cancel = 1;
}

void Form9::AddRow(const QString& value) {
  if (!isLoaded()) Load();
  if (!isVisible()) Show();
  // List indexes start at 1, so Count()+1 is the position after the last row. The name is left
  // empty for the user to type through label editing.
  const int at = ListView1.Add(ListView1.Count() + 1, {QString(), value});
  ListView1.EnsureVisible(at);
}

std::vector<EtaListRow> Form9::Rows() const {
  std::vector<EtaListRow> rows;
  for (int i = 1; i <= ListView1.Count(); ++i) {
    rows.push_back({ListView1.Text(i, 0), ListView1.Text(i, 1)});
  }
  return rows;
}

// The row is removed before it is inserted, so target indexes the shortened list. For example,
// with 5 rows, moving row 2 down to 3 puts it after the row that was 3. Moving it to the bottom
// removes it, leaving 4 rows, and Add(5) appends it.
void Form9::MoveSelected(int target) {
  const int p = ListView1.SelectedItem();
  if (p == 0 || target == p) return;
  const QString name = ListView1.Text(p, 0);
  const QString value = ListView1.Text(p, 1);
  ListView1.Remove(p);
  const int at = ListView1.Add(target, {name, value});
  ListView1.setSelectedItem(at);
}

// Each move needs two rows and a selected row (with none selected there is nothing to move).
void Form9::mnuMoveUp_Click() {
  const int p = ListView1.SelectedItem();
  // The test p < 2 rules out both no selection (0) and the first row.
  if (ListView1.Count() < 2 || p < 2) return;
  MoveSelected(p - 1);
}

void Form9::mnuMovedown_Click() {
  const int p = ListView1.SelectedItem();
  if (ListView1.Count() < 2 || p == 0 || p >= ListView1.Count()) return;
  MoveSelected(p + 1);
}

void Form9::mnuToTop_Click() {
  const int p = ListView1.SelectedItem();
  if (ListView1.Count() < 2 || p == 0 || p == 1) return;
  MoveSelected(1);
}

void Form9::mnuToBot_Click() {
  const int p = ListView1.SelectedItem();
  if (ListView1.Count() < 2 || p == 0 || p >= ListView1.Count()) return;
  MoveSelected(ListView1.Count());
}

void Form9::mnuDelete_Click() {
  if (ListView1.Count() == 0) return;
  if (!app::MessageSilenced(settings_, app::MsgDeleteListItems)) {
    const QString text = kLineBreak + kLineBreak + kLineBreak +
                         QStringLiteral("Do You Want To Delete") + kLineBreak +
                         QStringLiteral("The Selected Items From The  List?");
    if (app::ShowMsgWind(app::MsgYesNoStop, text, app::MsgDeleteListItems, this) !=
        app::MsgAnswerYes) {
      return;
    }
  }
  // The loop walks backwards so that each removal shifts only rows already checked.
  for (int i = ListView1.Count(); i >= 1; --i) {
    if (ListView1.Selected(i)) ListView1.Remove(i);
  }
}

void Form9::mnuClearList_Click() {
  // A silenced question counts as Yes, as every other silenced question does.
  if (!app::MessageSilenced(settings_, app::MsgClearList)) {
    const QString text =
        kLineBreak + kLineBreak + kLineBreak + QStringLiteral("Do You Want To Clear The List?");
    if (app::ShowMsgWind(app::MsgYesNoStop, text, app::MsgClearList, this) != app::MsgAnswerYes)
      return;
  }
  ListView1.Clear();
}

void Form9::mnuExitClear_Click() {
  // Any stored value other than 1 counts as off, so the toggle turns it to 1.
  settings_.ListClearAtClose = settings_.ListClearAtClose == 1 ? 0 : 1;
  mnuExitClear.setChecked(settings_.ListClearAtClose == 1);
}

void Form9::mnuOnTop_Click() {
  settings_.ListOnTop = settings_.ListOnTop == 1 ? 0 : 1;
  app::SetTopMost(this, settings_.ListOnTop);
  mnuOnTop.setChecked(settings_.ListOnTop == 1);
}

void Form9::mnuSaveList_Click() {
  if (ListView1.Count() == 0) return;
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Mode::Save;
  request.confirmOverwrite = true;
  request.title = QStringLiteral("Save List As Text File");
  request.initialDir = settings_.ListSaveDir;
  request.filter = QStringLiteral("Text File (*.txt)");
  const QString path = platform::ShowFileDialog(request, this).fileName;
  if (path.isEmpty()) return;
  // The folder is remembered before writing, so it is kept even when the write fails.
  settings_.ListSaveDir = ExportDirOf(path);

  // The measurer reports text widths in pixels of the list's own font.
  const QFontMetrics metrics(ListView1.tree()->font());
  const QLocale locale = QLocale::system();
  const QDateTime now = platform::DateToUtcDateTime(platform::NowLocalDate());
  // The long time format without its zone name: the time is the local wall clock.
  const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t'));
  const QString dateLine = QStringLiteral("Date: ") +
                           locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                           now.time().toString(timeFormat.trimmed());
  const QByteArray text = ResultListText(
      Rows(), dateLine, [&](const QString& s) { return metrics.horizontalAdvance(s); });
  // On success the result converts to true; otherwise error() holds the reason.
  const auto written = WriteResultList(path, text);
  if (written) {
    lastExportError_.clear();
    return;
  }
  // The list stays as it is; the user learns why and can choose another place.
  lastExportError_ = written.error();
  qCWarning(lcGeo) << "result list export failed:" << path << written.error();
  app::ShowMsgWind(app::MsgOkay,
                   kLineBreak + kLineBreak + QStringLiteral("The List Could Not Be Saved To") +
                       kLineBreak + path + kLineBreak + kLineBreak + written.error(),
                   0, this);
}

}  // namespace geo
