/*
 * Runs runFortuneGame from start to finish through its exit code, the message boxes it shows, and
 * the windows it leaves behind. Without a usable lib.dat the error box must come before any window
 * is visible, the run must return 1, and the help and about windows are never made. With the
 * shipped file the loop runs until the exit question is answered Yes, and then returns 0. The
 * windows outlive the run, so each test removes them with endWindows.
 */
#include "fortune/about_box.h"
#include "fortune/fortune_game.h"
#include "fortune/game_window.h"
#include "fortune/help_window.h"
#include "fortune_fixtures.h"
#include "platform/ui/application.h"
#include "support/find_control.h"
#include "support/scripted_messages.h"
#include "support/work_dir.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace augurel::test {
namespace {

bool anyWindowShown()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

GameWindow* gameWindow()
{
    // The game window is whatever main form the Application singleton holds, or null if that form
    // is not a GameWindow.
    return qobject_cast<GameWindow*>(Application::instance().mainForm());
}

// The program's windows are made for the whole run; a test ends them itself.
void endWindows()
{
    // The main form is cleared before the game is deleted, so the Application is never left
    // pointing at a deleted window.
    if (GameWindow* game = gameWindow()) {
        delete game->helpWindow();
        delete game->aboutBox();
        Application::instance().setMainForm(nullptr);
        delete game;
    }
}

TEST(GameStart, WithoutTheDataFileTheErrorBoxComesAndTheProgramEndsWithoutAWindow)
{
    for (const bool folder : {false, true}) {
        WorkDir work;
        if (folder) {
            ASSERT_TRUE(QDir().mkdir(QStringLiteral("lib.dat")));
        }
        ScriptedMessages messages;
        bool windowWhileShown = true;
        // Records whether any window was visible at the moment the error box appeared.
        messages.whileShown([&](const MessageRequest&) { windowWhileShown = anyWindowShown(); });

        EXPECT_EQ(runFortuneGame(), 1);
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{QStringLiteral("对不起！本软件在你的电脑中缺少lib.dat文件，程序无法执行！")});
        EXPECT_FALSE(windowWhileShown);
        EXPECT_FALSE(anyWindowShown());
        // The game window object exists even after a failed start. Only its help and about
        // companions stay null.
        ASSERT_NE(gameWindow(), nullptr);
        EXPECT_EQ(gameWindow()->aboutBox(), nullptr);
        EXPECT_EQ(gameWindow()->helpWindow(), nullptr);
        EXPECT_EQ(Application::instance().title(), QStringLiteral("Quillet算命器！"));
        endWindows();
    }
}

TEST(GameStart, RunsUntilTheGameWindowClosesWithYesAlsoWithTheHelpWindowOpen)
{
    WorkDir work;
    copyShippedDataFile();
    ScriptedMessages messages;
    messages.answer(MessageButton::No);
    messages.answer(MessageButton::Yes);
    bool helpShown = false;
    bool gameShown = false;
    // A zero-delay timer fires only once runFortuneGame has started the event loop. The two Exit
    // clicks use the scripted answers in order, No and then Yes.
    QTimer::singleShot(0, [&] {
        GameWindow* game = gameWindow();
        ASSERT_NE(game, nullptr);
        gameShown = game->isVisible();
        menuItem(game->mainMenu(), "helpItem")->click();
        helpShown = game->helpWindow() && game->helpWindow()->isVisible();
        menuItem(game->mainMenu(), "fileExitItem")->click(); // No: the game goes on
        menuItem(game->mainMenu(), "fileExitItem")->click(); // Yes: it ends
    });
    // If the loop never ends, the run exits with 99 after ten seconds. The test then fails instead
    // of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);

    EXPECT_EQ(runFortuneGame(), 0);
    EXPECT_TRUE(gameShown);
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(messages.texts(), std::vector<QString>(2, QStringLiteral("你真的不想再玩会儿吗？")));
    EXPECT_NE(gameWindow(), nullptr);
    endWindows();
    EXPECT_FALSE(anyWindowShown());
}

} // namespace
} // namespace augurel::test
