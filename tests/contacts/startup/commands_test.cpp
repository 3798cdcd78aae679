/*
 * Drives the main window's commands through MainWindowFixture. It covers the whole menu tree with
 * each item's flags, the tool buttons and side-bar pictures that choose items, and the layout of
 * the tool bar, side bar and status bar at several sizes. It also covers status hints, the bar
 * switches, and the modality rules for the editor, the field view and the find window, as well as
 * where F1 goes and the error box that catches failures in handlers. ChoiceLog takes the place of
 * handlers where a test only needs to know which item a control chose. whileModal, whenReady and
 * whileFileDialog run checks while a window or dialog opened by a command is up.
 */
#include "main_window_fixture.h"

#include "platform/error.h"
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

// Adds nothing to MainWindowFixture; it only names this group of tests.
class Commands : public MainWindowFixture {};

// One line per item: indent, caption, then its settings: A AutoCheck, R<g> radio of group g,
// x marked, - disabled, the shortcut, and * when it has a handler.
void dumpMenu(const MenuItem& item, int depth, std::string& out)
{
    for (int i = 0; i < item.count(); ++i) {
        const MenuItem& child = *item.items(i);
        // Separators have the caption "-", so each shows as a line of its own in its place.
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
        // Recursing one level deeper puts a submenu's items under their parent, two spaces further
        // in.
        dumpMenu(child, depth + 1, out);
    }
}

TEST_F(Commands, TheMainMenuHoldsEveryItemWithItsSettingsAtStart)
{
    std::string menu;
    dumpMenu(mainWindow->mainMenu, 0, menu);
    // The five 操作 items share radio group 0 without AutoCheck, so none is marked. The skins reuse
    // group 0 in their own submenu, with WinXP marked. The music items form group 1, with 停止音乐
    // disabled at start, and 是否循环 is AutoCheck with neither a group nor a handler.
    EXPECT_EQ(menu, "文件(&F)\n"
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
    ASSERT_NE(mainWindow->frame->menuBar(), nullptr);
    // Five top-level menus give five actions on the frame's menu bar.
    EXPECT_EQ(mainWindow->frame->menuBar()->actions().size(), 5);
}

// Replaces the handlers of items by a log of the items chosen.
class ChoiceLog {
public:
    // Overwrites each item's onClick for the rest of the test. The lambdas hold this, so the log
    // must outlive every click on those items; the name is copied into a std::string, so the char
    // pointer need not stay valid.
    ChoiceLog(std::initializer_list<std::pair<MenuItem*, const char*>> items)
    {
        for (const auto& [item, name] : items)
            item->onClick = [this, name = std::string(name)] { chosen += name + " "; };
    }
    // Returns the log and empties it, so each check sees only the clicks since the last take; one
    // choice reads like "add " with its trailing space.
    std::string take() { return std::exchange(chosen, {}); }
    std::string chosen;
};

TEST_F(Commands, EachToolButtonAndSideBarPictureChoosesItsItem)
{
    ChoiceLog log{{mainWindow->previewItem, "preview"},   {mainWindow->printItem, "print"},
                  {mainWindow->exitItem, "exit"},         {mainWindow->addItem, "add"},
                  {mainWindow->deleteItem, "delete"},     {mainWindow->editItem, "edit"},
                  {mainWindow->findItem, "find"},         {mainWindow->browseItem, "browse"},
                  {mainWindow->accountsItem, "accounts"}, {mainWindow->passwordItem, "password"},
                  {mainWindow->notepadItem, "notepad"},   {mainWindow->calculatorItem, "calculator"},
                  {mainWindow->helpItem, "help"},         {mainWindow->homePageItem, "homePage"},
                  {mainWindow->mailItem, "mail"},         {mainWindow->aboutItem, "about"}};
    const std::pair<QToolButton*, const char*> buttons[] = {
        {mainWindow->previewButton, "preview"},
        {mainWindow->printButton, "print"},
        {mainWindow->addButton, "add"},
        {mainWindow->deleteButton, "delete"},
        {mainWindow->editButton, "edit"},
        {mainWindow->findButton, "find"},
        {mainWindow->browseButton, "browse"},
        {mainWindow->accountsButton, "accounts"},
        {mainWindow->passwordButton, "password"},
        {mainWindow->notepadButton, "notepad"},
        {mainWindow->calculatorButton, "calculator"},
        {mainWindow->helpButton, "help"},
        {mainWindow->aboutButton, "about"},
        {mainWindow->mailButton, "mail"},
        {mainWindow->homePageButton, "homePage"},
        {mainWindow->exitButton, "exit"},
    };
    // Each click is checked on its own, so a button wired to the wrong item fails with its own
    // tooltip named in the message.
    for (const auto& [button, item] : buttons) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(log.take(), std::string(item) + " ") << button->toolTip().toStdString();
    }
    // Only the add, edit and help pictures are logged here. The browse and find pictures open
    // their windows without modality, as a later test shows, and the exit picture is counted in
    // the exit test.
    const std::pair<QLabel*, const char*> pictures[] = {
        {mainWindow->addPicture, "add"}, {mainWindow->editPicture, "edit"}, {mainWindow->helpPicture, "help"}};
    for (const auto& [picture, item] : pictures) {
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_EQ(log.take(), std::string(item) + " ") << picture->toolTip().toStdString();
    }
    // A disabled item is not chosen through its button either.
    mainWindow->addItem->setEnabled(false);
    QTest::mouseClick(mainWindow->addButton, Qt::LeftButton);
    QTest::mouseClick(mainWindow->addPicture, Qt::LeftButton);
    // The disabled add item logs neither the button click nor the picture click.
    EXPECT_EQ(log.take(), "");
}

