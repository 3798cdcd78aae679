#pragma once
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;

namespace augurel {

// The game's flat look: draws a window's menu bar, menus, tool bar and push buttons flat, in
// the system colours: the button face for menus, menu bar and tool bar, the highlight colour
// (lightened by dimLevel percent) with a highlight border for the selected
// item or the button under the mouse, the menu text colour for selected text, a grey for
// disabled items; menu font WenQuanYi Micro Hei (the stand-in for 宋体), 12 pixels high.
// The look goes on the window's menu bar, tool bars and push buttons (not on the window as a
// whole, so the colours of its other controls stay theirs) and on the pop-up menus named
// with addMenu, which are windows of their own.
class FlatLook {
public:
    explicit FlatLook(QWidget* owner) : owner_(owner) {}

    int dimLevel = 30;
    int iconWidth = 24;

    void addMenu(QMenu* menu);

    bool isActive() const { return active_; }
    void setActive(bool active);

    // The style sheet that an active pack puts on the window and its menus.
    QString styleSheet() const;

private:
    QPointer<QWidget> owner_;
    std::vector<QPointer<QMenu>> menus_;
    bool active_ = false;
};

} // namespace augurel
