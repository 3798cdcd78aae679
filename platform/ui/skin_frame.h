#pragma once
#include "platform/ui/skin_painter.h"
#include "platform/ui/skin_style.h"

#include <QFont>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;

// The skinned frame of a window. It takes the system frame off its
// top-level window and covers the whole window, always at the window's size: it draws the
// title bar (icon, caption, buttons), the border and the background, and hosts the menu bar
// right under the title bar. The window's controls sit at fixed places relative to the
// window's top-left corner, the title bar included; they may be children of the frame (which
// gives them its colour) or of the window, since the frame lies under the window's other
// children.
//
// The frame moves the window when its title bar is dragged and resizes it at its edges, through
// the window system where it can and by moving the window itself where it cannot. It sets the
// window's size limits to at least 125 x 50 and at most the screen's work area; a window that
// wants other limits sets them after creating its frame.
class SkinFrame : public QWidget {
    Q_OBJECT
public:
    // The title bar's height, the top border rows included; title-bar buttons and the icon are
    // TitleButtonSize pixels square at TitleButtonTop from the top.
    static constexpr int TitleBarHeight = 24;
    static constexpr int TitleButtonSize = 16;
    static constexpr int TitleButtonTop = 5;
    static constexpr int TitleButtonSpacing = 2;

    // window: the top-level window to frame (a child's window is taken). The frame starts in
    // the WinXP style with the buttons control box, close, maximise and minimise.
    explicit SkinFrame(QWidget* window);

    // Any style but Custom is recorded and applied: the style's border colour and width,
    // background and menu-bar colour, title bar and buttons, title text colour, main-menu look
    // and minimum window size. Custom is recorded and changes nothing on screen.
    ::UIStyle uiStyle() const { return style_; }
    void setUIStyle(::UIStyle style);

    // The caption is the window's title, the one window managers and task bars show.
    QString caption() const;
    void setCaption(const QString& caption);

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    // The client colour.
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor menuBarColor() const { return menuBarColor_; }
    void setMenuBarColor(const QColor& color);
    int menuBarHeight() const { return menuBarHeight_; }
    void setMenuBarHeight(int height);

    QColor titleTextColor() const { return titleTextColor_; }
    void setTitleTextColor(const QColor& color);
    QFont titleFont() const { return titleFont_; }
    void setTitleFont(const QFont& font);

    // Whether the window's icon is drawn at the left of the title bar.
    bool titleBarDrawAppIcon() const { return drawAppIcon_; }
    void setTitleBarDrawAppIcon(bool draw);

    // The title-bar buttons, the first at the right end, each further one left of the one before.
    const std::vector<TitleButton>& titleBarButtons() const { return titleButtons_; }
    void setTitleBarButtons(std::vector<TitleButton> buttons);

    // Whether the edges resize the window (on by default).
    bool resizable() const { return resizable_; }
    void setResizable(bool resizable);

    // The hosted menu bar, shown under the title bar in the menu-bar colour and height and
    // dressed, with its menus, in the style's menu look; nullptr: no menu bar and no room for it.
    // The frame becomes the bar's parent.
    QMenuBar* menuBar() const { return menuBar_; }
    void setMenuBar(QMenuBar* menuBar);

    // Places in the frame's (and the window's) coordinates.
    QRect titleBarRect() const;
    QRect titleButtonRect(int index) const; // index into titleBarButtons()
    QRect menuBarRect() const;              // empty without a menu bar
    // What lies inside the border below the title bar and the menu bar.
    QRect clientRect() const;

    QWidget* frameWindow() const { return window_; }

    // The window menu, which the control box opens under itself: restore, minimise, maximise
    // and close, each enabled as the window's state and title-bar buttons allow, in the style's
    // menu look. Escape or a click elsewhere closes it. nullptr until first opened.
    QMenu* windowMenu() const { return windowMenu_; }
    void showWindowMenu();

    // Whether the control box has the window menu (on by default). Without it a click on the
    // control box is only reported (titleButtonClicked).
    bool controlBoxMenu() const { return controlBoxMenu_; }
    void setControlBoxMenu(bool hasMenu) { controlBoxMenu_ = hasMenu; }

signals:
    // A title-bar button was clicked; sent before the button's own action (closing, ...).
    void titleButtonClicked(TitleButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { None, Move, Resize };

    void applyLook();
    void dressMenus();
    void dressMenu(QMenu* menu);
    void layoutFrame();
    int titleButtonAt(const QPoint& pos) const;
    Qt::Edges edgesAt(const QPoint& pos) const;
    bool canResize() const;
    bool hasButton(TitleButton button) const;
    void updateCursor(const QPoint& pos);
    void dragTo(const QPoint& globalPos);
    void toggleMaximized();
    void press(TitleButton button);

    QWidget* window_;
    ::UIStyle style_ = ::UIStyle::WinXP;
    const SkinStyle* look_;
    QColor borderColor_;
    int borderWidth_ = 0;
    QColor color_;
    QColor menuBarColor_;
    int menuBarHeight_ = 22;
    QColor titleTextColor_;
    QFont titleFont_;
    bool drawAppIcon_ = true;
    std::vector<TitleButton> titleButtons_;
    bool resizable_ = true;
    QPointer<QMenuBar> menuBar_;
    QPointer<QMenu> windowMenu_;
    bool controlBoxMenu_ = true;

    int hoverButton_ = -1;
    int pressedButton_ = -1;
    Drag drag_ = Drag::None;
    Qt::Edges dragEdges_;
    QPoint dragStartGlobal_;
    QRect dragStartGeometry_;
};
