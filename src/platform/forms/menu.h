#pragma once
// Menus: a pop-up menu (mnuPop1) holding entries (mnuSave, ...). An entry's Caption marks its
// access key with "&" and shows "&&" as one "&"; the caption "-" makes a separator line. An
// entry has Checked, Enabled and Visible, and Click runs when the user picks it (or Trigger is
// called). PopupMenu shows the menu at a point of a window and returns when it closes, after
// the picked entry's Click has run.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/system/event.h"

namespace platform {

class MenuItem {
 public:
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  bool Checked() const { return checked_; }
  void setChecked(bool on);
  bool Enabled() const { return action_->isEnabled(); }
  void setEnabled(bool on) { action_->setEnabled(on); }
  bool Visible() const { return action_->isVisible(); }
  void setVisible(bool on) { action_->setVisible(on); }
  bool IsSeparator() const { return action_->isSeparator(); }

  // Runs Click as the user's pick does (nothing for a disabled entry or a separator).
  void Trigger();
  QAction* action() const { return action_; }

  Event<void()> Click;

 private:
  friend class PopupMenu;
  explicit MenuItem(QMenu* menu);
  QAction* action_;
  QString caption_;
  bool checked_ = false;
};

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Adds an entry at the end.
  MenuItem& Add(const QString& caption);
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem& Item(int position) const { return *items_.at(static_cast<size_t>(position)); }

  // Shows the menu with its top-left corner at (x, y) twips of `owner`'s client area and
  // returns when it closes.
  void Popup(QWidget* owner, float xTwips, float yTwips);
  // Closes the menu if it is open.
  void Close();
  QMenu* menu() const { return menu_.get(); }

 private:
  std::unique_ptr<QMenu> menu_;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace platform
