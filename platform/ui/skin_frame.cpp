/*
 * Draws a window's title bar, borders and title buttons as a child widget laid under the rest of a
 * frameless window, and handles the moving, resizing and button clicks that the window system's
 * frame no longer offers. An event filter on the window follows its size, title, icon, state and
 * activation, and filters on the menu bar and its menus restyle menus as actions are added.
 * Colours come from a SkinStyle look and may be overridden one by one until the next applyLook.
 * Mouse presses hit-test the title buttons first, then the resize edges, then the title bar,
 * asking the window system to move or resize and falling back to dragTo when it declines.
 */
#include "platform/ui/skin_frame.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// How far into the window an edge can be grabbed, and how far along it a corner reaches.
constexpr int kMinimumGrip = 4;
constexpr int kCornerGrip = 12;

} // namespace

// The frame is parented to the top-level window even when given one of its children, so all places
// are in window coordinates.
SkinFrame::SkinFrame(QWidget* window)
    : QWidget(window->window()),
      window_(window->window()),
      look_(skinStyle(::UIStyle::WinXP)),
      titleButtons_{TitleButton::ControlBox, TitleButton::Close, TitleButton::Maximize, TitleButton::Minimize}
{
    window_->setWindowFlag(Qt::FramelessWindowHint, true);
    window_->setMinimumSize(125, 50);
    // The window can never grow beyond the available area of the screen it is on when the frame is
    // made.
    if (QScreen* screen = window_->screen())
        window_->setMaximumSize(screen->availableGeometry().size());
    window_->installEventFilter(this);

    titleFont_ = font();
    titleFont_.setBold(true);
    titleFont_.setPixelSize(12);

    setMouseTracking(true);
    setAutoFillBackground(false);
    // lower() puts the frame beneath the window's other children, so they paint over it and get
    // their own clicks.
    lower();
    applyLook();
    layoutFrame();
}

void SkinFrame::setUIStyle(::UIStyle style)
{
    style_ = style;
    const SkinStyle* look = skinStyle(style);
    // A style with no look, such as Custom, is still stored in style_ but leaves colours, minimum
    // size and layout as they are.
    if (!look)
        return; // Custom: the look shown stays.
    look_ = look;
    applyLook();
    window_->setMinimumSize(look_->minimumSize);
    layoutFrame();
    update();
}

void SkinFrame::applyLook()
{
    // Overwrites every colour and the border width set through the setters with the look's values.
    borderColor_ = look_->borderColor;
    borderWidth_ = look_->borderWidth;
    color_ = look_->background;
    menuBarColor_ = look_->background;
    titleTextColor_ = look_->titleText;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color_);
    setPalette(palette);
    dressMenus();
}

QString SkinFrame::caption() const
{
    return window_->windowTitle();
}

void SkinFrame::setCaption(const QString& caption)
{
    window_->setWindowTitle(caption);
}

void SkinFrame::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

void SkinFrame::setBorderWidth(int width)
{
    // Negative widths become 0; the menu bar's place depends on the width, hence the new layout.
    borderWidth_ = std::max(0, width);
    layoutFrame();
    update();
}

void SkinFrame::setColor(const QColor& color)
{
    color_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color_);
    setPalette(palette);
    update();
}

void SkinFrame::setMenuBarColor(const QColor& color)
{
    menuBarColor_ = color;
    dressMenus();
}

void SkinFrame::setMenuBarHeight(int height)
{
    menuBarHeight_ = std::max(0, height);
    layoutFrame();
}

void SkinFrame::setTitleTextColor(const QColor& color)
{
    titleTextColor_ = color;
    update();
}

void SkinFrame::setTitleFont(const QFont& font)
{
    titleFont_ = font;
    update();
}

void SkinFrame::setTitleBarDrawAppIcon(bool draw)
{
    drawAppIcon_ = draw;
    update();
}

void SkinFrame::setTitleBarButtons(std::vector<TitleButton> buttons)
{
    titleButtons_ = std::move(buttons);
    hoverButton_ = pressedButton_ = -1;
    update();
}

void SkinFrame::setResizable(bool resizable)
{
    resizable_ = resizable;
    // Any resize cursor shown is dropped at once; later mouse moves set it again where resizing is
    // allowed.
    unsetCursor();
}

void SkinFrame::setMenuBar(QMenuBar* menuBar)
{
    if (menuBar_ && menuBar_ != menuBar)
        menuBar_->removeEventFilter(this);
    menuBar_ = menuBar;
    if (menuBar_) {
        // Kept in the frame, never handed to a desktop-wide menu.
        menuBar_->setNativeMenuBar(false);
        menuBar_->setParent(this);
        // Watching the bar catches ActionAdded and ActionChanged, so menus added later get the
        // sheet too.
        menuBar_->installEventFilter(this);
        menuBar_->show();
    }
    dressMenus();
    layoutFrame();
}

