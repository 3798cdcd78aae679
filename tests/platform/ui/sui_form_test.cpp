/*
 * Tests SuiForm, a child widget that draws its frameless window's border, title bar and buttons,
 * menu bar and client area, and that moves and resizes the window on mouse drags. The fixture
 * builds a MenuItem menu tree, gives its menu bar to the form and shows a 400 x 300 Form. Each
 * test then reads the form's capitalised accessors and rectangles, grabs pixels from the window
 * and sends simulated mouse and key events. Looks are checked against skinStyle for each UIStyle,
 * and menu sheets against popupMenuStyleSheet.
 */
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/sui_form.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A colour as the designed settings store it: red in the low byte, blue in the high one.
QColor storedColor(int value)
{
    // Each byte gives one channel, from the low byte up: 14609391 is 0xDEEBEF, which gives red
    // 239, green 235, blue 222.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor pixel(QWidget& widget, QPoint at)
{
    // The widget is grabbed anew on each call, so the pixel reflects the current painting.
    return widget.grab().toImage().pixelColor(at);
}

// A shown window of 400 x 300 in its skinned frame, with a main menu of two menus.
class SuiFormTest : public ::testing::Test {
protected:
    SuiFormTest()
    {
        MenuItem* file = menu.Add("文件(&F)");
        file->Add("打印预览");
        file->Add("-");
        file->Add("退出系统");
        // Add returns the item it made, so this chain builds a menu, a submenu and one entry
        // beneath it.
        menu.Add("视图(&V)")->Add("换皮肤")->Add("WinXP");
        window.resize(400, 300);
        window.move(100, 100);
        // The window owns the form as its child and deletes it; since window is declared after
        // menu, it goes before the MenuItem tree.
        frame = new SuiForm(&window);
        frame->SetCaption("Velmi通讯录！欢迎你的使用！");
        frame->SetMenuBar(menu.createMenuBar(&window));
        window.show();
        // The show and the first layout finish here, before any test reads geometry or pixels.
        QCoreApplication::processEvents();
    }

    int buttonIndex(TitleButton button) const
    {
        const auto& buttons = frame->TitleBarButtons();
        // The index follows the form's current button order, so buttonCentre stays right after
        // SetTitleBarButtons.
        return static_cast<int>(std::find(buttons.begin(), buttons.end(), button) - buttons.begin());
    }

    QPoint buttonCentre(TitleButton button) const { return frame->titleButtonRect(buttonIndex(button)).center(); }

    MenuItem menu;
    Form window;
    SuiForm* frame = nullptr;
};

TEST_F(SuiFormTest, StartsInTheDesignedWinXPFrame)
{
    EXPECT_EQ(frame->UIStyle(), UIStyle::WinXP);
    EXPECT_EQ(frame->BorderWidth(), 3);
    EXPECT_EQ(frame->BorderColor(), QColor(0, 44, 200));
    // 13118464 is 0xC82C00: red 0 in the low byte, green 44, blue 200 in the high byte.
    EXPECT_EQ(frame->BorderColor(), storedColor(13118464));
    EXPECT_EQ(frame->Color(), QColor(239, 235, 222));
    EXPECT_EQ(frame->Color(), storedColor(14609391));
    EXPECT_EQ(frame->MenuBarColor(), frame->Color());
    EXPECT_EQ(frame->MenuBarHeight(), 22);
    EXPECT_EQ(frame->TitleTextColor(), QColor(Qt::white));

    // What is drawn: the border at the sides and the bottom, the client colour inside.
    EXPECT_EQ(pixel(window, {1, 150}), QColor(0, 44, 200));
    EXPECT_EQ(pixel(window, {398, 150}), QColor(0, 44, 200));
    EXPECT_EQ(pixel(window, {200, 298}), QColor(0, 44, 200));
    EXPECT_EQ(pixel(window, {200, 150}), QColor(239, 235, 222));
    // y 35 falls in the menu bar, which covers 24 to 45, beyond its two titles.
    EXPECT_EQ(pixel(window, {390, 35}), QColor(239, 235, 222)) << "menu bar";
}

TEST_F(SuiFormTest, CoversTheFramelessWindowAndLaysOutTitleMenuAndClientArea)
{
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 400, 300));
    // The width is the window's less both 3-pixel borders, 400 - 6 = 394, and the bar begins at y
    // 24.
    EXPECT_EQ(frame->menuBarRect(), QRect(3, 24, 394, 22));
    EXPECT_EQ(frame->MenuBar()->geometry(), QRect(3, 24, 394, 22));
    // The top is 24 + 22 = 46, under the menu bar, and the height is 300 - 46 - 3 = 251, leaving
    // the bottom border.
    EXPECT_EQ(frame->clientRect(), QRect(3, 46, 394, 251));
    // Index 0 is the rightmost button, with its right edge at x 394.
    EXPECT_EQ(frame->titleButtonRect(0), QRect(379, 5, 16, 16));

    window.resize(500, 350);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 500, 350));
    // The bar keeps its height and follows the width: 500 - 6 = 494.
    EXPECT_EQ(frame->MenuBar()->geometry(), QRect(3, 24, 494, 22));

    // Without a menu the client area starts right under the title bar.
    frame->SetMenuBar(nullptr);
    // No events run after SetMenuBar(nullptr), so the change must show in clientRect at once.
    EXPECT_EQ(frame->clientRect().top(), SuiForm::TitleBarHeight);
}

