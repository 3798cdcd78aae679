#include "fortune/about_box.h"
#include "fortune/game_controls.h"
#include "fortune/game_settings.h"
#include "fortune/game_window.h"
#include "fortune/help_window.h"
#include "fortune_fixtures.h"
#include "platform/ui/application.h"
#include "support/find_control.h"
#include "support/recording_desktop.h"
#include "support/scripted_messages.h"
#include "support/work_dir.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace augurel::test {
namespace {

const QByteArray kLuck = QByteArray::fromHex("bac3d4cb");              // 好运
const QByteArray kGreatLuck = QByteArray::fromHex("b4f3bcaab4f3c0fb"); // 大吉大利

MessageRequest information(const QString& text, std::vector<MessageButton> buttons = {MessageButton::Ok})
{
    return {MessageKind::Dialog, QStringLiteral("Information"), text, MessageIcon::Information, std::move(buttons)};
}

// Types text into a widget key by key, as a keyboard does (any characters, Chinese too).
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // ASCII letters and digits get their upper-case Qt key, so 'a' sends Qt::Key_A. Any other
        // character, Chinese included, goes as Key_unknown and travels only as the event text.
        const int key = c.unicode() < 0x80 && c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The title is set before the window is made, and the test expects the caption to start
        // with it.
        Application::instance().setTitle(gameTitle());
        copyShippedDataFile();
        game = std::make_unique<GameWindow>();
        game->show();
    }

    // Types text into typingEdit and presses Enter.
    void enter(const QString& text)
    {
        type(typingEdit(), text);
        QTest::keyClick(typingEdit(), Qt::Key_Return);
    }

    // Chooses an item of a menu of the menu bar, as the user does.
    void choose(const char* item) { menuItem(game->mainMenu(), item)->click(); }

    // The controls that most tests drive.
    KeyPressEdit* typingEdit() const { return control<KeyPressEdit>(game.get(), "typingEdit"); }
    QLabel* codeLabel() const { return control<QLabel>(game.get(), "codeLabel"); }
    QRadioButton* manualModeButton() const { return control<QRadioButton>(game.get(), "manualModeButton"); }
    QRadioButton* randomModeButton() const { return control<QRadioButton>(game.get(), "randomModeButton"); }
    QPushButton* confirmButton() const { return control<QPushButton>(game.get(), "confirmButton"); }
    QPushButton* cancelButton() const { return control<QPushButton>(game.get(), "cancelButton"); }

    bool codeLabelShown() const { return !codeLabel()->isHidden(); }

    WorkDir work;
    ScriptedMessages messages;
    RecordingDesktop desktop;
    ScriptedRandom random;
    std::unique_ptr<GameWindow> game;
};

TEST_F(GameWindowTest, StartsInManualModeWithTheConfirmButtonDisabled)
{
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(game->dataFileMissing());
    EXPECT_TRUE(manualModeButton()->isChecked());
    EXPECT_FALSE(confirmButton()->isEnabled());
    EXPECT_TRUE(typingEdit()->isEnabled());
    EXPECT_EQ(typingEdit()->displayText(), QStringLiteral(""));
    EXPECT_TRUE(codeLabelShown());
    EXPECT_EQ(codeLabel()->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "");
    EXPECT_EQ(game->focusWidget(), typingEdit());
    EXPECT_TRUE(game->caption().startsWith(QStringLiteral("Quillet算命器！")));
    type(typingEdit(), QStringLiteral("ab"));
    EXPECT_EQ(typingEdit()->displayText(), QStringLiteral("||"));
}