TEST_F(Commands, ToolBarButtonsSideBarPicturesAndPanesKeepTheirPlacesAndSizes)
{
    // Buttons 26 wide, separators 8, the clock panel after the last separator.
    int left = 0;
    // Direct children come in creation order, and each must start where the previous one ended, so
    // a change in any part's width shifts every part after it.
    for (QWidget* part : mainWindow->toolBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The clock panel is skipped here because its own place is checked below.
        if (part == mainWindow->clockPanel)
            continue;
        EXPECT_EQ(part->x(), left);
        left += part->width();
    }
    // 16 buttons of 26 plus 6 separators of 8 make 464, so the panel at x 465 starts one pixel
    // past the last part.
    EXPECT_EQ(left, 16 * 26 + 6 * 8);
    EXPECT_EQ(mainWindow->clockPanel->geometry(), QRect(465, 2, 185, 22));
    // The exit button is expected to carry no tooltip.
    EXPECT_EQ(mainWindow->exitButton->toolTip(), "");

    const QLabel* pictures[] = {mainWindow->addPicture,  mainWindow->editPicture,  mainWindow->browsePicture,
                                mainWindow->findPicture, mainWindow->printPicture, mainWindow->helpPicture,
                                mainWindow->exitPicture};
    // The pictures stand 64 pixels apart from y 93; the seventh, exitPicture, starts at 93 + 6 ×
    // 64 = 477, and each is 50 × 52 with a pointing-hand cursor.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pictures[i]->mapTo(mainWindow, QPoint(0, 0)), QPoint(32, 93 + 64 * i));
        EXPECT_EQ(pictures[i]->size(), QSize(50, 52));
        EXPECT_EQ(pictures[i]->cursor().shape(), Qt::PointingHandCursor);
    }

    // At any size the side bar is 110 wide and the background fills the rest between the
    // tool bar and the status bar.
    showMainAfterLogin();
    for (const QSize size : {QSize(800, 600), QSize(640, 480), QSize(790, 590)}) {
        mainWindow->resize(size);
        // Delivers the posted layout and resize events, so the geometry read next reflects the new
        // size.
        QCoreApplication::sendPostedEvents();
        const QRect side(mainWindow->sideBar->mapTo(mainWindow, QPoint(0, 0)), mainWindow->sideBar->size());
        const QRect pane(mainWindow->backgroundPanel->mapTo(mainWindow, QPoint(0, 0)),
                         mainWindow->backgroundPanel->size());
        const int coolBarBottom = mainWindow->coolBar->mapTo(mainWindow, QPoint(0, mainWindow->coolBar->height())).y();
        const int statusBarTop = mainWindow->statusBar->mapTo(mainWindow, QPoint(0, 0)).y();
        EXPECT_EQ(side.width(), 110);
        EXPECT_EQ(side.left(), 3);
        EXPECT_EQ(side.top(), coolBarBottom);
        EXPECT_EQ(side.bottom() + 1, statusBarTop);
        EXPECT_EQ(pane.left(), side.right() + 1);
        // A 3-pixel border sits on the left and right, so at width 800 the pane's last column is
        // 796.
        EXPECT_EQ(pane.right(), size.width() - 3 - 1);
        EXPECT_EQ(pane.top(), coolBarBottom);
        EXPECT_EQ(pane.bottom() + 1, statusBarTop);
        EXPECT_EQ(mainWindow->statusBar->height(), 27);
        EXPECT_EQ(mainWindow->coolBar->height(), 33);
    }
}

