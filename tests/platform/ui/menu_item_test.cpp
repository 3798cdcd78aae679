#include "platform/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A menu shaped like the contacts book's: the skins (AutoCheck radio group 0) in a submenu of
// the view menu, which holds an item of the same group number of its own; the music menu with
// two radio groups side by side and a plain AutoCheck item; record commands that are radio
// items without AutoCheck.
class MenuRules : public ::testing::Test {
protected:
    MenuRules()
    {
        MenuItem* view = root.add(QStringLiteral("视图(&V)"));
        toolBar = autoCheck(view->add(QStringLiteral("工具栏")), true);
        MenuItem* skins = view->add(QStringLiteral("换皮肤"));
        winXP = radio(skins->add(QStringLiteral("WinXP")), 0, true);
        macOS = radio(skins->add(QStringLiteral("MacOS")), 0);
        custom = radio(skins->add(QStringLiteral("Custom")), 0);
        viewRadio = radio(view->add(QStringLiteral("other group 0")), 0, true);

        MenuItem* music = root.add(QStringLiteral("音　乐"));
        play = radio(music->add(QStringLiteral("默认音乐")), 1);
        stop = radio(music->add(QStringLiteral("停止音乐")), 1);
        stop->setEnabled(false);
        loop = autoCheck(music->add(QStringLiteral("是否循环")));
        song1 = radio(music->add(QStringLiteral("相信自己")), 2);
        song2 = radio(music->add(QStringLiteral("爱那么重")), 2);

        add = root.add(QStringLiteral("添　　加"));
        add->setRadioItem(true);

        for (MenuItem* item : {toolBar, winXP, macOS, custom, viewRadio, play, stop, loop, song1, song2, add})
            item->onClick = [this, item] { log += item->caption().toStdString() + (item->checked() ? "+ " : "- "); };
    }

    MenuItem* autoCheck(MenuItem* item, bool checked = false)
    {
        item->setAutoCheck(true);
        item->setChecked(checked);
        return item;
    }
    MenuItem* radio(MenuItem* item, int group, bool checked = false)
    {
        item->setRadioItem(true);
        item->setGroupIndex(group);
        return autoCheck(item, checked);
    }

    // The marks of all items, as "1" and "0" in the order of the fixture's fields.
    std::string marks() const
    {
        std::string result;
        for (MenuItem* item : {toolBar, winXP, macOS, custom, viewRadio, play, stop, loop, song1, song2, add})
            result += item->checked() ? '1' : '0';
        return result;
    }

    MenuItem root;
    MenuItem *toolBar, *winXP, *macOS, *custom, *viewRadio, *play, *stop, *loop, *song1, *song2, *add;
    std::string log;
};

TEST_F(MenuRules, ChoosingFollowsTheMarkRules)
{
    struct Step {
        MenuItem* item;
        const char* marks; // toolBar winXP macOS custom viewRadio play stop loop song1 song2 add
        const char* log;
    };
    const Step steps[] = {
        {toolBar, "01001000000", "工具栏- "}, // AutoCheck flips before the handler
        {toolBar, "11001000000", "工具栏+ "},
        {macOS, "10101000000", "MacOS+ "}, // same parent and group only
        {macOS, "10001000000", "MacOS- "}, // choosing the marked one clears it
        {custom, "10011000000", "Custom+ "},
        {play, "10011100000", "默认音乐+ "},
        {song1, "10011100100", "相信自己+ "}, // another group beside it
        {loop, "10011101100", "是否循环+ "},
        {song2, "10011101010", "爱那么重+ "},
        {stop, "10011101010", ""},          // disabled: nothing at all
        {add, "10011101010", "添　　加- "}, // radio without AutoCheck: no mark
    };
    ASSERT_EQ(marks(), "11001000000");
    for (const Step& step : steps) {
        log.clear();
        step.item->click();
        EXPECT_EQ(marks(), step.marks) << "after " << step.item->caption().toStdString();
        EXPECT_EQ(log, step.log);
    }
}

TEST_F(MenuRules, MarkSetFromCodeClearsTheGroupToo)
{
    EXPECT_TRUE(viewRadio->checked()) << "same group number, other parent";
    macOS->setChecked(true);
    EXPECT_FALSE(winXP->checked());
    EXPECT_TRUE(viewRadio->checked());
    macOS->setChecked(false);
    EXPECT_FALSE(winXP->checked()) << "clearing a mark sets no other";
    EXPECT_TRUE(log.empty()) << "setting a mark runs no handler";
}

