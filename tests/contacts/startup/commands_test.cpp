#include "main_window_fixture.h"

#include "platform/ui/menu_item.h"
#include "platform/ui/skin_frame.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

namespace {

using namespace tolvane;

class Commands : public MainWindowFixture {};

// One line per item: indent, caption, then its settings: A AutoCheck, R<g> radio of group g,
// x marked, - disabled, the shortcut, and * when it has a handler.
void dumpMenu(const MenuItem& item, int depth, std::string& out)
{
    for (int i = 0; i < item.count(); ++i) {
        const MenuItem& child = *item.items(i);
        out += std::string(size_t(depth) * 2, ' ') + child.caption().toStdString();
        if (child.autoCheck())
            out += " A";
        if (child.radioItem())
            out += " R" + std::to_string(child.groupIndex());
        if (child.checked())
            out += " x";
        if (!child.enabled())
            out += " -";
        if (!child.shortCut().isEmpty())
            out += " " + child.shortCut().toString().toStdString();
        if (child.onClick)
            out += " *";
        out += "\n";
        dumpMenu(child, depth + 1, out);
    }
}

TEST_F(Commands, TheMainMenuHoldsEveryItemWithItsSettingsAtStart)
{
    std::string menu;
    dumpMenu(main->suiMainMenu1, 0, menu);
    EXPECT_EQ(menu,
              "文件(&F)\n"
              "  打印预览 *\n"
              "  打　　印 *\n"
              "  -\n"
              "  退出系统 *\n"
              "操作(&O)\n"
              "  添　　加 R0 *\n"
              "  删　　除 R0 *\n"
              "  修　　改 R0 *\n"
              "  查　　询 R0 *\n"
              "  浏　　览 R0 *\n"
              "  -\n"
              "  用户管理 *\n"
              "  修改密码 *\n"
              "视图(&V)\n"
              "  工具栏 A x *\n"
              "  状态栏 A x *\n"
              "  -\n"
              "  换皮肤\n"
              "    WinXP A R0 x *\n"
              "    MacOS A R0 *\n"
              "    Custom A R0 *\n"
              "    Protein A R0 *\n"
              "    DeepBlue A R0 *\n"
              "    BlueGlass A R0 *\n"
              "  日期时间 A x *\n"
              "工具(&T)\n"
              "  记事本 *\n"
              "  计算器 *\n"
              "  -\n"
              "  游　戏\n"
              "    扫　雷 *\n"
              "    纸  牌 *\n"
              "    五子棋 *\n"
              "    花精灵 *\n"
              "    小宠物 *\n"
              "    算命器 *\n"
              "  音　乐\n"
              "    默认音乐 A R1 *\n"
              "    停止音乐 A R1 - *\n"
              "    是否循环 A\n"
              "    听新音乐 A R1 *\n"
              "    选择音乐\n"
              "      相信自己 A R1 *\n"
              "      爱那么重 A R1 *\n"
              "      爱不后悔 A R1 *\n"
              "      真爱无敌 A R1 *\n"
              "  系统备份 *\n"
              "帮助(&H)\n"
              "  帮助主题 F1 *\n"
              "  -\n"
              "  作者主页 *\n"
              "  与我联系 *\n"
              "  -\n"
              "  关于软件 *\n");
    // The frame's menu bar shows these menus.
    ASSERT_NE(main->suiForm1->menuBar(), nullptr);
    EXPECT_EQ(main->suiForm1->menuBar()->actions().size(), 5);
}

// Replaces the handlers of items by a log of the items chosen.
class ChoiceLog {
public:
    ChoiceLog(std::initializer_list<std::pair<MenuItem*, const char*>> items)
    {
        for (const auto& [item, name] : items)
            item->onClick = [this, name = std::string(name)] { chosen += name + " "; };
    }
    std::string take() { return std::exchange(chosen, {}); }
    std::string chosen;
};

TEST_F(Commands, EachToolButtonAndSideBarPictureChoosesItsItem)
{
    ChoiceLog log{{main->n90, "n90"}, {main->N1, "N1"}, {main->N3, "N3"}, {main->N4, "N4"}, {main->N5, "N5"},
                  {main->N6, "N6"}, {main->N7, "N7"}, {main->N8, "N8"}, {main->N10, "N10"}, {main->N11, "N11"},
                  {main->N18, "N18"}, {main->N19, "N19"}, {main->N37, "N37"}, {main->N39, "N39"},
                  {main->N40, "N40"}, {main->N43, "N43"}};
    const std::pair<QToolButton*, const char*> buttons[] = {
        {main->ToolButton1, "n90"}, {main->ToolButton2, "N1"},   {main->ToolButton4, "N4"},
        {main->ToolButton5, "N5"},  {main->ToolButton6, "N6"},   {main->ToolButton7, "N7"},
        {main->ToolButton8, "N8"},  {main->ToolButton10, "N10"}, {main->ToolButton11, "N11"},
        {main->ToolButton13, "N18"}, {main->ToolButton14, "N19"}, {main->ToolButton16, "N37"},
        {main->ToolButton17, "N43"}, {main->ToolButton18, "N40"}, {main->ToolButton19, "N39"},
        {main->ToolButton21, "N3"},
    };
    for (const auto& [button, item] : buttons) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(log.take(), std::string(item) + " ") << button->toolTip().toStdString();
    }
    const std::pair<QLabel*, const char*> pictures[] = {
        {main->Image1, "N4"}, {main->Image2, "N6"}, {main->Image6, "N37"}};
    for (const auto& [picture, item] : pictures) {
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_EQ(log.take(), std::string(item) + " ") << picture->toolTip().toStdString();
    }
    // A disabled item is not chosen through its button either.
    main->N4->setEnabled(false);
    QTest::mouseClick(main->ToolButton4, Qt::LeftButton);
    QTest::mouseClick(main->Image1, Qt::LeftButton);
    EXPECT_EQ(log.take(), "");
}