// The digit is the GBK byte length of the typed text taken modulo 3, with 0 counted as 3. "" is 0
// bytes, giving 3. "中" is 2 bytes, giving 2. "a中中" is 5 bytes, giving 2.
TEST_F(GameWindowTest, EnterAppendsTheDigitOfTheTypedTextsLengthInGbkBytes)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(""), QStringLiteral("3")},     {QStringLiteral("a"), QStringLiteral("1")},
        {QStringLiteral("ab"), QStringLiteral("2")},   {QStringLiteral("abc"), QStringLiteral("3")},
        {QStringLiteral("abcd"), QStringLiteral("1")}, {QStringLiteral("abcde"), QStringLiteral("2")},
        {QStringLiteral("中"), QStringLiteral("2")},   {QStringLiteral("中a"), QStringLiteral("3")},
        {QStringLiteral("中中"), QStringLiteral("1")}, {QStringLiteral("a中中"), QStringLiteral("2")},
    };
    QSignalSpy returns(typingEdit(), &QLineEdit::returnPressed);
    for (const auto& [typed, digit] : cases) {
        // Manual mode starts a new code, so each case's digit is checked alone instead of piling
        // up.
        game->chooseManualMode(); // a fresh code
        enter(typed);
        EXPECT_EQ(game->drawnCode(), digit.toLatin1()) << typed.toStdString();
        EXPECT_EQ(codeLabel()->text(), digit) << typed.toStdString();
        EXPECT_EQ(typingEdit()->text(), QStringLiteral(""));
    }
    // The window takes Enter for itself, so returnPressed never fires on the edit.
    EXPECT_EQ(returns.count(), 0); // the edit never got the Enter
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_TRUE(messages.shown().empty());
}

// Text lengths 2, 2, 1 and 3 give 2, 2, 1 and 3. The fourth Enter completes 2213, which the
// shipped file holds.
TEST_F(GameWindowTest, FourEntersDrawACodeBeepOnceAndShowItsFortune)
{
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("cd"));
    enter(QStringLiteral("e"));
    EXPECT_EQ(codeLabel()->text(), QStringLiteral("221"));
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_TRUE(messages.shown().empty());

    int beepsWhileShown = -1;
    messages.whileShown([&](const MessageRequest&) { beepsWhileShown = desktop.beeps; });
    enter(QStringLiteral("fgh"));
    EXPECT_EQ(beepsWhileShown, 1); // the beep comes before the box
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(messages.shown(),
              std::vector{information(QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进"))});
    EXPECT_EQ(codeLabel()->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "");

    // The next Enter starts a new code.
    enter(QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "3");
}

// Four three-byte texts give 3333, which the one-record file lacks. The code stays, and every
// later key beeps and looks it up again. Enter still adds its digit to the label (33331), but
// drawnCode stays at four characters.
TEST_F(GameWindowTest, ACodeWithoutARecordStaysAndEveryKeyBeepsAndLooksAgain)
{
    writeFile(QStringLiteral("lib.dat"), record("1111", kLuck));
    for (int i = 0; i < 4; ++i)
        enter(QStringLiteral("abc"));
    EXPECT_EQ(game->drawnCode(), "3333");
    EXPECT_EQ(desktop.beeps, 1);

    type(typingEdit(), QStringLiteral("x"));
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(typingEdit()->text(), QStringLiteral("x")); // a key other than Enter still reaches the edit

    QTest::keyClick(typingEdit(), Qt::Key_Return);
    EXPECT_EQ(desktop.beeps, 3);
    EXPECT_EQ(codeLabel()->text(), QStringLiteral("33331"));
    EXPECT_EQ(game->drawnCode(), "3333");
    EXPECT_TRUE(messages.shown().empty());

    // Once the file holds the code, the next key finds it.
    writeFile(QStringLiteral("lib.dat"), record("3333", kLuck));
    QTest::keyClick(typingEdit(), Qt::Key_Backspace);
    EXPECT_EQ(desktop.beeps, 4);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:3333------->好运")});
    EXPECT_EQ(game->drawnCode(), "");
}

// A manual draw stops at the first matching record. A random draw with the same code shows both
// records, with one beep for each.
TEST_F(GameWindowTest, TwoRecordsWithOneCodeManualShowsTheFirstConfirmButtonBoth)
{
    writeFile(QStringLiteral("lib.dat"), record("2213", kLuck) + record("2213", kGreatLuck));
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("a"));
    enter(QStringLiteral("abc"));
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:2213------->好运")});

    messages.clear();
    desktop.beeps = 0;
    QTest::mouseClick(randomModeButton(), Qt::LeftButton);
    random.draw("2213");
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (std::vector<QString>{QStringLiteral("你抽的是:2213------->好运"),
                                                      QStringLiteral("你抽的是:2213------->大吉大利")}));
    EXPECT_EQ(desktop.beeps, 2);
}