TEST_F(SuiFormTest, LiesUnderTheWindowsOtherControls)
{
    Form other;
    auto* early = new QLabel("before the frame", &other);
    early->setGeometry(20, 40, 100, 20);
    auto* otherFrame = new SuiForm(&other);
    auto* late = new QLabel("after the frame", otherFrame);
    late->setGeometry(20, 80, 100, 20);
    other.resize(300, 200);
    other.show();
    QCoreApplication::processEvents();
    // A label created before the form stays on top of it at that point.
    EXPECT_EQ(other.childAt(30, 45), early);
    // A label whose parent is the form is found too.
    EXPECT_EQ(other.childAt(30, 85), late);
}

TEST_F(SuiFormTest, SetsTheWindowsSizeLimits)
{
    EXPECT_EQ(window.minimumSize(), QSize(125, 50));
    // The maximum follows the screen's available area rather than its full size.
    EXPECT_EQ(window.maximumSize(), window.screen()->availableGeometry().size());
}

TEST_F(SuiFormTest, CaptionIsTheWindowTitle)
{
    // SetCaption wrote the window title, and Caption reads a title set directly on the window, so
    // they stay one value.
    EXPECT_EQ(window.windowTitle(), "Velmi通讯录！欢迎你的使用！");
    window.setWindowTitle("数据库查询系统!");
    EXPECT_EQ(frame->Caption(), "数据库查询系统!");
}

TEST_F(SuiFormTest, EachStyleHasItsOwnLook)
{
    const QColor xpBorder = frame->BorderColor();
    const QColor xpBackground = frame->Color();
    const QString xpMenuSheet = frame->MenuBar()->actions().front()->menu()->styleSheet();
    // With WinXP last, the other styles are compared with the start look, and the form ends in
    // that style.
    for (UIStyle style : {UIStyle::MacOS, UIStyle::DeepBlue, UIStyle::Protein, UIStyle::BlueGlass, UIStyle::WinXP}) {
        SCOPED_TRACE(static_cast<int>(style));
        const SkinStyle* look = skinStyle(style);
        ASSERT_NE(look, nullptr);
        frame->SetUIStyle(style);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->UIStyle(), style);
        EXPECT_EQ(frame->BorderColor(), look->borderColor);
        EXPECT_EQ(frame->BorderWidth(), look->borderWidth);
        EXPECT_EQ(frame->Color(), look->background);
        EXPECT_EQ(frame->MenuBarColor(), look->background);
        // The style sets the window's minimum size along with the colours.
        EXPECT_EQ(window.minimumSize(), look->minimumSize);
        // Shown as well: the border, the client area, the menu bar and the menus' dress.
        EXPECT_EQ(pixel(window, {0, 150}), look->borderColor);
        // x 200, y 150 is inside the client area in every style.
        EXPECT_EQ(pixel(window, {200, 150}), look->background);
        EXPECT_EQ(pixel(window, {390, 35}), look->background);
        QMenu* fileMenu = frame->MenuBar()->actions().front()->menu();
        EXPECT_EQ(fileMenu->styleSheet(), popupMenuStyleSheet(*look));
        // Only the styles other than the start one must differ from the start look.
        if (style != UIStyle::WinXP) {
            EXPECT_NE(look->borderColor, xpBorder);
            EXPECT_NE(look->background, xpBackground);
            EXPECT_NE(fileMenu->styleSheet(), xpMenuSheet);
        }
    }
}

