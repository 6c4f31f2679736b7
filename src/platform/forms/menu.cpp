#include "platform/forms/menu.h"

#include "platform/forms/units.h"

namespace platform {

MenuItem::MenuItem(QMenu* menu) : action_(new QAction(menu)) {
  menu->addAction(action_);
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    action_->setChecked(checked_);  // the tick follows Checked, never the pick by itself
    if (Click) Click();
  });
}

void MenuItem::setCaption(const QString& caption) {
  caption_ = caption;
  const bool separator = caption == QLatin1String("-");
  action_->setSeparator(separator);
  // A separator with text is drawn as a labelled section: the line alone.
  action_->setText(separator ? QString() : caption);
}

void MenuItem::setChecked(bool on) {
  checked_ = on;
  // Only a ticked entry shows the tick's column; Qt and the caption agree on "&" and "&&".
  action_->setCheckable(on);
  action_->setChecked(on);
}

void MenuItem::Trigger() {
  if (action_->isEnabled() && !action_->isSeparator()) action_->trigger();
}

PopupMenu::PopupMenu() : menu_(std::make_unique<QMenu>()) {}
PopupMenu::~PopupMenu() = default;

MenuItem& PopupMenu::Add(const QString& caption) {
  items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(menu_.get())));
  items_.back()->setCaption(caption);
  return *items_.back();
}

void PopupMenu::Popup(QWidget* owner, float xTwips, float yTwips) {
  const QPoint local(TwipsToPixels(xTwips), TwipsToPixels(yTwips));
  const QPoint global = owner ? owner->mapToGlobal(local) : local;
  menu_->exec(global);
}

void PopupMenu::Close() { menu_->close(); }

}  // namespace platform
