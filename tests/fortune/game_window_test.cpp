#include "fortune/about_box.h"
#include "fortune/game_controls.h"
#include "fortune/game_settings.h"
#include "fortune/game_window.h"
#include "fortune/help_window.h"
#include "fortune_fixtures.h"
#include "platform/ui/application.h"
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
        Application::instance().setTitle(gameTitle());
        copyShippedDataFile();
        game = std::make_unique<GameWindow>();
        game->show();
    }

    // Types text into typingEdit and presses Enter.
    void enter(const QString& text)
    {
        type(game->typingEdit, text);
        QTest::keyClick(game->typingEdit, Qt::Key_Return);
    }

    bool codeLabelShown() const { return !game->codeLabel->isHidden(); }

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
    EXPECT_TRUE(game->manualModeButton->isChecked());
    EXPECT_FALSE(game->confirmButton->isEnabled());
    EXPECT_TRUE(game->typingEdit->isEnabled());
    EXPECT_EQ(game->typingEdit->displayText(), QStringLiteral(""));
    EXPECT_TRUE(codeLabelShown());
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "");
    EXPECT_EQ(game->focusWidget(), game->typingEdit);
    EXPECT_TRUE(game->caption().startsWith(QStringLiteral("Quillet算命器！")));
    type(game->typingEdit, QStringLiteral("ab"));
    EXPECT_EQ(game->typingEdit->displayText(), QStringLiteral("||"));
}

TEST_F(GameWindowTest, EnterAppendsTheDigitOfTheTypedTextsLengthInGbkBytes)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(""), QStringLiteral("3")},     {QStringLiteral("a"), QStringLiteral("1")},
        {QStringLiteral("ab"), QStringLiteral("2")},   {QStringLiteral("abc"), QStringLiteral("3")},
        {QStringLiteral("abcd"), QStringLiteral("1")}, {QStringLiteral("abcde"), QStringLiteral("2")},
        {QStringLiteral("中"), QStringLiteral("2")},   {QStringLiteral("中a"), QStringLiteral("3")},
        {QStringLiteral("中中"), QStringLiteral("1")}, {QStringLiteral("a中中"), QStringLiteral("2")},
    };
    QSignalSpy returns(game->typingEdit, &QLineEdit::returnPressed);
    for (const auto& [typed, digit] : cases) {
        game->onManualModeChosen(); // a fresh code
        enter(typed);
        EXPECT_EQ(game->drawnCode(), digit.toLatin1()) << typed.toStdString();
        EXPECT_EQ(game->codeLabel->text(), digit) << typed.toStdString();
        EXPECT_EQ(game->typingEdit->text(), QStringLiteral(""));
    }
    EXPECT_EQ(returns.count(), 0); // the edit never got the Enter
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, FourEntersDrawACodeBeepOnceAndShowItsFortune)
{
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("cd"));
    enter(QStringLiteral("e"));
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral("221"));
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_TRUE(messages.shown().empty());

    int beepsWhileShown = -1;
    messages.whileShown([&](const MessageRequest&) { beepsWhileShown = desktop.beeps; });
    enter(QStringLiteral("fgh"));
    EXPECT_EQ(beepsWhileShown, 1); // the beep comes before the box
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(messages.shown(),
              std::vector{information(QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进"))});
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "");

    // The next Enter starts a new code.
    enter(QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "3");
}

TEST_F(GameWindowTest, ACodeWithoutARecordStaysAndEveryKeyBeepsAndLooksAgain)
{
    writeFile(QStringLiteral("lib.dat"), record("1111", kLuck));
    for (int i = 0; i < 4; ++i)
        enter(QStringLiteral("abc"));
    EXPECT_EQ(game->drawnCode(), "3333");
    EXPECT_EQ(desktop.beeps, 1);

    type(game->typingEdit, QStringLiteral("x"));
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral("x")); // a key other than Enter still reaches the edit

    QTest::keyClick(game->typingEdit, Qt::Key_Return);
    EXPECT_EQ(desktop.beeps, 3);
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral("33331"));
    EXPECT_EQ(game->drawnCode(), "3333");
    EXPECT_TRUE(messages.shown().empty());

    // Once the file holds the code, the next key finds it.
    writeFile(QStringLiteral("lib.dat"), record("3333", kLuck));
    QTest::keyClick(game->typingEdit, Qt::Key_Backspace);
    EXPECT_EQ(desktop.beeps, 4);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:3333------->好运")});
    EXPECT_EQ(game->drawnCode(), "");
}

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
    QTest::mouseClick(game->randomModeButton, Qt::LeftButton);
    random.draw("2213");
    QTest::mouseClick(game->confirmButton, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (std::vector<QString>{QStringLiteral("你抽的是:2213------->好运"),
                                                      QStringLiteral("你抽的是:2213------->大吉大利")}));
    EXPECT_EQ(desktop.beeps, 2);
}