// Each click reseeds and draws four new digits, and the drawn code is never stored in drawnCode.
TEST_F(GameWindowTest, ConfirmButtonDrawsAFreshRandomCodeOnEveryClick)
{
    type(typingEdit(), QStringLiteral("xy"));
    QTest::mouseClick(randomModeButton(), Qt::LeftButton);
    ASSERT_EQ(game->focusWidget(), confirmButton());

    random.draw("1213");
    random.draw("3131");
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    QTest::keyClick(confirmButton(), Qt::Key_Return); // Enter clicks the focused button
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{QStringLiteral("你抽的是:1213------->上签：出门遇喜，一路平安"),
                                    QStringLiteral("你抽的是:3131------->上签：花好月圆，良辰美景")}));
    EXPECT_EQ(desktop.beeps, 2);
    // Nothing else changes: the code of the draw is not kept.
    EXPECT_EQ(game->drawnCode(), "");
    EXPECT_EQ(typingEdit()->text(), QStringLiteral("xy"));
    EXPECT_FALSE(typingEdit()->isEnabled());
    EXPECT_TRUE(confirmButton()->isEnabled());
    EXPECT_TRUE(randomModeButton()->isChecked());

    // In manual mode the handler does nothing.
    messages.clear();
    QTest::mouseClick(manualModeButton(), Qt::LeftButton);
    // Called directly in manual mode, it neither reseeds nor shows anything.
    game->drawRandomCode();
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_TRUE(messages.shown().empty());
}

// The random command shows the fortune and then puts the window fully back into manual mode, with
// cleared text, focus on the edit and an empty label.
TEST_F(GameWindowTest, RandomCommandInRandomModeShowsTheFortuneAndReturnsToManualMode)
{
    QTest::mouseClick(randomModeButton(), Qt::LeftButton);
    ASSERT_TRUE(codeLabel()->isHidden());
    random.draw("2213");
    choose("randomItem");
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进")});
    EXPECT_TRUE(manualModeButton()->isChecked());
    EXPECT_FALSE(confirmButton()->isEnabled());
    EXPECT_TRUE(typingEdit()->isEnabled());
    EXPECT_EQ(typingEdit()->text(), QStringLiteral(""));
    EXPECT_EQ(game->focusWidget(), typingEdit());
    EXPECT_TRUE(codeLabelShown());
    EXPECT_EQ(codeLabel()->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "");
}

// The random toolbar action is triggered while the window is in manual mode. With no 2222 record
// nothing is shown, the edit is disabled and the code is kept. Start then shows its notice,
// re-enables the edit and drops the code.
TEST_F(GameWindowTest, RandomCommandWithoutAFortuneKeepsItsCodeUntilStart)
{
    writeFile(QStringLiteral("lib.dat"), record("1111", kLuck));
    enter(QStringLiteral("a"));
    random.draw("2222");
    control<QAction>(game.get(), "randomButton")->trigger();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_FALSE(typingEdit()->isEnabled());
    EXPECT_EQ(typingEdit()->text(), QStringLiteral(""));
    EXPECT_EQ(codeLabel()->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "2222");
    EXPECT_TRUE(manualModeButton()->isChecked());

    control<QAction>(game.get(), "startButton")->trigger(); // 开始
    EXPECT_EQ(messages.shown(),
              std::vector{information(QStringLiteral("现在不是已经开始了吗？怎么还不快在输入框中按键呀！"))});
    EXPECT_TRUE(typingEdit()->isEnabled());
    EXPECT_EQ(game->focusWidget(), typingEdit());
    EXPECT_TRUE(codeLabelShown());
    EXPECT_FALSE(confirmButton()->isEnabled());
    EXPECT_EQ(game->drawnCode(), "");
}

