#pragma once
#include <QKeySequence>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// An item of a menu tree, shown through a QAction. The root item of a tree stands for the menu
// itself (its children are the menu bar's menus); the caption "-" makes a separator line.
//
// Choosing an item, in the menu, by its shortcut or by click() from code, follows one set of
// rules: a disabled item does nothing; an autoCheck item flips its own mark; when a radio item's
// mark turns on, the other radio items with the same groupIndex under the same parent lose
// theirs (so choosing a marked autoCheck radio item leaves its group unmarked); then onClick
// runs under the application's error box. The QAction shows the item's state, never Qt's own
// toggling.
class MenuItem {
public:
    explicit MenuItem(const QString& caption = QString());
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Appends a child item, owned by this one.
    MenuItem* add(const QString& caption);
    MenuItem* parent() const { return parent_; }
    int count() const { return static_cast<int>(items_.size()); }
    MenuItem* items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }

    // The name that code finds the item by (its owner's member name); not shown.
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    // The first item under this one (not this one itself) with the given name, depth first; null
    // when there is none. An unnamed item is never found.
    MenuItem* find(const QString& name) const;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool isLine() const { return caption_ == QLatin1String("-"); }

    QKeySequence shortCut() const { return shortCut_; }
    void setShortCut(const QKeySequence& shortCut);

    bool autoCheck() const { return autoCheck_; }
    void setAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }

    // Setting the mark of a radio item clears the rest of its group.
    bool checked() const { return checked_; }
    void setChecked(bool checked);

    bool radioItem() const { return radioItem_; }
    void setRadioItem(bool radioItem);

    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int groupIndex);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onClick;

    // Chooses the item as the user does.
    void click();

    // The first enabled-or-not item at or under this one with the given shortcut.
    MenuItem* findShortCut(const QKeySequence& shortCut);

    QAction* action() const { return action_.get(); }
    // The pop-up of an item with children, built from them on first use.
    QMenu* menu();
    // A menu bar with this root item's children as its menus; parent owns it.
    QMenuBar* createMenuBar(QWidget* parent);

private:
    void clearGroup();
    void showState();

    QString name_;
    QString caption_;
    QKeySequence shortCut_;
    bool autoCheck_ = false;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool enabled_ = true;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> menu_;
};