TEST_F(GameWindowTest, ConfirmButtonDrawsAFreshRandomCodeOnEveryClick)
{
    type(game->typingEdit, QStringLiteral("xy"));
    QTest::mouseClick(game->randomModeButton, Qt::LeftButton);
    ASSERT_EQ(game->focusWidget(), game->confirmButton);

    random.draw("1213");
    random.draw("3131");
    QTest::mouseClick(game->confirmButton, Qt::LeftButton);
    QTest::keyClick(game->confirmButton, Qt::Key_Return); // Enter clicks the focused button
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{QStringLiteral("你抽的是:1213------->上签：出门遇喜，一路平安"),
                                    QStringLiteral("你抽的是:3131------->上签：花好月圆，良辰美景")}));
    EXPECT_EQ(desktop.beeps, 2);
    // Nothing else changes: the code of the draw is not kept.
    EXPECT_EQ(game->drawnCode(), "");
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral("xy"));
    EXPECT_FALSE(game->typingEdit->isEnabled());
    EXPECT_TRUE(game->confirmButton->isEnabled());
    EXPECT_TRUE(game->randomModeButton->isChecked());

    // In manual mode the handler does nothing.
    messages.clear();
    QTest::mouseClick(game->manualModeButton, Qt::LeftButton);
    game->onConfirmClicked();
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, RandomCommandInRandomModeShowsTheFortuneAndReturnsToManualMode)
{
    QTest::mouseClick(game->randomModeButton, Qt::LeftButton);
    ASSERT_TRUE(game->codeLabel->isHidden());
    random.draw("2213");
    game->randomItem->click();
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进")});
    EXPECT_TRUE(game->manualModeButton->isChecked());
    EXPECT_FALSE(game->confirmButton->isEnabled());
    EXPECT_TRUE(game->typingEdit->isEnabled());
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral(""));
    EXPECT_EQ(game->focusWidget(), game->typingEdit);
    EXPECT_TRUE(codeLabelShown());
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "");
}

TEST_F(GameWindowTest, RandomCommandWithoutAFortuneKeepsItsCodeUntilStart)
{
    writeFile(QStringLiteral("lib.dat"), record("1111", kLuck));
    enter(QStringLiteral("a"));
    random.draw("2222");
    game->randomButton->trigger();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_FALSE(game->typingEdit->isEnabled());
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral(""));
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral(""));
    EXPECT_EQ(game->drawnCode(), "2222");
    EXPECT_TRUE(game->manualModeButton->isChecked());

    game->startButton->trigger(); // 开始
    EXPECT_EQ(messages.shown(),
              std::vector{information(QStringLiteral("现在不是已经开始了吗？怎么还不快在输入框中按键呀！"))});
    EXPECT_TRUE(game->typingEdit->isEnabled());
    EXPECT_EQ(game->focusWidget(), game->typingEdit);
    EXPECT_TRUE(codeLabelShown());
    EXPECT_FALSE(game->confirmButton->isEnabled());
    EXPECT_EQ(game->drawnCode(), "");
}