// A short window: the side bar clips its pictures, so none paints over the status bar, which
// stays whole; the pictures keep their places in the window, also with the tool bar hidden.
TEST_F(Commands, SideBarPicturesStayOnTheSideBarAndTheStatusBarStaysWhole)
{
    showMainAfterLogin();
    const QLabel* pictures[] = {mainWindow->addPicture,  mainWindow->editPicture,  mainWindow->browsePicture,
                                mainWindow->findPicture, mainWindow->printPicture, mainWindow->helpPicture,
                                mainWindow->exitPicture};
    const auto place = [this](const QWidget* control) {
        return QRect(control->mapTo(mainWindow, QPoint(0, 0)), control->size());
    };
    // Runs once with the tool bar shown and once with it hidden; it clicks only when the mark
    // differs, since each click toggles the bar.
    for (const bool toolBar : {true, false}) {
        if (mainWindow->toolBarItem->checked() != toolBar)
            mainWindow->toolBarItem->click();
        // At a height of 200 the status bar spans y 170 to 196, across the second picture at 157
        // to 208, which the side bar must clip.
        for (const int height : {600, 450, 300, 200, 90}) {
            mainWindow->resize(800, height);
            QCoreApplication::sendPostedEvents();
            const QRect status = place(mainWindow->statusBar);
            // The status bar keeps its full 27-pixel height, 3 pixels above the bottom edge, at
            // every height and with either tool-bar state.
            EXPECT_EQ(status, QRect(3, height - 3 - 27, 800 - 6, 27)) << height;
            const QRect side = place(mainWindow->sideBar);
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(place(pictures[i]).topLeft(), QPoint(32, 93 + 64 * i));
                // The picture's visible region, in its own coordinates, is moved into the
                // window's; it is empty when clipped away entirely.
                const QRect shown =
                    pictures[i]->visibleRegion().boundingRect().translated(place(pictures[i]).topLeft());
                EXPECT_TRUE(shown.isEmpty() || side.contains(shown)) << height << " picture " << i + 1;
                EXPECT_FALSE(shown.intersects(status)) << height << " picture " << i + 1;
            }
        }
    }
}

TEST_F(Commands, HintsShowInTheFirstStatusPanelAndTheOthersHoldTheSettings)
{
    // Panels 1 to 3 hold the author, home page and mail from the VELMI_ macros; panel 0, 300 wide,
    // is left for hints.
    EXPECT_EQ(mainWindow->statusPanels[1]->text(), QStringLiteral("作者：") + VELMI_AUTHOR);
    EXPECT_EQ(mainWindow->statusPanels[2]->text(), VELMI_HOME_PAGE);
    EXPECT_EQ(mainWindow->statusPanels[3]->text(), VELMI_MAIL);
    EXPECT_EQ(mainWindow->statusPanels[0]->width(), 300);

    // One tool button and one side-bar picture: entering each shows its tooltip in panel 0, and
    // leaving clears the panel.
    for (QWidget* control : std::initializer_list<QWidget*>{mainWindow->addButton, mainWindow->printPicture}) {
        // The events are sent straight to the control, so no real mouse or shown window is needed.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control, &enter);
        EXPECT_EQ(mainWindow->statusPanels[0]->text(), control->toolTip());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        EXPECT_EQ(mainWindow->statusPanels[0]->text(), "");
    }
}