TEST_F(SuiFormTest, CustomIsRecordedAndKeepsTheLookBefore)
{
    frame->SetUIStyle(UIStyle::MacOS);
    QCoreApplication::processEvents();
    // The whole window is grabbed, to compare pixel for pixel after Custom.
    const QImage macLook = window.grab().toImage();

    // Custom is recorded as the style while the MacOS colours and drawing remain.
    frame->SetUIStyle(UIStyle::Custom);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->UIStyle(), UIStyle::Custom);
    EXPECT_EQ(frame->BorderColor(), skinStyle(UIStyle::MacOS)->borderColor);
    EXPECT_EQ(frame->Color(), skinStyle(UIStyle::MacOS)->background);
    EXPECT_EQ(window.grab().toImage(), macLook);

    // Right after start it keeps WinXP; a real style after it applies again.
    Form fresh;
    // Declared after fresh, the form is destroyed first and leaves its parent then, so it is not
    // deleted twice.
    SuiForm freshFrame(&fresh);
    freshFrame.SetUIStyle(UIStyle::Custom);
    // Custom on a form that has only its start style keeps the WinXP border.
    EXPECT_EQ(freshFrame.BorderColor(), QColor(0, 44, 200));
    frame->SetUIStyle(UIStyle::DeepBlue);
    // A real style after Custom applies in full again.
    EXPECT_EQ(frame->BorderColor(), skinStyle(UIStyle::DeepBlue)->borderColor);
}

TEST_F(SuiFormTest, CloseButtonHidesTheForm)
{
    // The click is sent in form coordinates, at the centre of the Close button.
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Close));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SuiFormTest, MinimiseAndMaximiseButtonsAndTitleDoubleClick)
{
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Maximize));
    EXPECT_TRUE(window.isMaximized());
    // At x 100, y 12 the point is in the title bar away from the buttons, and each double-click
    // there toggles maximised.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_FALSE(window.isMaximized());
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_TRUE(window.isMaximized());
    // The window returns to normal so the minimise starts from a normal window.
    window.showNormal();

    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Minimize));
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(SuiFormTest, ButtonsStandInTheOrderGivenAndOnlyTheirOwnActionsRun)
{
    // The restore utility's set: no maximise button, a custom button with no action.
    frame->SetTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Custom, TitleButton::Minimize});
    // Buttons run right to left: each later one ends TitleButtonSpacing pixels left of the
    // previous one, and right() is inclusive, hence the + 1.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(frame->titleButtonRect(i).right() + 1 + SuiForm::TitleButtonSpacing, frame->titleButtonRect(i - 1).left());

    QSignalSpy clicked(frame, &SuiForm::titleButtonClicked);
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Custom));
    // The control box also opens the window menu, so it is closed before more mouse events, which
    // an open popup would take.
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::ControlBox));
    frame->WindowMenu()->close();
    // With no Maximize button the double-click does nothing and emits nothing, leaving the count
    // at two.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(100, 12));
    ASSERT_EQ(clicked.count(), 2);
    // The spy stored each argument as a QVariant, and value<TitleButton> turns it back.
    EXPECT_EQ(clicked.at(0).at(0).value<TitleButton>(), TitleButton::Custom);
    EXPECT_EQ(clicked.at(1).at(0).value<TitleButton>(), TitleButton::ControlBox);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMaximized());
    EXPECT_FALSE(window.isMinimized());

    // A press that leaves its button before the release presses nothing.
    QTest::mousePress(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::Close));
    // The pointer moves off the Close button before the release.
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
            lines << action->text() + (action->isEnabled() ? "" : " -");
    return lines;
}