// Clicking the radio button that is already checked changes nothing. Only a switch to the other
// mode clears the code and the typed text.
TEST_F(GameWindowTest, ModesSwitchOnlyWhenTheOtherRadioButtonIsChosen)
{
    enter(QStringLiteral("ab"));
    type(typingEdit(), QStringLiteral("xyz"));
    QTest::mouseClick(manualModeButton(), Qt::LeftButton); // already selected: nothing happens
    EXPECT_EQ(game->drawnCode(), "2");
    EXPECT_EQ(codeLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(typingEdit()->text(), QStringLiteral("xyz"));

    QTest::mouseClick(randomModeButton(), Qt::LeftButton);
    EXPECT_EQ(game->drawnCode(), "");
    EXPECT_FALSE(typingEdit()->isEnabled());
    EXPECT_EQ(typingEdit()->text(), QStringLiteral("xyz"));
    EXPECT_TRUE(confirmButton()->isEnabled());
    EXPECT_EQ(game->focusWidget(), confirmButton());
    EXPECT_TRUE(codeLabel()->isHidden());

    QTest::mouseClick(manualModeButton(), Qt::LeftButton);
    EXPECT_TRUE(typingEdit()->isEnabled());
    EXPECT_EQ(typingEdit()->text(), QStringLiteral(""));
    EXPECT_FALSE(confirmButton()->isEnabled());
    EXPECT_EQ(game->focusWidget(), typingEdit());
    EXPECT_EQ(codeLabel()->text(), QStringLiteral(""));
    EXPECT_TRUE(codeLabel()->isHidden()); // shows again with the next key
    type(typingEdit(), QStringLiteral("a"));
    EXPECT_TRUE(codeLabelShown());
    EXPECT_TRUE(messages.shown().empty());
}

// Each way of closing asks the same Yes/No question, and answering No leaves the window, the code
// "21" and the mode as they were. Only the final Yes hides the window.
TEST_F(GameWindowTest, EveryWayOfClosingAsksAndNoKeepsTheGameAsItWas)
{
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("a"));
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"取  消", [&] { QTest::mouseClick(cancelButton(), Qt::LeftButton); }},
        {"文件 > 退出", [&] { choose("fileExitItem"); }},
        {"帮助 > 退出", [&] { choose("helpExitItem"); }},
        {"first 退出本软件！", [&] { control<QAction>(game.get(), "fileExitButton")->trigger(); }},
        {"second 退出本软件！", [&] { control<QAction>(game.get(), "helpExitButton")->trigger(); }},
        {"title bar", [&] { game->close(); }},
    };
    const MessageRequest question =
        information(QStringLiteral("你真的不想再玩会儿吗？"), {MessageButton::Yes, MessageButton::No});
    for (const auto& [name, close] : closers) {
        messages.clear();
        messages.answer(MessageButton::No);
        close();
        EXPECT_EQ(messages.shown(), std::vector{question}) << name;
        EXPECT_TRUE(game->isVisible()) << name;
    }
    EXPECT_EQ(game->drawnCode(), "21");
    EXPECT_EQ(codeLabel()->text(), QStringLiteral("21"));
    EXPECT_TRUE(manualModeButton()->isChecked());

    messages.clear();
    messages.answer(MessageButton::Yes);
    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    EXPECT_EQ(messages.shown(), std::vector{question});
    EXPECT_FALSE(game->isVisible());
}

// After the file is deleted, the fourth Enter beeps and shows a system error box titled with the
// program title. The code 2213 is kept.
TEST_F(GameWindowTest, DataFileDeletedWhileRunningShowsFileNotFoundAndTheGameGoesOn)
{
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("a"));
    ASSERT_TRUE(QFile::remove(QStringLiteral("lib.dat")));
    enter(QStringLiteral("abc"));
    EXPECT_EQ(desktop.beeps, 1);
    const MessageRequest error{MessageKind::System,
                               QStringLiteral("Quillet算命器！"),
                               QStringLiteral("File not found."),
                               MessageIcon::Error,
                               {MessageButton::Ok}};
    EXPECT_EQ(messages.shown(), std::vector{error});
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(game->drawnCode(), "2213");
    EXPECT_EQ(codeLabel()->text(), QStringLiteral("2213"));

    // The next key tries again.
    messages.clear();
    // With the file back, any key, here "z", repeats the lookup and finds the fortune.
    copyShippedDataFile();
    type(typingEdit(), QStringLiteral("z"));
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进")});
}