TEST_F(Commands, ToolBarAndStatusBarSwitchWithTheirMarks)
{
    struct Switch {
        MenuItem* item;
        QWidget* bar;
    };
    // Each bar's item starts checked, and two clicks restore both the mark and the bar, so the
    // second switch starts from the same state.
    for (const Switch& s : {Switch{mainWindow->toolBarItem, mainWindow->coolBar},
                            Switch{mainWindow->statusBarItem, mainWindow->statusBar}}) {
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
    // Clicks the item inside whileModal and records whether the editor was visible and was the
    // active modal widget at the time.
    const auto openEditor = [this](MenuItem* item) {
        bool modal = false;
        whileModal(
            contactEditor, [item] { item->click(); },
            [&] { modal = contactEditor->isVisible() && QApplication::activeModalWidget() == contactEditor; });
        return modal;
    };
    EXPECT_FALSE(contactEditor->deleteButton->isEnabled());
    EXPECT_FALSE(contactEditor->editButton->isEnabled());
    // Delete enables only the editor's delete button. Change then add leave both enabled, so once
    // a command has enabled a button it stays enabled.
    EXPECT_TRUE(openEditor(mainWindow->deleteItem));
    EXPECT_TRUE(contactEditor->deleteButton->isEnabled());
    EXPECT_FALSE(contactEditor->editButton->isEnabled());
    EXPECT_TRUE(openEditor(mainWindow->editItem));
    EXPECT_TRUE(openEditor(mainWindow->addItem));
    EXPECT_TRUE(contactEditor->deleteButton->isEnabled());
    EXPECT_TRUE(contactEditor->editButton->isEnabled());
    // Radio items without AutoCheck never show a mark.
    for (MenuItem* item : {mainWindow->addItem, mainWindow->deleteItem, mainWindow->editItem})
        EXPECT_FALSE(item->checked());
    // None of these openings raises a message.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Commands, AModalShowOfAWindowOpenWithoutModalityIsRefused)
{
    struct Case {
        QLabel* picture;     // opens the window without modality
        MenuItem* item;      // would show it modally
        QToolButton* button; // chooses that item
        Form* window;
    };
    for (const Case& c : {Case{mainWindow->browsePicture, mainWindow->browseItem, mainWindow->browseButton, fieldView},
                          Case{mainWindow->findPicture, mainWindow->findItem, mainWindow->findButton, findWindow}}) {
        messages.clear();
        QTest::mouseClick(c.picture, Qt::LeftButton);
        QTest::mouseClick(c.picture, Qt::LeftButton); // a second click only brings it forward
        ASSERT_TRUE(c.window->isVisible());
        EXPECT_EQ(c.window->windowModality(), Qt::NonModal);
        // The item and its tool button both ask for a modal show of the already open window; each
        // is refused with one message, hence two equal requests.
        c.item->click();
        QTest::mouseClick(c.button, Qt::LeftButton);
        const MessageRequest refusal{MessageKind::System,
                                     Application::instance().title(),
                                     "Cannot make a visible window modal.",
                                     MessageIcon::Error,
                                     {MessageButton::Ok}};
        EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{refusal, refusal}));
        // After the refusals the window stays open and non-modal.
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_EQ(c.window->windowModality(), Qt::NonModal);

        // Once closed, the command shows it modally again.
        c.window->close();
        bool modal = false;
        // The check runs inside the modal loop; the count stays at two, so reopening the window
        // modally raises no message.
        whileModal(
            c.window, [&] { c.item->click(); }, [&] { modal = QApplication::activeModalWidget() == c.window; });
        EXPECT_TRUE(modal);
        EXPECT_EQ(messages.shown().size(), 2u);
    }
}

TEST_F(Commands, F1ChoosesTheHelpFromEveryWindowModalOnesToo)
{
    ChoiceLog log{{mainWindow->helpItem, "help"}};
    QTest::keyClick(mainWindow, Qt::Key_F1);
    EXPECT_EQ(log.take(), "help ");
    // Inside the editor's modal loop, F1 sent to one of the editor's buttons still reaches the
    // help item.
    whileModal(
        contactEditor, [this] { mainWindow->addItem->click(); },
        [this] { QTest::keyClick(contactEditor->editButton, Qt::Key_F1); });
    EXPECT_EQ(log.take(), "help ");
}

// Runs action on the file dialog that open() brings up, then cancels the dialog.
void whileFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog*)>& action)
{
    // Looks the dialog up again on each call, as the active modal widget, instead of holding a
    // pointer to it.
    const auto dialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    // Set up before open(), which brings the dialog up, so the action runs while the dialog is up
    // and reject then ends it.
    whenReady([dialog] { return dialog() != nullptr; },
              [dialog, action] {
                  action(dialog());
                  dialog()->reject();
              });
    open();
}

TEST_F(Commands, F1InAFileDialogStaysWithTheDialog)
{
    ChoiceLog log{{mainWindow->helpItem, "help"}};
    const std::function<void()> opens[] = {
        [this] { mainWindow->newSongItem->click(); }, // 听新音乐
        [this] { contactEditor->choosePhoto(); },     // the editor's 浏览......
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
        // Neither key press reaches the help item while the file dialog is up.
        EXPECT_EQ(log.take(), "");
    }
}