void SkinFrame::dressMenus()
{
    if (!menuBar_)
        return;
    const QString sheet = menuBarStyleSheet(*look_, menuBarColor_);
    // Setting the sheet only when it differs avoids the repolish that a style sheet change causes,
    // which the calls made from the event filter would otherwise repeat on every action event.
    if (menuBar_->styleSheet() != sheet)
        menuBar_->setStyleSheet(sheet);
    for (QAction* action : menuBar_->actions())
        if (QMenu* menu = action->menu())
            dressMenu(menu);
}

void SkinFrame::dressMenu(QMenu* menu)
{
    // The programs' menus have no parent to inherit a style sheet from, so each gets its own,
    // and each is watched for sub-menus added later.
    const QString sheet = popupMenuStyleSheet(*look_);
    if (menu->styleSheet() != sheet)
        menu->setStyleSheet(sheet);
    // Installing the same filter again does not stack it, because Qt moves an already installed
    // filter to the front, so repeated dressing leaves one filter per menu.
    menu->installEventFilter(this);
    // The sub != menu test stops a menu that lists itself from recursing into itself.
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu(); sub && sub != menu)
            dressMenu(sub);
}

// The places follow the window's size, which the frame takes on only when its resize arrives.
QRect SkinFrame::titleBarRect() const
{
    return QRect(0, 0, window_->width(), TitleBarHeight);
}

QRect SkinFrame::titleButtonRect(int index) const
{
    // Index 0 is the rightmost button, 2 pixels inside the right border, and each next index sits
    // one button size plus the spacing further left.
    const int right = window_->width() - borderWidth_ - 2 - index * (TitleButtonSize + TitleButtonSpacing);
    return QRect(right - TitleButtonSize, TitleButtonTop, TitleButtonSize, TitleButtonSize);
}

QRect SkinFrame::menuBarRect() const
{
    if (!menuBar_)
        return QRect();
    return QRect(borderWidth_, TitleBarHeight, window_->width() - 2 * borderWidth_, menuBarHeight_);
}

QRect SkinFrame::clientRect() const
{
    // The client area starts below the title bar and, when a menu bar is set, below that as well.
    const int top = TitleBarHeight + (menuBar_ ? menuBarHeight_ : 0);
    return QRect(borderWidth_, top, window_->width() - 2 * borderWidth_, window_->height() - top - borderWidth_);
}

void SkinFrame::layoutFrame()
{
    // The window's own size, so the places hold also before the frame got its resize event.
    if (geometry() != window_->rect())
        setGeometry(window_->rect());
    if (menuBar_)
        menuBar_->setGeometry(menuBarRect());
}

bool SkinFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Resize: layoutFrame(); break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::WindowStateChange:
        // A title, icon, state or activation change alters what paintEvent draws in the title bar.
        case QEvent::ActivationChange: update(); break;
        default: break;
        }
    } else if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged) {
        // Any other watched object is the menu bar or one of its menus, whose new or changed
        // actions may bring sub-menus to dress.
        dressMenus();
    }
    // Events are only observed: the base class's answer is returned, so the watched objects still
    // handle every event themselves.
    return QWidget::eventFilter(watched, event);
}

void SkinFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int border = borderWidth_;

    painter.fillRect(rect(), color_);
    paintTitleBar(painter, titleBarRect(), *look_);
    // Only the left, right and bottom borders are filled; the top strip is covered by the title
    // bar.
    painter.fillRect(QRect(0, TitleBarHeight, border, h - TitleBarHeight), borderColor_);
    painter.fillRect(QRect(w - border, TitleBarHeight, border, h - TitleBarHeight), borderColor_);
    painter.fillRect(QRect(0, h - border, w, border), borderColor_);

    int textLeft = border + 4;
    if (drawAppIcon_) {
        const QIcon icon = window_->windowIcon();
        if (!icon.isNull()) {
            icon.paint(&painter, QRect(border + 2, TitleButtonTop, TitleButtonSize, TitleButtonSize));
            // With an icon drawn, the text starts 4 pixels after the icon's square.
            textLeft = border + 2 + TitleButtonSize + 4;
        }
    }

    const bool maximized = window_->isMaximized();
    for (int i = 0; i < static_cast<int>(titleButtons_.size()); ++i) {
        TitleButtonState state = TitleButtonState::Normal;
        // A pressed button shows pressed only while the mouse is still over it, and no other
        // button shows hover while one is pressed.
        if (i == pressedButton_ && i == hoverButton_)
            state = TitleButtonState::Pressed;
        else if (i == hoverButton_ && pressedButton_ < 0)
            state = TitleButtonState::Hover;
        paintTitleButton(painter, titleButtonRect(i), titleButtons_[static_cast<size_t>(i)], state, maximized, *look_);
    }

    // The text ends 4 pixels left of the last button, which is the leftmost; when the buttons
    // leave no room nothing is drawn, and otherwise a long caption is cut with an ellipsis.
    const int textRight =
        titleButtons_.empty() ? w - border - 4 : titleButtonRect(static_cast<int>(titleButtons_.size()) - 1).left() - 4;
    if (textRight > textLeft) {
        painter.setFont(titleFont_);
        painter.setPen(titleTextColor_);
        const QRect textBox(textLeft, border, textRight - textLeft, TitleBarHeight - border);
        const QString text = painter.fontMetrics().elidedText(caption(), Qt::ElideRight, textBox.width());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

int SkinFrame::titleButtonAt(const QPoint& pos) const
{
    for (int i = 0; i < static_cast<int>(titleButtons_.size()); ++i)
        if (titleButtonRect(i).contains(pos))
            return i;
    return -1;
}

bool SkinFrame::canResize() const
{
    // Equal minimum and maximum sizes mean a fixed-size window, which offers no resize edges.
    return resizable_ && !window_->isMaximized() && !window_->isFullScreen() &&
           window_->minimumSize() != window_->maximumSize();
}

bool SkinFrame::hasButton(TitleButton button) const
{
    return std::find(titleButtons_.begin(), titleButtons_.end(), button) != titleButtons_.end();
}

Qt::Edges SkinFrame::edgesAt(const QPoint& pos) const
{
    if (!canResize())
        return {};
    // The grip is at least 4 pixels even with a thinner border; for width 300, border 2 and point
    // (1, 8), x < 4 gives the left edge and then y < 12 adds the top edge, so the corner cursor
    // shows.
    const int grip = std::max(borderWidth_, kMinimumGrip);
    Qt::Edges edges;
    if (pos.x() < grip)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= width() - grip)
        edges |= Qt::RightEdge;
    if (pos.y() < grip)
        edges |= Qt::TopEdge;
    else if (pos.y() >= height() - grip)
        edges |= Qt::BottomEdge;
    // Near a corner, grabbing a side takes the corner.
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        if (pos.y() < kCornerGrip)
            edges |= Qt::TopEdge;
        else if (pos.y() >= height() - kCornerGrip)
            edges |= Qt::BottomEdge;
    }
    if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        if (pos.x() < kCornerGrip)
            edges |= Qt::LeftEdge;
        else if (pos.x() >= width() - kCornerGrip)
            edges |= Qt::RightEdge;
    }
    return edges;
}

void SkinFrame::updateCursor(const QPoint& pos)
{
    const Qt::Edges edges = edgesAt(pos);
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top-left and bottom-right share the falling diagonal cursor; the other two corners take
        // the rising one.
        const bool falling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void SkinFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (const int button = titleButtonAt(pos); button >= 0) {
        // A title button press only records the button; it acts on release over that same button.
        pressedButton_ = hoverButton_ = button;
        update();
        return;
    }

    QWindow* handle = window_->windowHandle();
    if (const Qt::Edges edges = edgesAt(pos)) {
        // When the window system takes over the resize or move, no drag state is set and dragTo is
        // never used for it.
        if (handle && handle->startSystemResize(edges))
            return;
        drag_ = Drag::Resize;
        dragEdges_ = edges;
    } else if (titleBarRect().contains(pos) && !window_->isMaximized()) {
        if (handle && handle->startSystemMove())
            return;
        drag_ = Drag::Move;
    } else {
        QWidget::mousePressEvent(event);
        return;
    }
    // The window system cannot move it (no window manager, offscreen): the frame does.
    dragStartGlobal_ = event->globalPosition().toPoint();
    dragStartGeometry_ = window_->geometry();
}

void SkinFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (drag_ != Drag::None) {
        dragTo(event->globalPosition().toPoint());
        return;
    }
    const int button = titleButtonAt(pos);
    if (button != hoverButton_) {
        hoverButton_ = button;
        update();
    }
    // The cursor is left alone while a title button or the left mouse button is held, so it does
    // not change shape in the middle of a drag.
    if (pressedButton_ < 0 && !(event->buttons() & Qt::LeftButton))
        updateCursor(pos);
}

void SkinFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    drag_ = Drag::None;
    const int pressed = pressedButton_;
    pressedButton_ = -1;
    update();
    // Releasing away from the pressed button cancels it, as with an ordinary push button.
    if (pressed >= 0 && pressed == titleButtonAt(event->position().toPoint()))
        press(titleButtons_[static_cast<size_t>(pressed)]);
}

void SkinFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Only a double click on bare title bar toggles the size, and only when the window offers a
    // Maximize button.
    if (event->button() == Qt::LeftButton && titleBarRect().contains(pos) && titleButtonAt(pos) < 0 && !edgesAt(pos) &&
        hasButton(TitleButton::Maximize)) {
        toggleMaximized();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void SkinFrame::leaveEvent(QEvent* event)
{
    if (hoverButton_ >= 0) {
        hoverButton_ = -1;
        update();
    }
    // During the frame's own drag the mouse may leave the frame, and the resize cursor is kept.
    if (drag_ == Drag::None)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void SkinFrame::dragTo(const QPoint& globalPos)
{
    const QPoint delta = globalPos - dragStartGlobal_;
    if (drag_ == Drag::Move) {
        window_->move(dragStartGeometry_.topLeft() + delta);
        return;
    }
    const QSize least = window_->minimumSize();
    const QSize most = window_->maximumSize();
    QRect target = dragStartGeometry_;
    if (dragEdges_ & Qt::LeftEdge) {
        // The left edge moves while the right stays put: left 100 and width 300 (right 399) with
        // delta.x -50 give width 350 and left 50, while delta.x +250 gives 50, clamped to a
        // minimum of 125, and left 275.
        const int newWidth = std::clamp(dragStartGeometry_.width() - delta.x(), least.width(), most.width());
        target.setLeft(dragStartGeometry_.right() + 1 - newWidth);
    } else if (dragEdges_ & Qt::RightEdge) {
        target.setWidth(std::clamp(dragStartGeometry_.width() + delta.x(), least.width(), most.width()));
    }
    if (dragEdges_ & Qt::TopEdge) {
        // Top works the same way, keeping the bottom fixed.
        const int newHeight = std::clamp(dragStartGeometry_.height() - delta.y(), least.height(), most.height());
        target.setTop(dragStartGeometry_.bottom() + 1 - newHeight);
    } else if (dragEdges_ & Qt::BottomEdge) {
        target.setHeight(std::clamp(dragStartGeometry_.height() + delta.y(), least.height(), most.height()));
    }
    window_->setGeometry(target);
}

void SkinFrame::toggleMaximized()
{
    if (window_->isMaximized())
        window_->showNormal();
    else
        window_->showMaximized();
}

void SkinFrame::showWindowMenu()
{
    if (!windowMenu_) {
        // Built once and kept, with the frame as its Qt parent.
        windowMenu_ = new QMenu(this);
        const auto add = [this](const QString& caption, auto action) {
            connect(windowMenu_->addAction(caption), &QAction::triggered, this, action);
        };
        add(QStringLiteral("&Restore"), [this] { window_->showNormal(); });
        add(QStringLiteral("Mi&nimize"), [this] { window_->showMinimized(); });
        add(QStringLiteral("Ma&ximize"), [this] { window_->showMaximized(); });
        windowMenu_->addSeparator();
        add(QStringLiteral("&Close"), [this] { window_->close(); });
    }
    const QList<QAction*> actions = windowMenu_->actions();
    const bool maximized = window_->isMaximized();
    const bool minimized = window_->isMinimized();
    // The indexes follow the order of the adds above: 0 Restore, 1 Minimize, 2 Maximize, 3 the
    // separator, 4 Close; a new entry must keep them in step.
    actions[0]->setEnabled(maximized || minimized);
    actions[1]->setEnabled(!minimized && hasButton(TitleButton::Minimize));
    actions[2]->setEnabled(!maximized && hasButton(TitleButton::Maximize));
    actions[4]->setEnabled(hasButton(TitleButton::Close));
    const QString sheet = popupMenuStyleSheet(*look_);
    if (windowMenu_->styleSheet() != sheet)
        windowMenu_->setStyleSheet(sheet);

    const auto box = std::find(titleButtons_.begin(), titleButtons_.end(), TitleButton::ControlBox);
    // The menu opens under the control box button, or at the left border just under the title bar
    // when there is no such button.
    const QRect under = box == titleButtons_.end() ? QRect(borderWidth_, 0, 0, TitleBarHeight)
                                                   : titleButtonRect(static_cast<int>(box - titleButtons_.begin()));
    windowMenu_->popup(mapToGlobal(QPoint(under.left(), under.bottom() + 1)));
}

void SkinFrame::press(TitleButton button)
{
    // The action may take the window, and this frame with it, away: nothing of ours after it.
    QPointer<SkinFrame> self(this);
    emit titleButtonClicked(button);
    if (!self)
        return;
    switch (button) {
    case TitleButton::Close: window_->close(); break;
    case TitleButton::Maximize: toggleMaximized(); break;
    case TitleButton::Minimize: window_->showMinimized(); break;
    case TitleButton::ControlBox:
        // The window menu also needs controlBoxMenu_ set; without it the signal is all that
        // happens.
        if (controlBoxMenu_)
            showWindowMenu();
        break;
    // A Custom button does nothing beyond the signal.
    case TitleButton::Custom: break;
    }
}
