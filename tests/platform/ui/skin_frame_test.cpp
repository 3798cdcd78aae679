/*
 * Tests SkinFrame, the child widget that draws a frameless window's border, title bar with its
 * buttons, menu bar and client area, and that moves and resizes the window itself. The fixture
 * builds a MenuItem tree, turns it into the frame's menu bar and shows a 400 x 300 Form. Tests
 * then read the frame's colours and rectangles, grab pixels from the window, and drive the title
 * buttons, the window menu and the edges with simulated mouse and key events. Looks are checked
 * against what skinStyle returns for each UIStyle, and menu sheets against popupMenuStyleSheet.
 */
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/skin_frame.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A colour given as a 0x00BBGGRR number: red in the low byte, blue in the high one.
QColor storedColor(int value)
{
    // Red comes from bits 0 to 7, green from bits 8 to 15 and blue from bits 16 to 23; 13118464 is
    // 0xC82C00, which gives QColor(0, 44, 200).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor pixel(QWidget& widget, QPoint at)
{
    // A fresh grab is taken on each call, so the pixel shows what the widget paints at that
    // moment.
    return widget.grab().toImage().pixelColor(at);
}

// A shown window of 400 x 300 in its skinned frame, with a main menu of two menus.
class SkinFrameTest : public ::testing::Test {
protected:
    SkinFrameTest()
    {
        MenuItem* file = menu.add(QStringLiteral("文件(&F)"));
        file->add(QStringLiteral("打印预览"));
        file->add(QStringLiteral("-"));
        file->add(QStringLiteral("退出系统"));
        // add returns the new item, so the chain builds three levels: a View menu holding a
        // submenu that holds one entry.
        menu.add(QStringLiteral("视图(&V)"))->add(QStringLiteral("换皮肤"))->add(QStringLiteral("WinXP"));
        window.resize(400, 300);
        window.move(100, 100);
        // The frame is a child of the window and is deleted with it; the window is declared after
        // menu, so it is destroyed before the MenuItem tree.
        frame = new SkinFrame(&window);
        frame->setCaption(QStringLiteral("Velmi通讯录！欢迎你的使用！"));
        frame->setMenuBar(menu.createMenuBar(&window));
        window.show();
        // Processing the events lets the show and the first layout finish before any test reads
        // geometry or grabs pixels.
        QCoreApplication::processEvents();
    }

    int buttonIndex(TitleButton button) const
    {
        const auto& buttons = frame->titleBarButtons();
        // This is the button's position in the frame's current order, so buttonCentre follows a
        // later setTitleBarButtons.
        return static_cast<int>(std::find(buttons.begin(), buttons.end(), button) - buttons.begin());
    }

    QPoint buttonCentre(TitleButton button) const { return frame->titleButtonRect(buttonIndex(button)).center(); }

    MenuItem menu;
    Form window;
    SkinFrame* frame = nullptr;
};

TEST_F(SkinFrameTest, StartsInTheWinXPLookWithItsBorderAndClientColours)
{
    EXPECT_EQ(frame->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(frame->borderWidth(), 3);
    EXPECT_EQ(frame->borderColor(), QColor(0, 44, 200));
    // Both forms name one colour: the packed value traces through storedColor to red 0, green 44,
    // blue 200.
    EXPECT_EQ(frame->borderColor(), storedColor(13118464));
    EXPECT_EQ(frame->color(), QColor(239, 235, 222));
    // 14609391 is 0xDEEBEF, read from the low byte up as red 239, green 235, blue 222.
    EXPECT_EQ(frame->color(), storedColor(14609391));
    EXPECT_EQ(frame->menuBarColor(), frame->color());
    EXPECT_EQ(frame->menuBarHeight(), 22);
    EXPECT_EQ(frame->titleTextColor(), QColor(Qt::white));

    // What is drawn: the border at the sides and the bottom, the client colour inside.
    EXPECT_EQ(pixel(window, {1, 150}), QColor(0, 44, 200));
    EXPECT_EQ(pixel(window, {398, 150}), QColor(0, 44, 200));
    EXPECT_EQ(pixel(window, {200, 298}), QColor(0, 44, 200));
    EXPECT_EQ(pixel(window, {200, 150}), QColor(239, 235, 222));
    // At y 35 the point lies inside the menu bar, which runs from 24 to 45, and past the end of
    // its two menu titles.
    EXPECT_EQ(pixel(window, {390, 35}), QColor(239, 235, 222)) << "menu bar";
}

TEST_F(SkinFrameTest, CoversTheFramelessWindowAndLaysOutTitleMenuAndClientArea)
{
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 400, 300));
    // The menu bar sits between the 3-pixel side borders, so its width is 400 - 2 * 3 = 394, and
    // it starts at y 24.
    EXPECT_EQ(frame->menuBarRect(), QRect(3, 24, 394, 22));
    EXPECT_EQ(frame->menuBar()->geometry(), QRect(3, 24, 394, 22));
    // The client area starts under the menu bar at 24 + 22 = 46 and ends above the bottom border,
    // so its height is 300 - 46 - 3 = 251.
    EXPECT_EQ(frame->clientRect(), QRect(3, 46, 394, 251));
    // Button 0 is the rightmost one, and its right edge is at x 394.
    EXPECT_EQ(frame->titleButtonRect(0), QRect(379, 5, 16, 16));

    window.resize(500, 350);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 500, 350));
    // Only the width follows the window: 500 - 6 = 494.
    EXPECT_EQ(frame->menuBar()->geometry(), QRect(3, 24, 494, 22));

    // Without a menu the client area starts right under the title bar.
    frame->setMenuBar(nullptr);
    // No events are processed after setMenuBar, so the client rectangle must change at once.
    EXPECT_EQ(frame->clientRect().top(), SkinFrame::TitleBarHeight);
}

