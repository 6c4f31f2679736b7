#include "platform/forms/list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/forms/colors.h"

namespace platform {

namespace {
QTreeWidget* MakeTree(QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  return tree;
}
}  // namespace

ListView::ListView(Container& parent)
    : Control(MakeTree(parent.containerWidget()), SysWindow, SysWindowText) {
  // The mouse lands on the viewport, not on the tree itself.
  tree()->viewport()->installEventFilter(this);
  tree()->installEventFilter(this);
  connect(tree(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (labelEdit_ && item) tree()->editItem(item, 0);
  });
}

bool ListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree()->viewport()) return Control::eventFilter(widget(), event);
  if (watched == tree() && event->type() == QEvent::KeyPress && labelEdit_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 && tree()->currentItem()) {
    tree()->editItem(tree()->currentItem(), 0);
    return true;
  }
  return Control::eventFilter(watched, event);
}

void ListView::setColumnHeaders(const QStringList& headers) {
  tree()->setColumnCount(static_cast<int>(headers.size()));
  tree()->setHeaderLabels(headers);
}

QString ListView::ColumnHeader(int column) const { return tree()->headerItem()->text(column); }

void ListView::setColumnHeader(int column, const QString& text) {
  tree()->headerItem()->setText(column, text);
}

int ListView::ColumnWidth(int column) const { return tree()->columnWidth(column); }
void ListView::setColumnWidth(int column, int pixels) { tree()->setColumnWidth(column, pixels); }

void ListView::setGridLines(bool on) {
  tree()->setStyleSheet(on ? QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; "
                                            "border-top: none; border-left: none; }")
                           : QString());
}

void ListView::setFullRowSelect(bool on) {
  tree()->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Only a row's first cell (its label) is edited in place: a double click or F2 opens it.
void ListView::setLabelEdit(bool on) { labelEdit_ = on; }

int ListView::Count() const { return tree()->topLevelItemCount(); }

int ListView::Add(int position, const QStringList& cells) {
  const int at = std::clamp(position, 1, Count() + 1);
  auto* item = new QTreeWidgetItem(cells);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  tree()->insertTopLevelItem(at - 1, item);
  return at;
}

void ListView::Remove(int position) {
  if (position < 1 || position > Count()) return;
  delete tree()->takeTopLevelItem(position - 1);
}

void ListView::Clear() { tree()->clear(); }

QString ListView::Text(int position, int column) const {
  const auto* item = tree()->topLevelItem(position - 1);
  return item ? item->text(column) : QString();
}

void ListView::setText(int position, int column, const QString& text) {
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
  if (!item || !item->isSelected()) return 0;
  return tree()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
}

void ListView::setSelectedItem(int position) {
  auto* item = tree()->topLevelItem(position - 1);
  if (!item) return;
  tree()->clearSelection();
  tree()->setCurrentItem(item);
  item->setSelected(true);
}

void ListView::EnsureVisible(int position) {
  if (auto* item = tree()->topLevelItem(position - 1)) tree()->scrollToItem(item);
}

}  // namespace platform
