/*
 * ListView drives a flat QTreeWidget as a multi-column list whose rows are numbered from 1 and
 * whose columns are numbered from 0. The constructor wires the tree's signals to the Event members
 * and filters the viewport's mouse events, so Control sees them in the control's own coordinates.
 * It also filters the tree's keys for F2 editing. Setters that change items block the tree's
 * signals, so itemChanged only carries the user's edits. An edit waits in pendingEdit_ until the
 * delegate's closeEditor signal and is then reported through AfterLabelEdit. Per-column alignments
 * are kept in alignments_ and applied both to existing rows and to rows added later.
 */
#include "platform/forms/list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <utility>

#include "platform/forms/colors.h"

namespace platform {

namespace {

// Only a row's label (its first cell) takes an editor, whichever cell was clicked.
class LabelOnlyDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    // A null editor keeps every cell except the label closed, even when the trigger was a click on
    // another cell.
    if (index.column() != 0) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
};

// Left and any unlisted value give left alignment, vertically centred.
Qt::Alignment AlignmentOf(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Center:
      return Qt::AlignCenter;
    case ColumnAlign::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// With no root decoration and no expanding, the top-level items act as plain rows. Editing stays
// off until setLabelEditStart turns on a trigger.
QTreeWidget* MakeTree(QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Columns keep the widths set for them instead of the last one filling the rest.
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  return tree;
}
}  // namespace

ListView::ListView(Container& parent)
    : Control(MakeTree(parent.containerWidget()), SysWindow, SysWindowText) {
  // The mouse lands on the viewport, not on the tree itself.
  tree()->viewport()->installEventFilter(this);
  // Key presses go to the tree, not the viewport, so F2 is caught here.
  tree()->installEventFilter(this);
  // The delegate is parented to the tree and goes with it.
  tree()->setItemDelegate(new LabelOnlyDelegate(tree()));
  connect(tree(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
    if (!item) return;
    // The editor opens only when label editing is on with the double-click start. ItemDblClick
    // still fires afterwards, with a 1-based row and a 0-based column.
    if (labelEdit_ && editStart_ == LabelEditStart::DoubleClick) tree()->editItem(item, 0);
    if (ItemDblClick) ItemDblClick(tree()->indexOfTopLevelItem(item) + 1, column);
  });
  connect(tree(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item && ItemClick) ItemClick(tree()->indexOfTopLevelItem(item) + 1);
  });
  // The list's own setters block these signals: only the user's edits arrive here. An edit is
  // reported once its editor has closed (the view's own handler of the close runs first): the
  // handler may then show the rows anew, a refused name for one, under no open editor.
  connect(tree(), &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column == 0 && item) {
      // Later changes overwrite earlier ones, so only the last change before the editor closes is
      // reported.
      pendingEdit_ = PendingEdit{tree()->indexOfTopLevelItem(item) + 1, item->text(0)};
    }
  });
  connect(tree()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    if (!pendingEdit_) return;
    // The pending edit is cleared before the handler runs, so a handler that closes another editor
    // cannot report it twice.
    const PendingEdit edit = *std::exchange(pendingEdit_, std::nullopt);
    if (AfterLabelEdit) AfterLabelEdit(edit.position, edit.text);
  });
  connect(tree()->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (ColumnClick) ColumnClick(column);
  });
}

bool ListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree()->viewport()) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick) {
      // X and Y are the control's: below the header and inside the frame, not the rows'.
      const auto* me = static_cast<QMouseEvent*>(event);
      // mapTo adds the viewport's offset inside the tree. With a 1-pixel frame and a 20-pixel
      // header, the viewport sits at (1, 21), so a press at (5, 3) reaches Control as (6, 24).
      const QPointF at = tree()->viewport()->mapTo(tree(), me->position());
      QMouseEvent mapped(type, at, me->scenePosition(), me->globalPosition(), me->button(),
                         me->buttons(), me->modifiers());
      // The event is handed on as one of widget(), and Control's answer decides whether the
      // viewport still gets it.
      return Control::eventFilter(widget(), &mapped);
    }
    return Control::eventFilter(widget(), event);
  }
  if (watched == tree() && event->type() == QEvent::KeyPress && labelEdit_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 && tree()->currentItem()) {
    tree()->editItem(tree()->currentItem(), 0);
    // Returning true consumes F2 once the label editor is open.
    return true;
  }
  return Control::eventFilter(watched, event);
}