TEST_F(Commands, ExitClosesTheMainWindowFromEveryPlace)
{
    // The menu item, the tool button and the side-bar picture each close the main window once.
    CloseCounter closes(mainWindow);
    mainWindow->exitItem->click();
    QTest::mouseClick(mainWindow->exitButton, Qt::LeftButton);
    QTest::mouseClick(mainWindow->exitPicture, Qt::LeftButton);
    EXPECT_EQ(closes.count, 3);
}

// However the find window comes up, modally or not, a statement that the engine refuses shows
// the engine's message in the error box, keeps the memo, and the program goes on: the next
// statement runs.
TEST_F(Commands, ARefusedTypedStatementShowsTheErrorBoxOnEveryWayTheFindWindowOpens)
{
    struct Way {
        const char* name;
        std::function<void()> open; // returns once the find window is up, or after it closed
        bool modal;
    };
    const auto clickStatement = [this](const QString& text) {
        control<QTabWidget>(findWindow, "pages")->setCurrentWidget(control<QWidget>(findWindow, "statementPage"));
        control<SkinMemo>(findWindow, "statementMemo")->setPlainText(text);
        QTest::mouseClick(control<SkinButton>(findWindow, "runStatementButton"), Qt::LeftButton);
    };
    // Only the side-bar picture opens the find window without modality; that way is driven
    // directly and closed by hand below.
    const Way ways[] = {
        {"menu item", [this] { mainWindow->findItem->click(); }, true},
        {"tool button", [this] { QTest::mouseClick(mainWindow->findButton, Qt::LeftButton); }, true},
        {"side-bar picture", [this] { QTest::mouseClick(mainWindow->findPicture, Qt::LeftButton); }, false},
        {"field view", [this] { QTest::mouseClick(fieldView->findButton, Qt::LeftButton); }, true},
        {"table view", [this] { QTest::mouseClick(tableView->findButton, Qt::LeftButton); }, true},
    };
    struct Refused {
        QString statement;
        QString message;
    };
    // The engine's texts plus a full stop, as the error box shows them.
    const Refused refused[] = {
        {"select nosuchcolumn from 数据库", "no such column: nosuchcolumn."},
        {"select * from nosuchtable", "no such table: nosuchtable."},
        {"selec * from 数据库", "near \"selec\": syntax error."},
    };
    // Both views are raised first so that the clicks on their find buttons reach shown windows.
    fieldView->bringToFront();
    tableView->bringToFront();
    for (const Way& way : ways) {
        for (const Refused& r : refused) {
            SCOPED_TRACE(std::string(way.name) + ": " + r.statement.toStdString());
            messages.clear();
            std::vector<MessageRequest> shown;
            QString memo;
            int rowsAfter = -1;
            // Runs the refused statement and keeps what it left, the messages and the memo, then
            // runs a valid query whose row count must match the contacts table, showing that the
            // refusal did not stop the next statement.
            const auto act = [&] {
                clickStatement(r.statement);
                shown = messages.shown();
                memo = control<SkinMemo>(findWindow, "statementMemo")->toPlainText();
                clickStatement("select 姓名 from 数据库");
                // -1 marks a search that is not active after the valid query.
                rowsAfter = data->sqlSearch.active() ? data->sqlSearch.recordCount() : -1;
            };
            if (way.modal) {
                whileModal(findWindow, way.open, act);
            } else {
                way.open();
                ASSERT_TRUE(findWindow->isVisible());
                act();
                findWindow->close();
            }
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, r.message);
            EXPECT_EQ(shown[0].icon, MessageIcon::Error);
            EXPECT_EQ(memo, r.statement);
            EXPECT_EQ(rowsAfter, data->contacts.recordCount());
            // The valid statement added no message of its own.
            EXPECT_EQ(messages.shown().size(), 1u);
        }
    }
}

// The safety net under every handler: an error that leaves any event handler, guarded or not,
// is shown in the error box and the program goes on.
TEST_F(Commands, AnErrorLeavingAnyEventHandlerIsShownAndTheProgramGoesOn)
{
    // Both are thrown from timer handlers with no try in the test, so the application's own
    // handler must catch and show each one.
    QTimer::singleShot(0, [] { throw ::Error("no such column: x"); });
    QTimer::singleShot(0, [] { throw std::bad_alloc(); });
    bool after = false;
    QTimer::singleShot(0, [&] { after = true; });
    // qWait runs the event loop, so all three zero-delay timers fire in order.
    QTest::qWait(50);
    EXPECT_TRUE(after);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "no such column: x.");
    // A standard exception shows as its text with the same full stop.
    EXPECT_EQ(messages.shown()[1].text, "std::bad_alloc.");
}

} // namespace