TEST_F(MenuRules, ActionShowsTheItemsStateWhateverQtToggles)
{
    QMenuBar* bar = root.createMenuBar(nullptr);
    ASSERT_EQ(bar->actions().size(), 3);
    QMenu* viewMenu = bar->actions()[0]->menu();
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_EQ(viewMenu->actions()[1]->menu()->actions()[0], winXP->action());

    // Chosen in the menu: Qt toggles the action first, the rules then decide.
    winXP->action()->trigger();
    EXPECT_EQ(log, "WinXP- ");
    EXPECT_FALSE(winXP->action()->isChecked());
    macOS->action()->trigger();
    EXPECT_TRUE(macOS->action()->isChecked());

    // A marked item without AutoCheck keeps its mark when chosen.
    add->setChecked(true);
    add->action()->trigger();
    EXPECT_TRUE(add->checked());
    EXPECT_TRUE(add->action()->isChecked());

    // A disabled item cannot be chosen in the menu either.
    EXPECT_FALSE(stop->action()->isEnabled());
    stop->setEnabled(true);
    EXPECT_TRUE(stop->action()->isEnabled());
    delete bar;
}

// Names are found at any depth below the item asked, the first one depth first; the item
// itself, an unnamed item and a name under another branch are not.
TEST_F(MenuRules, FindLooksUpADescendantByName)
{
    MenuItem* view = root.items(0);
    view->setName(QStringLiteral("viewMenu"));
    winXP->setName(QStringLiteral("xpSkinItem"));
    song1->setName(QStringLiteral("songItem"));
    song2->setName(QStringLiteral("songItem"));
    EXPECT_EQ(root.find(QStringLiteral("viewMenu")), view);
    EXPECT_EQ(root.find(QStringLiteral("xpSkinItem")), winXP);
    EXPECT_EQ(view->find(QStringLiteral("xpSkinItem")), winXP);
    EXPECT_EQ(root.find(QStringLiteral("songItem")), song1);
    EXPECT_EQ(view->find(QStringLiteral("viewMenu")), nullptr);
    EXPECT_EQ(view->find(QStringLiteral("songItem")), nullptr);
    EXPECT_EQ(root.find(QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(root.find(QString()), nullptr);
}

TEST_F(MenuRules, HandlerErrorIsShownAndTheFlipStays)
{
    ScriptedMessages messages;
    loop->onClick = [] { throw Error("No MCI device open"); };
    loop->click();
    EXPECT_TRUE(loop->checked());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("No MCI device open."));
}

// A modal window with a field, and a main menu whose help item has F1.
class ProgramWideShortcut : public ::testing::Test {
protected:
    ProgramWideShortcut()
    {
        help = root.add(QStringLiteral("帮助(&H)"))->add(QStringLiteral("帮助主题"));
        help->setShortCut(QKeySequence(Qt::Key_F1));
        help->onClick = [this] { ++helpOpened; };
        Application::instance().addShortcutMenu(&root);
        bar = root.createMenuBar(&mainWindow);
        field = new QLineEdit(&editor);
    }

    // Runs keys against the field while the editor is up modally.
    void whileModal(const std::function<void()>& keys)
    {
        QTimer::singleShot(0, [&] {
            field->setFocus();
            keys();
            editor.close();
        });
        editor.showModal();
    }

    MenuItem root;
    MenuItem* help;
    int helpOpened = 0;
    Form mainWindow;
    QMenuBar* bar;
    Form editor;
    QLineEdit* field;
};

TEST_F(ProgramWideShortcut, F1InAModalWindowChoosesTheItemAndNeverReachesTheField)
{
    mainWindow.bringToFront();
    whileModal([&] {
        QTest::keyClick(field, Qt::Key_F1);
        QTest::keyClick(field, Qt::Key_A);
    });
    EXPECT_EQ(helpOpened, 1);
    EXPECT_EQ(field->text(), QStringLiteral("a"));

    // In the active main window itself, where Qt's own shortcut of the menu action could fire
    // too: chosen once.
    mainWindow.bringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_F1);
    EXPECT_EQ(helpOpened, 2);
}

TEST_F(ProgramWideShortcut, DisabledItemIsNotChosenAndAGoneMenuNoLongerMatches)
{
    help->setEnabled(false);
    whileModal([&] { QTest::keyClick(field, Qt::Key_F1); });
    EXPECT_EQ(helpOpened, 0);

    help->setEnabled(true);
    {
        MenuItem other;
        MenuItem* item = other.add(QStringLiteral("x"));
        item->setShortCut(QKeySequence(Qt::Key_F2));
        Application::instance().addShortcutMenu(&other);
    }
    EXPECT_EQ(Application::instance().shortcutItem(QKeyCombination(Qt::Key_F2)), nullptr);
    EXPECT_EQ(Application::instance().shortcutItem(QKeyCombination(Qt::Key_F1)), help);
}

} // namespace