TEST_F(Commands, ToolBarAndSideBarAreLaidOutAsDesigned)
{
    // Buttons 26 wide, separators 8, the clock panel after the last separator.
    int left = 0;
    for (QWidget* part : main->ToolBar1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part == main->Panelshowtime)
            continue;
        EXPECT_EQ(part->x(), left);
        left += part->width();
    }
    EXPECT_EQ(left, 16 * 26 + 6 * 8);
    EXPECT_EQ(main->Panelshowtime->geometry(), QRect(465, 2, 185, 22));
    EXPECT_EQ(main->ToolButton21->toolTip(), "");

    const QLabel* pictures[] = {main->Image1, main->Image2, main->Image3, main->Image4,
                                main->Image5, main->Image6, main->Image7};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pictures[i]->mapTo(main, QPoint(0, 0)), QPoint(32, 93 + 64 * i));
        EXPECT_EQ(pictures[i]->size(), QSize(50, 52));
        EXPECT_EQ(pictures[i]->cursor().shape(), Qt::PointingHandCursor);
    }

    // At any size the side bar is 110 wide and the background fills the rest between the
    // tool bar and the status bar.
    showMainAfterLogin();
    for (const QSize size : {QSize(800, 600), QSize(640, 480), QSize(790, 590)}) {
        main->resize(size);
        QCoreApplication::sendPostedEvents();
        const QRect side(main->Splitter1->mapTo(main, QPoint(0, 0)), main->Splitter1->size());
        const QRect pane(main->Panel2->mapTo(main, QPoint(0, 0)), main->Panel2->size());
        const int coolBarBottom = main->CoolBar1->mapTo(main, QPoint(0, main->CoolBar1->height())).y();
        const int statusBarTop = main->StatusBar1->mapTo(main, QPoint(0, 0)).y();
        EXPECT_EQ(side.width(), 110);
        EXPECT_EQ(side.left(), 3);
        EXPECT_EQ(side.top(), coolBarBottom);
        EXPECT_EQ(side.bottom() + 1, statusBarTop);
        EXPECT_EQ(pane.left(), side.right() + 1);
        EXPECT_EQ(pane.right(), size.width() - 3 - 1);
        EXPECT_EQ(pane.top(), coolBarBottom);
        EXPECT_EQ(pane.bottom() + 1, statusBarTop);
        EXPECT_EQ(main->StatusBar1->height(), 27);
        EXPECT_EQ(main->CoolBar1->height(), 33);
    }
}