TEST_F(SkinFrameTest, LiesUnderTheWindowsOtherControls)
{
    Form other;
    auto* early = new QLabel(QStringLiteral("before the frame"), &other);
    early->setGeometry(20, 40, 100, 20);
    auto* otherFrame = new SkinFrame(&other);
    auto* late = new QLabel(QStringLiteral("after the frame"), otherFrame);
    late->setGeometry(20, 80, 100, 20);
    other.resize(300, 200);
    other.show();
    QCoreApplication::processEvents();
    // The label created before the frame is still found at its point, so the frame, added later,
    // does not cover it.
    EXPECT_EQ(other.childAt(30, 45), early);
    // A control parented to the frame itself is found as well.
    EXPECT_EQ(other.childAt(30, 85), late);
}

TEST_F(SkinFrameTest, SetsTheWindowsSizeLimits)
{
    EXPECT_EQ(window.minimumSize(), QSize(125, 50));
    // The maximum is the screen's available area, which leaves out the system's panels.
    EXPECT_EQ(window.maximumSize(), window.screen()->availableGeometry().size());
}

TEST_F(SkinFrameTest, CaptionIsTheWindowTitle)
{
    // setCaption also set the window title, and a later setWindowTitle is read back through
    // caption, so the two hold one value.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmi通讯录！欢迎你的使用！"));
    window.setWindowTitle(QStringLiteral("数据库查询系统!"));
    EXPECT_EQ(frame->caption(), QStringLiteral("数据库查询系统!"));
}

TEST_F(SkinFrameTest, EachStyleHasItsOwnLook)
{
    const QColor xpBorder = frame->borderColor();
    const QColor xpBackground = frame->color();
    const QString xpMenuSheet = frame->menuBar()->actions().front()->menu()->styleSheet();
    // WinXP comes last, so every other style is compared with the start look, and the frame ends
    // in its start style.
    for (UIStyle style : {UIStyle::MacOS, UIStyle::DeepBlue, UIStyle::Protein, UIStyle::BlueGlass, UIStyle::WinXP}) {
        SCOPED_TRACE(static_cast<int>(style));
        const SkinStyle* look = skinStyle(style);
        ASSERT_NE(look, nullptr);
        frame->setUIStyle(style);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->uiStyle(), style);
        EXPECT_EQ(frame->borderColor(), look->borderColor);
        EXPECT_EQ(frame->borderWidth(), look->borderWidth);
        EXPECT_EQ(frame->color(), look->background);
        EXPECT_EQ(frame->menuBarColor(), look->background);
        // Each style also sets the window's minimum size.
        EXPECT_EQ(window.minimumSize(), look->minimumSize);
        // Shown as well: the border, the client area, the menu bar and the menus' dress.
        EXPECT_EQ(pixel(window, {0, 150}), look->borderColor);
        // Column 0 lies in the border for any border width of one or more pixels.
        EXPECT_EQ(pixel(window, {200, 150}), look->background);
        EXPECT_EQ(pixel(window, {390, 35}), look->background);
        QMenu* fileMenu = frame->menuBar()->actions().front()->menu();
        EXPECT_EQ(fileMenu->styleSheet(), popupMenuStyleSheet(*look));
        // The start style cannot differ from itself, so only the others must differ from the start
        // look in border, background and menu sheet.
        if (style != UIStyle::WinXP) {
            EXPECT_NE(look->borderColor, xpBorder);
            EXPECT_NE(look->background, xpBackground);
            EXPECT_NE(fileMenu->styleSheet(), xpMenuSheet);
        }
    }
}