// The mail action opens the address behind a mailto: prefix, the home page action opens the page,
// and each action's tooltip ends with its address.
TEST_F(GameWindowTest, AddressButtonsOpenTheMailAndHomePageAddresses)
{
    control<QAction>(game.get(), "mailButton")->trigger();
    control<QAction>(game.get(), "homePageButton")->trigger();
    EXPECT_EQ(desktop.opened, (QStringList{QStringLiteral("mailto:") + mailAddress(), homePage()}));
    EXPECT_TRUE(control<QAction>(game.get(), "mailButton")->toolTip().endsWith(mailAddress()));
    EXPECT_TRUE(control<QAction>(game.get(), "homePageButton")->toolTip().endsWith(homePage()));
    EXPECT_TRUE(messages.shown().empty());
}

// Doing both commands twice still leaves one help window and one about box. Neither is modal, so
// the game stays usable.
TEST_F(GameWindowTest, HelpAndAboutShowOneWindowEachWithoutBlockingTheGame)
{
    AboutBox about;
    HelpWindow help;
    game->setCompanions(&help, &about);
    for (int i = 0; i < 2; ++i) {
        choose("helpItem");
        control<QAction>(game.get(), "aboutButton")->trigger();
    }
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(help.isModal());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(help.caption(), QStringLiteral("Quillet算命器帮助软件！"));
    EXPECT_EQ(control<LinesMemo>(help, "helpText")->lines().at(3),
              QStringLiteral("    本软件操作简单，你只要打开主程序后点开始即可，再将手放置在键盘"));

    // Enter clicks the about box's default button, which hides it.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    choose("aboutItem");
    EXPECT_TRUE(about.isVisible());
}

// A new window placed at the origin replaces the fixture's window, so that pointer moves register
// on the offscreen platform.
TEST_F(GameWindowTest, TheHintOfTheControlUnderThePointerShowsInTheStatusBar)
{
    // The offscreen platform tracks the pointer's entering only for a window first shown at the
    // origin.
    game = std::make_unique<GameWindow>();
    game->move(0, 0);
    game->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game.get()));
    // Moves the pointer over the middle of a control, as the window system reports it.
    const auto pointAt = [&](const QWidget* widget) {
        // The control's centre is mapped into window coordinates before the move is sent to the
        // window handle.
        QTest::mouseMove(game->windowHandle(), widget->mapTo(game.get(), widget->rect().center()));
    };
    // The hint shows in the first status panel. The cancel button has no hint, so the panel
    // becomes empty.
    const QLabel* hint = control<QLabel>(game.get(), "statusPanels0");
    pointAt(typingEdit());
    EXPECT_EQ(hint->text(), QStringLiteral("请你随意在键盘上敲击几次！然后再重复这样操作四次！"));
    pointAt(control<QToolBar>(game.get(), "toolBar")->widgetForAction(control<QAction>(game.get(), "randomButton")));
    EXPECT_EQ(hint->text(), QStringLiteral("随机算命！"));
    pointAt(cancelButton());
    EXPECT_EQ(hint->text(), QStringLiteral(""));
}

TEST_F(GameWindowTest, InstructionsTellThePlayerToTypeAndPressEnterFourTimes)
{
    // The memo's lines carry fixed leading blanks. The fifth line also ends with a trailing blank,
    // and the last two lines are only blanks.
    const QString blanks23(23, u' ');
    EXPECT_EQ(
        control<LinesMemo>(game.get(), "instructionsMemo")->lines(),
        (QStringList{QString(30, u' ') + QStringLiteral("提示："), blanks23 + QStringLiteral("请你将双手放到键盘上！"),
                     blanks23 + QStringLiteral("请在你的心中许个心愿！"),
                     blanks23 + QStringLiteral("请随意在键上敲击几次！"),
                     blanks23 + QStringLiteral("然后用手慢慢敲击回车！ "),
                     blanks23 + QStringLiteral("请重复这样的操作四次！"), QString(10, u' '), QString(14, u' ')}));
    EXPECT_FALSE(control<LinesMemo>(game.get(), "instructionsMemo")->isEnabled());
}

} // namespace
} // namespace augurel::test
