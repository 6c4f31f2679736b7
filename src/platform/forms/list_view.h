#pragma once
// A list control in report view: rows of text cells under column headers. A row's first cell
// is its Text (editable in place when LabelEdit is on: a double click or F2), the others its
// sub-items. Positions are 1-based. Several rows can be selected; SelectedItem is the current
// row (0 for none). Column widths are in pixels. Mouse events arrive in twips over the list.
#include <QStringList>
#include <QTreeWidget>

#include "platform/forms/control.h"

namespace platform {

class ListView : public Control {
  Q_OBJECT

 public:
  explicit ListView(Container& parent);

  void setColumnHeaders(const QStringList& headers);
  QString ColumnHeader(int column) const;  // 0-based column
  void setColumnHeader(int column, const QString& text);
  int ColumnWidth(int column) const;  // pixels
  void setColumnWidth(int column, int pixels);
  void setGridLines(bool on);
  void setFullRowSelect(bool on);
  void setLabelEdit(bool on);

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

  QTreeWidget* tree() const { return static_cast<QTreeWidget*>(widget()); }

 protected:
  QPalette::ColorRole backRole() const override { return QPalette::Base; }
  QPalette::ColorRole foreRole() const override { return QPalette::Text; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool labelEdit_ = false;
};

}  // namespace platform