TEST_F(SkinFrameTest, CustomIsRecordedAndKeepsTheLookBefore)
{
    frame->setUIStyle(UIStyle::MacOS);
    QCoreApplication::processEvents();
    // A grab of the whole window, compared pixel for pixel below.
    const QImage macLook = window.grab().toImage();

    // Custom changes only the recorded style: the colours and the drawing stay those of MacOS.
    frame->setUIStyle(UIStyle::Custom);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->uiStyle(), UIStyle::Custom);
    EXPECT_EQ(frame->borderColor(), skinStyle(UIStyle::MacOS)->borderColor);
    EXPECT_EQ(frame->color(), skinStyle(UIStyle::MacOS)->background);
    EXPECT_EQ(window.grab().toImage(), macLook);

    // Right after start it keeps WinXP; a real style after it applies again.
    Form fresh;
    // Declared after fresh, this frame is destroyed first and leaves its parent then, so it is not
    // deleted twice.
    SkinFrame freshFrame(&fresh);
    freshFrame.setUIStyle(UIStyle::Custom);
    // A frame that has applied no style other than its start one keeps the WinXP border under
    // Custom.
    EXPECT_EQ(freshFrame.borderColor(), QColor(0, 44, 200));
    frame->setUIStyle(UIStyle::DeepBlue);
    // A real style chosen after Custom applies its look again.
    EXPECT_EQ(frame->borderColor(), skinStyle(UIStyle::DeepBlue)->borderColor);
}

TEST_F(SkinFrameTest, CloseButtonHidesTheForm)
{
    // The click lands in frame coordinates, at the centre of the Close button's rectangle.
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Close));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SkinFrameTest, MinimiseAndMaximiseButtonsAndTitleDoubleClick)
{
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Maximize));
    EXPECT_TRUE(window.isMaximized());
    // At (100, 12) the point is in the title bar and clear of the buttons; a double-click there
    // toggles the maximised state.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_FALSE(window.isMaximized());
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_TRUE(window.isMaximized());
    // The window goes back to normal so that the minimise starts from a normal window.
    window.showNormal();

    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Minimize));
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(SkinFrameTest, ButtonsStandInTheOrderGivenAndOnlyTheirOwnActionsRun)
{
    // The restore utility's set: no maximise button, a custom button with no action.
    frame->setTitleBarButtons(
        {TitleButton::ControlBox, TitleButton::Close, TitleButton::Custom, TitleButton::Minimize});
    // Buttons are laid out right to left, with each one ending TitleButtonSpacing pixels before
    // the one given before it; right() is inclusive, hence the + 1.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(frame->titleButtonRect(i).right() + 1 + SkinFrame::TitleButtonSpacing,
                  frame->titleButtonRect(i - 1).left());

    QSignalSpy clicked(frame, &SkinFrame::titleButtonClicked);
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Custom));
    // The control box also opens the window menu, which is closed next, since an open popup takes
    // the mouse events.
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::ControlBox));
    frame->windowMenu()->close();
    // With no Maximize button in the set, the title double-click neither maximises the window nor
    // emits a signal, so exactly two signals are counted.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(100, 12));
    ASSERT_EQ(clicked.count(), 2);
    // value<TitleButton> reads the signal's argument back from the QVariant the spy stored.
    EXPECT_EQ(clicked.at(0).at(0).value<TitleButton>(), TitleButton::Custom);
    EXPECT_EQ(clicked.at(1).at(0).value<TitleButton>(), TitleButton::ControlBox);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMaximized());
    EXPECT_FALSE(window.isMinimized());

    // A press that leaves its button before the release presses nothing.
    QTest::mousePress(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Close));
    // The pointer leaves the Close button before the release.
    QTest::mouseMove(frame, QPoint(100, 150));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_TRUE(window.isVisible());
}

// The window menu's commands as the user reads them: caption, then "-" when disabled.
QStringList menuState(const QMenu* menu)
{
    QStringList lines;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            lines << action->text() + QLatin1String(action->isEnabled() ? "" : " -");
    return lines;
}