// A short window: the side bar clips its pictures, so none paints over the status bar, which
// stays whole; the pictures keep their places in the window, also with the tool bar hidden.
TEST_F(Commands, SideBarPicturesStayOnTheSideBarAndTheStatusBarStaysWhole)
{
    showMainAfterLogin();
    const QLabel* pictures[] = {main->Image1, main->Image2, main->Image3, main->Image4,
                                main->Image5, main->Image6, main->Image7};
    const auto place = [](const QWidget* control) { return QRect(control->mapTo(main, QPoint(0, 0)), control->size()); };
    for (const bool toolBar : {true, false}) {
        if (main->N12->checked() != toolBar)
            main->N12->click();
        for (const int height : {600, 450, 300, 200, 90}) {
            main->resize(800, height);
            QCoreApplication::sendPostedEvents();
            const QRect status = place(main->StatusBar1);
            EXPECT_EQ(status, QRect(3, height - 3 - 27, 800 - 6, 27)) << height;
            const QRect side = place(main->Splitter1);
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(place(pictures[i]).topLeft(), QPoint(32, 93 + 64 * i));
                const QRect shown = pictures[i]->visibleRegion().boundingRect().translated(place(pictures[i]).topLeft());
                EXPECT_TRUE(shown.isEmpty() || side.contains(shown)) << height << " picture " << i + 1;
                EXPECT_FALSE(shown.intersects(status)) << height << " picture " << i + 1;
            }
        }
    }
}

TEST_F(Commands, HintsShowInTheFirstStatusPanelAndTheOthersHoldTheSettings)
{
    EXPECT_EQ(main->StatusBar1Panels[1]->text(), QStringLiteral("作者：") + VELMI_AUTHOR);
    EXPECT_EQ(main->StatusBar1Panels[2]->text(), VELMI_HOME_PAGE);
    EXPECT_EQ(main->StatusBar1Panels[3]->text(), VELMI_MAIL);
    EXPECT_EQ(main->StatusBar1Panels[0]->width(), 300);

    for (QWidget* control : std::initializer_list<QWidget*>{main->ToolButton4, main->Image5}) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control, &enter);
        EXPECT_EQ(main->StatusBar1Panels[0]->text(), control->toolTip());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        EXPECT_EQ(main->StatusBar1Panels[0]->text(), "");
    }
}

TEST_F(Commands, ToolBarAndStatusBarSwitchWithTheirMarks)
{
    struct Switch {
        MenuItem* item;
        QWidget* bar;
    };
    for (const Switch& s : {Switch{main->N12, main->CoolBar1}, Switch{main->N13, main->StatusBar1}}) {
        EXPECT_FALSE(s.bar->isHidden());
        s.item->click();
        EXPECT_FALSE(s.item->checked());
        EXPECT_TRUE(s.bar->isHidden());
        s.item->click();
        EXPECT_TRUE(s.item->checked());
        EXPECT_FALSE(s.bar->isHidden());
    }
}

