#pragma once
// A list control in report view: rows of text cells under column headers. A row's first cell
// is its Text (editable in place when LabelEdit is on: a double click or a click on the
// selected row, as chosen, or F2), the others its sub-items; only the label is ever edited.
// Positions are 1-based. Several rows can be selected unless MultiSelect is off; SelectedItem
// is the current row (0 for none). Column widths are in pixels. Mouse events arrive in twips
// over the list. The list never sorts itself: a header click is reported (ColumnClick) and the
// owner fills the rows in its order.
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <vector>

#include "platform/system/event.h"
#include "platform/forms/control.h"

namespace platform {

enum class ColumnAlign : Integer { Left = 0, Right = 1, Center = 2 };
enum class LabelEditStart : Integer { DoubleClick = 0, SelectedClick = 1 };

class ListView : public Control {
  Q_OBJECT

 public:
  explicit ListView(Container& parent);

  // A click on a column header (0-based column), once setSortIndicator made them clickable.
  Event<void(int column)> ColumnClick;
  // A click on a row; a double click on a row's cell (0-based column).
  Event<void(int position)> ItemClick;
  Event<void(int position, int column)> ItemDblClick;
  // The user ended an in-place edit of a row's label; the row shows `text` already. Changes
  // made by code raise nothing.
  Event<void(int position, const QString& text)> AfterLabelEdit;

  void setColumnHeaders(const QStringList& headers);
  QString ColumnHeader(int column) const;  // 0-based column
  void setColumnHeader(int column, const QString& text);
  int ColumnWidth(int column) const;  // pixels
  void setColumnWidth(int column, int pixels);
  void setGridLines(bool on);
  void setFullRowSelect(bool on);
  void setLabelEdit(bool on);
  void setLabelEditStart(LabelEditStart start);
  void setMultiSelect(bool on);
  void setAlternatingRowColors(bool on);
  // The header's and every cell's alignment in the column, rows added later included.
  void setColumnAlignment(int column, ColumnAlign align);
  // Shows the sort arrow on a column and makes the headers clickable.
  void setSortIndicator(int column, bool descending);
  // Widens or narrows the column to what its header and cells hold.
  void FitColumnToContents(int column);

  int Count() const;
  // Inserts a row at `position` (1..Count + 1) with its cells; returns its position.
  int Add(int position, const QStringList& cells);
  void Remove(int position);
  void Clear();
  QString Text(int position, int column = 0) const;
  void setText(int position, int column, const QString& text);
  bool Selected(int position) const;
  void setSelected(int position, bool on);
  // The current row (the selected row the move commands act on); 0 when there is none.
  int SelectedItem() const;
  void setSelectedItem(int position);
  void EnsureVisible(int position);
  // How one row or cell looks: a cell's text colour (BGR) and tooltip; a row in bold.
  void setCellForeColor(int position, int column, Long color);
  Long CellForeColor(int position, int column) const;
  void setCellToolTip(int position, int column, const QString& text);
  QString CellToolTip(int position, int column) const;
  void setRowBold(int position, bool bold);
  bool RowBold(int position) const;

  QTreeWidget* tree() const { return static_cast<QTreeWidget*>(widget()); }

 protected:
  QPalette::ColorRole backRole() const override { return QPalette::Base; }
  QPalette::ColorRole foreRole() const override { return QPalette::Text; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PendingEdit {
    int position;
    QString text;
  };
  std::optional<PendingEdit> pendingEdit_;  // a label edited, reported when its editor closes
  bool labelEdit_ = false;
  LabelEditStart editStart_ = LabelEditStart::DoubleClick;
  std::vector<ColumnAlign> alignments_;
};

}  // namespace platform