TEST_F(SuiFormTest, ControlBoxOpensTheWindowMenuUnderItself)
{
    QTest::mouseClick(frame, Qt::LeftButton, {}, buttonCentre(TitleButton::ControlBox));
    // This local QMenu hides the fixture's MenuItem member of the same name, so within this test,
    // the lambda included, menu means the window menu.
    QMenu* menu = frame->WindowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The window menu is the active popup while it is open.
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    const QRect box = frame->titleButtonRect(buttonIndex(TitleButton::ControlBox));
    // The menu opens just below the control box's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu->pos(), frame->mapToGlobal(QPoint(box.left(), box.bottom() + 1)));
    // Restore is off because the window is not maximised.
    EXPECT_EQ(menuState(menu), QStringList({"&Restore -", "Mi&nimize", "Ma&ximize", "&Close"}));
    EXPECT_EQ(menu->styleSheet(), popupMenuStyleSheet(*skinStyle(UIStyle::WinXP)));

    // Escape closes it and nothing else happens.
    QTest::keyClick(menu, Qt::Key_Escape);
    // Escape closes the menu and changes nothing about the window.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMaximized());

    // Each command does what its button does; restore once there is something to restore.
    const auto choose = [&](const QString& caption) {
        // Each choice opens the menu, triggers the action whose caption matches exactly, ampersand
        // included, and closes the menu.
        frame->ShowWindowMenu();
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                action->trigger();
        menu->close();
    };
    choose("Ma&ximize");
    EXPECT_TRUE(window.isMaximized());
    frame->ShowWindowMenu();
    // While the window is maximised, Restore is on and Maximize is off.
    EXPECT_EQ(menuState(menu), QStringList({"&Restore", "Mi&nimize", "Ma&ximize -", "&Close"}));
    menu->close();
    choose("&Restore");
    EXPECT_FALSE(window.isMaximized());
    choose("&Close");
    // The menu's Close hides the window, just as the button does.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SuiFormTest, WindowMenuFollowsTheButtonsAndTheStyle)
{
    // The editor's set: no maximise button.
    frame->SetTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    // DeepBlue is applied before the menu opens, and the menu must carry DeepBlue's sheet.
    frame->SetUIStyle(UIStyle::DeepBlue);
    frame->ShowWindowMenu();
    // Maximize is off because its button is missing, and Restore is off because the window is
    // normal.
    EXPECT_EQ(menuState(frame->WindowMenu()), QStringList({"&Restore -", "Mi&nimize", "Ma&ximize -", "&Close"}));
    EXPECT_EQ(frame->WindowMenu()->styleSheet(), popupMenuStyleSheet(*skinStyle(UIStyle::DeepBlue)));
    frame->WindowMenu()->close();

    frame->SetTitleBarButtons({TitleButton::ControlBox});
    frame->ShowWindowMenu();
    // Only the control box is left, so every command, Close included, is off.
    EXPECT_EQ(menuState(frame->WindowMenu()), QStringList({"&Restore -", "Mi&nimize -", "Ma&ximize -", "&Close -"}));
    frame->WindowMenu()->close();
}

// Without a window manager the frame moves and resizes the window itself.
TEST_F(SuiFormTest, DraggingTheTitleMovesAndDraggingAnEdgeResizes)
{
    const QPoint start = window.pos();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(60, 12));
    QTest::mouseMove(frame, QPoint(90, 42));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(90, 42));
    // The window moves by the drag, (90, 42) - (60, 12) = (30, 30), and keeps its size.
    EXPECT_EQ(window.pos(), start + QPoint(30, 30));
    EXPECT_EQ(window.size(), QSize(400, 300));

    // From the bottom-right corner pixel, a drag of (20, 10) gives 420 x 310.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(399, 299));
    QTest::mouseMove(frame, QPoint(419, 309));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(419, 309));
    EXPECT_EQ(window.size(), QSize(420, 310));

    // The left edge moves, the right one stays; never below the minimum size.
    const int right = window.geometry().right();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(1, 150));
    // A 499-pixel drag of the left edge would make the width negative, so the width stops at the
    // 125 minimum while the right edge holds.
    QTest::mouseMove(frame, QPoint(500, 150));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(500, 150));
    EXPECT_EQ(window.width(), 125);
    EXPECT_EQ(window.geometry().right(), right);

    // A window of fixed size is not resized at its edges.
    frame->SetResizable(false);
    // With SetResizable(false) the same corner drag leaves the size at 125 x 310.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(window.width() - 1, 299));
    QTest::mouseMove(frame, QPoint(window.width() + 50, 350));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(window.width() + 50, 350));
    EXPECT_EQ(window.size(), QSize(125, 310));
}

}  // namespace