TEST_F(Commands, DeleteAndChangeEnableTheEditorsButtonsForTheRestOfTheRun)
{
    const auto openEditor = [](MenuItem* item) {
        bool modal = false;
        whileModal(main_add, [item] { item->click(); },
                   [&] { modal = main_add->isVisible() && QApplication::activeModalWidget() == main_add; });
        return modal;
    };
    EXPECT_FALSE(main_add->suiButton8->isEnabled());
    EXPECT_FALSE(main_add->suiButton9->isEnabled());
    EXPECT_TRUE(openEditor(main->N5));
    EXPECT_TRUE(main_add->suiButton8->isEnabled());
    EXPECT_FALSE(main_add->suiButton9->isEnabled());
    EXPECT_TRUE(openEditor(main->N6));
    EXPECT_TRUE(openEditor(main->N4));
    EXPECT_TRUE(main_add->suiButton8->isEnabled());
    EXPECT_TRUE(main_add->suiButton9->isEnabled());
    // Radio items without AutoCheck never show a mark.
    for (MenuItem* item : {main->N4, main->N5, main->N6})
        EXPECT_FALSE(item->checked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Commands, AModalShowOfAWindowOpenWithoutModalityIsRefused)
{
    struct Case {
        QLabel* picture;      // opens the window without modality
        MenuItem* item;       // would show it modally
        QToolButton* button;  // chooses that item
        Form* window;
    };
    for (const Case& c : {Case{main->Image3, main->N8, main->ToolButton8, main_brow},
                          Case{main->Image4, main->N7, main->ToolButton7, main_find}}) {
        messages.clear();
        QTest::mouseClick(c.picture, Qt::LeftButton);
        QTest::mouseClick(c.picture, Qt::LeftButton); // a second click only brings it forward
        ASSERT_TRUE(c.window->isVisible());
        EXPECT_EQ(c.window->windowModality(), Qt::NonModal);
        c.item->click();
        QTest::mouseClick(c.button, Qt::LeftButton);
        const MessageRequest refusal{MessageKind::System, Application::instance().title(),
                                     "Cannot make a visible window modal.", MessageIcon::Error, {mbOK}};
        EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{refusal, refusal}));
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_EQ(c.window->windowModality(), Qt::NonModal);

        // Once closed, the command shows it modally again.
        c.window->close();
        bool modal = false;
        whileModal(c.window, [&] { c.item->click(); }, [&] { modal = QApplication::activeModalWidget() == c.window; });
        EXPECT_TRUE(modal);
        EXPECT_EQ(messages.shown().size(), 2u);
    }
}

TEST_F(Commands, F1ChoosesTheHelpFromEveryWindowModalOnesToo)
{
    ChoiceLog log{{main->N37, "N37"}};
    QTest::keyClick(main, Qt::Key_F1);
    EXPECT_EQ(log.take(), "N37 ");
    whileModal(main_add, [] { main->N4->click(); }, [] { QTest::keyClick(main_add->suiButton9, Qt::Key_F1); });
    EXPECT_EQ(log.take(), "N37 ");
}

// Runs action on the file dialog that open() brings up, then cancels the dialog.
void whileFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog*)>& action)
{
    const auto dialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    whenReady([dialog] { return dialog() != nullptr; }, [dialog, action] {
        action(dialog());
        dialog()->reject();
    });
    open();
}

TEST_F(Commands, F1InAFileDialogStaysWithTheDialog)
{
    ChoiceLog log{{main->N37, "N37"}};
    const std::function<void()> opens[] = {
        [] { main->N30->click(); },         // 听新音乐
        [] { main_add->suiButton1Click(); }, // the editor's 浏览......
    };
    for (const auto& open : opens) {
        bool seen = false;
        whileFileDialog(open, [&](QFileDialog* dialog) {
            seen = true;
            // To the window as the window system delivers it, and to the focused field.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
            QWidget* field = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(field, Qt::Key_F1);
        });
        EXPECT_TRUE(seen);
        EXPECT_EQ(log.take(), "");
    }
}

TEST_F(Commands, ExitClosesTheMainWindowFromEveryPlace)
{
    CloseCounter closes(main);
    main->N3->click();
    QTest::mouseClick(main->ToolButton21, Qt::LeftButton);
    QTest::mouseClick(main->Image7, Qt::LeftButton);
    EXPECT_EQ(closes.count, 3);
}

} // namespace