TEST_F(SkinFrameTest, ControlBoxOpensTheWindowMenuUnderItself)
{
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::ControlBox));
    QMenu* windowMenu = frame->windowMenu();
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_TRUE(windowMenu->isVisible());
    // As the active popup, the menu holds the keyboard and mouse input while it is open.
    EXPECT_EQ(QApplication::activePopupWidget(), windowMenu);
    const QRect box = frame->titleButtonRect(buttonIndex(TitleButton::ControlBox));
    // The menu's top-left corner is placed just below the control box's bottom-left corner, mapped
    // to global coordinates.
    EXPECT_EQ(windowMenu->pos(), frame->mapToGlobal(QPoint(box.left(), box.bottom() + 1)));
    // Restore is disabled while the window is not maximised.
    EXPECT_EQ(menuState(windowMenu), QStringList({QStringLiteral("&Restore -"), QStringLiteral("Mi&nimize"),
                                                  QStringLiteral("Ma&ximize"), QStringLiteral("&Close")}));
    EXPECT_EQ(windowMenu->styleSheet(), popupMenuStyleSheet(*skinStyle(UIStyle::WinXP)));

    // Escape closes it and nothing else happens.
    QTest::keyClick(windowMenu, Qt::Key_Escape);
    // Escape hides only the menu.
    EXPECT_FALSE(windowMenu->isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMaximized());

    // Each command does what its button does; restore once there is something to restore.
    const auto choose = [&](const QString& caption) {
        // The helper opens the menu, triggers the action whose caption matches exactly, mnemonic
        // ampersand included, and closes the menu again.
        frame->showWindowMenu();
        for (QAction* action : windowMenu->actions())
            if (action->text() == caption)
                action->trigger();
        windowMenu->close();
    };
    choose(QStringLiteral("Ma&ximize"));
    EXPECT_TRUE(window.isMaximized());
    frame->showWindowMenu();
    // Once the window is maximised the two states swap: Restore is on and Maximize is off.
    EXPECT_EQ(menuState(windowMenu), QStringList({QStringLiteral("&Restore"), QStringLiteral("Mi&nimize"),
                                                  QStringLiteral("Ma&ximize -"), QStringLiteral("&Close")}));
    windowMenu->close();
    choose(QStringLiteral("&Restore"));
    EXPECT_FALSE(window.isMaximized());
    choose(QStringLiteral("&Close"));
    // Close from the menu hides the window, as the button does.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SkinFrameTest, WindowMenuFollowsTheButtonsAndTheStyle)
{
    // The editor's set: no maximise button.
    frame->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    // The style is set before the menu opens, and the menu's sheet must then be DeepBlue's.
    frame->setUIStyle(UIStyle::DeepBlue);
    frame->showWindowMenu();
    // Maximize is off here because its button is missing, and Restore is off because the window is
    // not maximised.
    EXPECT_EQ(menuState(frame->windowMenu()), QStringList({QStringLiteral("&Restore -"), QStringLiteral("Mi&nimize"),
                                                           QStringLiteral("Ma&ximize -"), QStringLiteral("&Close")}));
    EXPECT_EQ(frame->windowMenu()->styleSheet(), popupMenuStyleSheet(*skinStyle(UIStyle::DeepBlue)));
    frame->windowMenu()->close();

    frame->setTitleBarButtons({TitleButton::ControlBox});
    frame->showWindowMenu();
    // With only the control box left, every command is off, Close included.
    EXPECT_EQ(menuState(frame->windowMenu()), QStringList({QStringLiteral("&Restore -"), QStringLiteral("Mi&nimize -"),
                                                           QStringLiteral("Ma&ximize -"), QStringLiteral("&Close -")}));
    frame->windowMenu()->close();
}

// Without a window manager the frame moves and resizes the window itself.
TEST_F(SkinFrameTest, DraggingTheTitleMovesAndDraggingAnEdgeResizes)
{
    const QPoint start = window.pos();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(60, 12));
    QTest::mouseMove(frame, QPoint(90, 42));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(90, 42));
    // The press at (60, 12) and the release at (90, 42) move the window by their difference, (30,
    // 30), and leave its size alone.
    EXPECT_EQ(window.pos(), start + QPoint(30, 30));
    EXPECT_EQ(window.size(), QSize(400, 300));

    // (399, 299) is the bottom-right corner pixel; dragging it by (20, 10) grows the window to 420
    // x 310.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(399, 299));
    QTest::mouseMove(frame, QPoint(419, 309));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(419, 309));
    EXPECT_EQ(window.size(), QSize(420, 310));

    // The left edge moves, the right one stays; never below the minimum size.
    const int right = window.geometry().right();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(1, 150));
    // Dragging the left edge 499 pixels to the right would leave a negative width, so the width
    // stops at the 125 minimum while the right edge stays put.
    QTest::mouseMove(frame, QPoint(500, 150));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(500, 150));
    EXPECT_EQ(window.width(), 125);
    EXPECT_EQ(window.geometry().right(), right);

    // A window of fixed size is not resized at its edges.
    frame->setResizable(false);
    // This is the bottom-right corner again; after setResizable(false) the drag changes nothing,
    // and the size stays 125 x 310.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(window.width() - 1, 299));
    QTest::mouseMove(frame, QPoint(window.width() + 50, 350));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(window.width() + 50, 350));
    EXPECT_EQ(window.size(), QSize(125, 310));
}

} // namespace