void ListView::setColumnHeaders(const QStringList& headers) {
  tree()->setColumnCount(static_cast<int>(headers.size()));
  tree()->setHeaderLabels(headers);
}

// A column past the header's count gives an empty string.
QString ListView::ColumnHeader(int column) const { return tree()->headerItem()->text(column); }

void ListView::setColumnHeader(int column, const QString& text) {
  tree()->headerItem()->setText(column, text);
}

int ListView::ColumnWidth(int column) const { return tree()->columnWidth(column); }
void ListView::setColumnWidth(int column, int pixels) { tree()->setColumnWidth(column, pixels); }

void ListView::setGridLines(bool on) {
  // A style rule for the cells takes over the selection's painting too: the selected row gets
  // its colours back here, or its text is drawn in the highlight text colour on the plain base.
  tree()->setStyleSheet(on ? QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; "
                                            "border-top: none; border-left: none; }"
                                            "QTreeView::item:selected { "
                                            "background: palette(highlight); "
                                            "color: palette(highlighted-text); }")
                           : QString());
}

void ListView::setFullRowSelect(bool on) {
  // SelectItems selects single cells instead of whole rows.
  tree()->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Only a row's first cell (its label) is edited in place: a double click (or a click on the
// selected row) or F2 opens it.
void ListView::setLabelEdit(bool on) {
  labelEdit_ = on;
  // The edit triggers depend on both labelEdit_ and editStart_, so they are worked out again here.
  setLabelEditStart(editStart_);
}

void ListView::setLabelEditStart(LabelEditStart start) {
  editStart_ = start;
  // Only SelectedClick maps onto a Qt trigger. Double-click and F2 are opened by hand in the
  // constructor's handler and in eventFilter, so every other case turns Qt's triggers off.
  tree()->setEditTriggers(labelEdit_ && start == LabelEditStart::SelectedClick
                              ? QAbstractItemView::SelectedClicked
                              : QAbstractItemView::NoEditTriggers);
}

void ListView::setMultiSelect(bool on) {
  tree()->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

void ListView::setAlternatingRowColors(bool on) { tree()->setAlternatingRowColors(on); }

void ListView::setColumnAlignment(int column, ColumnAlign align) {
  // Negative columns are ignored. A column past the end grows the vector, with the columns in
  // between set to Left.
  if (column < 0) return;
  if (static_cast<std::size_t>(column) >= alignments_.size()) {
    alignments_.resize(static_cast<std::size_t>(column) + 1, ColumnAlign::Left);
  }
  alignments_[static_cast<std::size_t>(column)] = align;
  // Without the blocker, each setTextAlignment would emit itemChanged and could pass for a user
  // edit.
  const QSignalBlocker quiet(tree());
  tree()->headerItem()->setTextAlignment(column, AlignmentOf(align));
  for (int i = 0; i < Count(); ++i) {
    tree()->topLevelItem(i)->setTextAlignment(column, AlignmentOf(align));
  }
}

void ListView::setSortIndicator(int column, bool descending) {
  QHeaderView* header = tree()->header();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::FitColumnToContents(int column) { tree()->resizeColumnToContents(column); }

int ListView::Count() const { return tree()->topLevelItemCount(); }

int ListView::Add(int position, const QStringList& cells) {
  // Positions are clamped: 0 or a negative value inserts at the top, and with Count 3 an Add at 10
  // appends as row 4.
  const int at = std::clamp(position, 1, Count() + 1);
  auto* item = new QTreeWidgetItem(cells);
  // editItem needs the editable flag on the whole row, and the delegate then restricts editing to
  // the label.
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  // Only alignments other than Left are set, since left is what an item has by default.
  for (std::size_t k = 0; k < alignments_.size(); ++k) {
    if (alignments_[k] != ColumnAlign::Left) {
      item->setTextAlignment(static_cast<int>(k), AlignmentOf(alignments_[k]));
    }
  }
  const QSignalBlocker quiet(tree());
  tree()->insertTopLevelItem(at - 1, item);
  // Returns the position actually used after clamping.
  return at;
}

void ListView::Remove(int position) {
  if (position < 1 || position > Count()) return;
  // takeTopLevelItem only unlinks the item, so it is deleted here. Positions outside 1 to Count
  // are ignored.
  delete tree()->takeTopLevelItem(position - 1);
}

void ListView::Clear() { tree()->clear(); }

QString ListView::Text(int position, int column) const {
  // topLevelItem gives null outside the list, so 0 or a row past Count reads as an empty string.
  const auto* item = tree()->topLevelItem(position - 1);
  return item ? item->text(column) : QString();
}

void ListView::setText(int position, int column, const QString& text) {
  const QSignalBlocker quiet(tree());
  if (auto* item = tree()->topLevelItem(position - 1)) item->setText(column, text);
}

bool ListView::Selected(int position) const {
  const auto* item = tree()->topLevelItem(position - 1);
  return item && item->isSelected();
}

void ListView::setSelected(int position, bool on) {
  if (auto* item = tree()->topLevelItem(position - 1)) item->setSelected(on);
}

int ListView::SelectedItem() const {
  const auto* item = tree()->currentItem();
  // The current row can be deselected, for example by Ctrl-click, and that case gives 0.
  if (!item || !item->isSelected()) return 0;
  return tree()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
}

void ListView::setSelectedItem(int position) {
  auto* item = tree()->topLevelItem(position - 1);
  if (!item) return;
  // The selection is cleared first, so even in multi-select mode this row ends up selected alone.
  tree()->clearSelection();
  tree()->setCurrentItem(item);
  item->setSelected(true);
}

void ListView::EnsureVisible(int position) {
  if (auto* item = tree()->topLevelItem(position - 1)) tree()->scrollToItem(item);
}

void ListView::setCellForeColor(int position, int column, Long color) {
  const QSignalBlocker quiet(tree());
  if (auto* item = tree()->topLevelItem(position - 1))
    item->setForeground(column, BgrToColor(color));
}

Long ListView::CellForeColor(int position, int column) const {
  const auto* item = tree()->topLevelItem(position - 1);
  if (!item) return 0;
  const QBrush brush = item->foreground(column);
  // NoBrush means the cell has no colour of its own, so the palette's text colour is reported
  // instead.
  return ColorToBgr(brush.style() == Qt::NoBrush ? tree()->palette().color(QPalette::Text)
                                                 : brush.color());
}

void ListView::setCellToolTip(int position, int column, const QString& text) {
  const QSignalBlocker quiet(tree());
  if (auto* item = tree()->topLevelItem(position - 1)) item->setToolTip(column, text);
}

QString ListView::CellToolTip(int position, int column) const {
  const auto* item = tree()->topLevelItem(position - 1);
  return item ? item->toolTip(column) : QString();
}

void ListView::setRowBold(int position, bool bold) {
  const QSignalBlocker quiet(tree());
  auto* item = tree()->topLevelItem(position - 1);
  if (!item) return;
  // Only the columns that exist now are set; columns added later stay in their own weight.
  for (int k = 0; k < tree()->columnCount(); ++k) {
    // A cell's own font is kept when it has one, so only its weight changes.
    QFont font = item->data(k, Qt::FontRole).isValid() ? item->font(k) : tree()->font();
    font.setBold(bold);
    item->setFont(k, font);
  }
}

bool ListView::RowBold(int position) const {
  const auto* item = tree()->topLevelItem(position - 1);
  // The weight is read from the label cell alone, while setRowBold sets every cell.
  return item && item->font(0).bold();
}

}  // namespace platform