TEST_F(GameWindowTest, ModesSwitchOnlyWhenTheOtherRadioButtonIsChosen)
{
    enter(QStringLiteral("ab"));
    type(game->typingEdit, QStringLiteral("xyz"));
    QTest::mouseClick(game->manualModeButton, Qt::LeftButton); // already selected: nothing happens
    EXPECT_EQ(game->drawnCode(), "2");
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral("xyz"));

    QTest::mouseClick(game->randomModeButton, Qt::LeftButton);
    EXPECT_EQ(game->drawnCode(), "");
    EXPECT_FALSE(game->typingEdit->isEnabled());
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral("xyz"));
    EXPECT_TRUE(game->confirmButton->isEnabled());
    EXPECT_EQ(game->focusWidget(), game->confirmButton);
    EXPECT_TRUE(game->codeLabel->isHidden());

    QTest::mouseClick(game->manualModeButton, Qt::LeftButton);
    EXPECT_TRUE(game->typingEdit->isEnabled());
    EXPECT_EQ(game->typingEdit->text(), QStringLiteral(""));
    EXPECT_FALSE(game->confirmButton->isEnabled());
    EXPECT_EQ(game->focusWidget(), game->typingEdit);
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral(""));
    EXPECT_TRUE(game->codeLabel->isHidden()); // shows again with the next key
    type(game->typingEdit, QStringLiteral("a"));
    EXPECT_TRUE(codeLabelShown());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, EveryWayOfClosingAsksAndNoKeepsTheGameAsItWas)
{
    enter(QStringLiteral("ab"));
    enter(QStringLiteral("a"));
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"取  消", [&] { QTest::mouseClick(game->cancelButton, Qt::LeftButton); }},
        {"文件 > 退出", [&] { game->fileExitItem->click(); }},
        {"帮助 > 退出", [&] { game->helpExitItem->click(); }},
        {"first 退出本软件！", [&] { game->fileExitButton->trigger(); }},
        {"second 退出本软件！", [&] { game->helpExitButton->trigger(); }},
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
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral("21"));
    EXPECT_TRUE(game->manualModeButton->isChecked());

    messages.clear();
    messages.answer(MessageButton::Yes);
    QTest::mouseClick(game->cancelButton, Qt::LeftButton);
    EXPECT_EQ(messages.shown(), std::vector{question});
    EXPECT_FALSE(game->isVisible());
}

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
    EXPECT_EQ(game->codeLabel->text(), QStringLiteral("2213"));

    // The next key tries again.
    messages.clear();
    copyShippedDataFile();
    type(game->typingEdit, QStringLiteral("z"));
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进")});
}

TEST_F(GameWindowTest, AddressButtonsOpenTheMailAndHomePageAddresses)
{
    game->mailButton->trigger();
    game->homePageButton->trigger();
    EXPECT_EQ(desktop.opened, (QStringList{QStringLiteral("mailto:") + mailAddress(), homePage()}));
    EXPECT_TRUE(game->mailButton->toolTip().endsWith(mailAddress()));
    EXPECT_TRUE(game->homePageButton->toolTip().endsWith(homePage()));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, HelpAndAboutShowOneWindowEachWithoutBlockingTheGame)
{
    AboutBox about;
    HelpWindow help;
    game->setCompanions(&help, &about);
    for (int i = 0; i < 2; ++i) {
        game->helpItem->click();
        game->aboutButton->trigger();
    }
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(help.isModal());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(help.caption(), QStringLiteral("Quillet算命器帮助软件！"));
    EXPECT_EQ(help.helpText->lines().at(3),
              QStringLiteral("    本软件操作简单，你只要打开主程序后点开始即可，再将手放置在键盘"));

    // Enter clicks the about box's default button, which hides it.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    game->aboutItem->click();
    EXPECT_TRUE(about.isVisible());
}

TEST_F(GameWindowTest, TheHintOfTheControlUnderThePointerShowsInTheStatusBar)
{
    // The offscreen platform tracks the pointer's entering only for a window first shown at the
    // origin.
    game = std::make_unique<GameWindow>();
    game->move(0, 0);
    game->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game.get()));
    // Moves the pointer over the middle of a control, as the window system reports it.
    const auto pointAt = [&](const QWidget* control) {
        QTest::mouseMove(game->windowHandle(), control->mapTo(game.get(), control->rect().center()));
    };
    pointAt(game->typingEdit);
    EXPECT_EQ(game->statusPanels[0]->text(), QStringLiteral("请你随意在键盘上敲击几次！然后再重复这样操作四次！"));
    pointAt(game->toolBar->widgetForAction(game->randomButton));
    EXPECT_EQ(game->statusPanels[0]->text(), QStringLiteral("随机算命！"));
    pointAt(game->cancelButton);
    EXPECT_EQ(game->statusPanels[0]->text(), QStringLiteral(""));
}

TEST_F(GameWindowTest, InstructionsTellThePlayerToTypeAndPressEnterFourTimes)
{
    const QString blanks23(23, u' ');
    EXPECT_EQ(
        game->instructionsMemo->lines(),
        (QStringList{QString(30, u' ') + QStringLiteral("提示："), blanks23 + QStringLiteral("请你将双手放到键盘上！"),
                     blanks23 + QStringLiteral("请在你的心中许个心愿！"),
                     blanks23 + QStringLiteral("请随意在键上敲击几次！"),
                     blanks23 + QStringLiteral("然后用手慢慢敲击回车！ "),
                     blanks23 + QStringLiteral("请重复这样的操作四次！"), QString(10, u' '), QString(14, u' ')}));
    EXPECT_FALSE(game->instructionsMemo->isEnabled());
}

} // namespace
} // namespace augurel::test
