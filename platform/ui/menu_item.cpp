/*
 * Builds a tree of menu items in which each item owns its children and a QAction mirroring its own
 * caption, shortcut, enabled and checked state. showState copies those fields into the action
 * after every change and after each trigger. QMenu pop-ups are built lazily, by menu() for any
 * item and by createMenuBar for top-level items, and each item with children gets a pop-up. Radio
 * items under the same parent with the same group index uncheck one another. Clicks run onClick
 * under Application::guard.
 */
#include "platform/ui/menu_item.h"

#include "platform/ui/application.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuItem::MenuItem(const QString& caption) : caption_(caption), action_(std::make_unique<QAction>())
{
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { click(); });
    showState();
}

MenuItem::~MenuItem()
{
    Application::instance().removeShortcutMenu(this);
    // The pop-up goes before the items whose actions it shows.
    menu_.reset();
    // The children, and with them their actions, are destroyed only after the pop-up that lists
    // those actions is gone.
    items_.clear();
}

MenuItem* MenuItem::add(const QString& caption)
{
    items_.push_back(std::make_unique<MenuItem>(caption));
    MenuItem* item = items_.back().get();
    item->parent_ = this;
    // If the pop-up does not exist yet, menu() adds this action when it builds it.
    if (menu_)
        menu_->addAction(item->action());
    return item;
}

MenuItem* MenuItem::find(const QString& name) const
{
    // An empty name matches nothing, even items whose name was never set. The search is
    // depth-first, so a child's match is returned before a later sibling's.
    if (name.isEmpty())
        return nullptr;
    for (const auto& item : items_) {
        if (item->name_ == name)
            return item.get();
        if (MenuItem* found = item->find(name))
            return found;
    }
    return nullptr;
}

void MenuItem::setCaption(const QString& caption)
{
    caption_ = caption;
    showState();
}

void MenuItem::setShortCut(const QKeySequence& shortCut)
{
    shortCut_ = shortCut;
    showState();
}

void MenuItem::setChecked(bool checked)
{
    checked_ = checked;
    if (checked_ && radioItem_)
        clearGroup();
    showState();
}

void MenuItem::setRadioItem(bool radioItem)
{
    radioItem_ = radioItem;
    if (checked_ && radioItem_)
        clearGroup();
}

void MenuItem::setGroupIndex(int groupIndex)
{
    groupIndex_ = groupIndex;
    if (checked_ && radioItem_)
        clearGroup();
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    showState();
}

void MenuItem::clearGroup()
{
    if (!parent_)
        return;
    for (const auto& sibling : parent_->items_) {
        // Given three radio siblings in group 1, checking the second unchecks the first and third,
        // while siblings in group 2 keep their state.
        if (sibling.get() != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
            sibling->checked_ = false;
            sibling->showState();
        }
    }
}

void MenuItem::click()
{
    // A choice in the menu has already toggled the QAction by Qt's rules; ours decide.
    showState();
    // A disabled item still restores its action's state above but otherwise ignores the click.
    if (!enabled_)
        return;
    // Toggled before the handler runs, so the handler already sees the new checked state.
    if (autoCheck_)
        setChecked(!checked_);
    // A copy: the handler may replace onClick, or the item may go while it runs.
    const std::function<void()> handler = onClick;
    if (handler)
        Application::instance().guard(handler);
}

MenuItem* MenuItem::findShortCut(const QKeySequence& shortCut)
{
    // An empty shortcut never matches. The item itself is checked first, then its children
    // depth-first.
    if (!shortCut_.isEmpty() && shortCut_ == shortCut)
        return this;
    for (const auto& item : items_)
        if (MenuItem* found = item->findShortCut(shortCut))
            return found;
    return nullptr;
}

QMenu* MenuItem::menu()
{
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        for (const auto& item : items_) {
            // Pop-ups for nested items are built recursively, once each, and reused afterwards.
            if (item->count() > 0)
                item->action()->setMenu(item->menu());
            menu_->addAction(item->action());
        }
    }
    return menu_.get();
}

QMenuBar* MenuItem::createMenuBar(QWidget* parent)
{
    // The bar belongs to parent, while the actions it shows stay owned by the items; the items
    // must therefore outlive the bar's use of them.
    auto* bar = new QMenuBar(parent);
    for (const auto& item : items_) {
        if (item->count() > 0)
            item->action()->setMenu(item->menu());
        bar->addAction(item->action());
    }
    return bar;
}

void MenuItem::showState()
{
    action_->setText(caption_);
    action_->setSeparator(isLine());
    action_->setEnabled(enabled_);
    action_->setShortcut(shortCut_);
    // Only a marked item is checkable, so an unmarked one shows no empty box.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}
