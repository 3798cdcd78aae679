#include "fortune/about_box.h"
#include "fortune/game_controls.h"
#include "fortune/game_settings.h"
#include "fortune/game_window.h"
#include "fortune/help_window.h"
#include "fortune_fixtures.h"
#include "platform/ui/application.h"
#include "support/scripted_messages.h"
#include "support/url_recorder.h"
#include "support/work_dir.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace augurel::test {
namespace {

const QByteArray kLuck = QByteArray::fromHex("bac3d4cb");            // 好运
const QByteArray kGreatLuck = QByteArray::fromHex("b4f3bcaab4f3c0fb");  // 大吉大利

MessageRequest information(const QString& text, std::vector<MsgDlgBtn> buttons = {mbOK})
{
    return {MessageKind::Dialog, "Information", text, MessageIcon::Information, std::move(buttons)};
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
        Application::instance().setTitle(GameTitle());
        copyShippedDataFile();
        form = std::make_unique<TForm1>();
        form->show();
    }

    // Types text into Edit1 and presses Enter.
    void enter(const QString& text)
    {
        type(form->Edit1, text);
        QTest::keyClick(form->Edit1, Qt::Key_Return);
    }

    bool label1Shown() const { return !form->Label1->isHidden(); }

    WorkDir work;
    ScriptedMessages messages;
    BeepCounter beeps;
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;
};

TEST_F(GameWindowTest, StartsInManualModeWithTheConfirmButtonDisabled)
{
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(form->DataFileMissing());
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_TRUE(form->Edit1->isEnabled());
    EXPECT_EQ(form->Edit1->displayText(), "");
    EXPECT_TRUE(label1Shown());
    EXPECT_EQ(form->Label1->text(), "");
    EXPECT_EQ(form->drawnCode(), "");
    EXPECT_EQ(form->focusWidget(), form->Edit1);
    EXPECT_TRUE(form->caption().startsWith("Quillet算命器！"));
    type(form->Edit1, "ab");
    EXPECT_EQ(form->Edit1->displayText(), "||");
}

TEST_F(GameWindowTest, EnterAppendsTheDigitOfTheTypedTextsLengthInGbkBytes)
{
    const std::pair<QString, QString> cases[] = {
        {"", "3"}, {"a", "1"}, {"ab", "2"}, {"abc", "3"}, {"abcd", "1"}, {"abcde", "2"},
        {"中", "2"}, {"中a", "3"}, {"中中", "1"}, {"a中中", "2"},
    };
    QSignalSpy returns(form->Edit1, &QLineEdit::returnPressed);
    for (const auto& [typed, digit] : cases) {
        form->RadioButton1Click();  // a fresh code
        enter(typed);
        EXPECT_EQ(form->drawnCode(), digit.toLatin1()) << typed.toStdString();
        EXPECT_EQ(form->Label1->text(), digit) << typed.toStdString();
        EXPECT_EQ(form->Edit1->text(), "");
    }
    EXPECT_EQ(returns.count(), 0);  // the edit never got the Enter
    EXPECT_EQ(beeps.count, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, FourEntersDrawACodeBeepOnceAndShowItsFortune)
{
    enter("ab");
    enter("cd");
    enter("e");
    EXPECT_EQ(form->Label1->text(), "221");
    EXPECT_EQ(beeps.count, 0);
    EXPECT_TRUE(messages.shown().empty());

    int beepsWhileShown = -1;
    messages.whileShown([&](const MessageRequest&) { beepsWhileShown = beeps.count; });
    enter("fgh");
    EXPECT_EQ(beepsWhileShown, 1);  // the beep comes before the box
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(messages.shown(), std::vector{information("你抽的是:2213------->中签：风平浪静，稳中求进")});
    EXPECT_EQ(form->Label1->text(), "");
    EXPECT_EQ(form->drawnCode(), "");

    // The next Enter starts a new code.
    enter("");
    EXPECT_EQ(form->drawnCode(), "3");
}

TEST_F(GameWindowTest, ACodeWithoutARecordStaysAndEveryKeyBeepsAndLooksAgain)
{
    writeFile("lib.dat", record("1111", kLuck));
    for (int i = 0; i < 4; ++i)
        enter("abc");
    EXPECT_EQ(form->drawnCode(), "3333");
    EXPECT_EQ(beeps.count, 1);

    type(form->Edit1, "x");
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(form->Edit1->text(), "x");  // a key other than Enter still reaches the edit

    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(beeps.count, 3);
    EXPECT_EQ(form->Label1->text(), "33331");
    EXPECT_EQ(form->drawnCode(), "3333");
    EXPECT_TRUE(messages.shown().empty());

    // Once the file holds the code, the next key finds it.
    writeFile("lib.dat", record("3333", kLuck));
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    EXPECT_EQ(beeps.count, 4);
    EXPECT_EQ(messages.texts(), std::vector<QString>{"你抽的是:3333------->好运"});
    EXPECT_EQ(form->drawnCode(), "");
}

TEST_F(GameWindowTest, TwoRecordsWithOneCodeManualShowsTheFirstConfirmButtonBoth)
{
    writeFile("lib.dat", record("2213", kLuck) + record("2213", kGreatLuck));
    enter("ab");
    enter("ab");
    enter("a");
    enter("abc");
    EXPECT_EQ(messages.texts(), std::vector<QString>{"你抽的是:2213------->好运"});

    messages.clear();
    beeps.count = 0;
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    random.draw("2213");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (std::vector<QString>{"你抽的是:2213------->好运", "你抽的是:2213------->大吉大利"}));
    EXPECT_EQ(beeps.count, 2);
}

TEST_F(GameWindowTest, ConfirmButtonDrawsAFreshRandomCodeOnEveryClick)
{
    type(form->Edit1, "xy");
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    ASSERT_EQ(form->focusWidget(), form->Button1);

    random.draw("1213");
    random.draw("3131");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::keyClick(form->Button1, Qt::Key_Return);  // Enter clicks the focused button
    EXPECT_EQ(random.randomizes, 2);
    EXPECT_EQ(messages.texts(), (std::vector<QString>{"你抽的是:1213------->上签：出门遇喜，一路平安",
                                                      "你抽的是:3131------->上签：花好月圆，良辰美景"}));
    EXPECT_EQ(beeps.count, 2);
    // Nothing else changes: the code of the draw is not kept.
    EXPECT_EQ(form->drawnCode(), "");
    EXPECT_EQ(form->Edit1->text(), "xy");
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->RadioButton2->isChecked());

    // In manual mode the handler does nothing.
    messages.clear();
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    form->Button1Click();
    EXPECT_EQ(random.randomizes, 2);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, RandomCommandInRandomModeShowsTheFortuneAndReturnsToManualMode)
{
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    ASSERT_TRUE(form->Label1->isHidden());
    random.draw("2213");
    form->N7->click();
    EXPECT_EQ(random.randomizes, 1);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{"你抽的是:2213------->中签：风平浪静，稳中求进"});
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_TRUE(form->Edit1->isEnabled());
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(form->focusWidget(), form->Edit1);
    EXPECT_TRUE(label1Shown());
    EXPECT_EQ(form->Label1->text(), "");
    EXPECT_EQ(form->drawnCode(), "");
}

TEST_F(GameWindowTest, RandomCommandWithoutAFortuneKeepsItsCodeUntilStart)
{
    writeFile("lib.dat", record("1111", kLuck));
    enter("a");
    random.draw("2222");
    form->ToolButton11->trigger();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(beeps.count, 0);
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(form->Label1->text(), "");
    EXPECT_EQ(form->drawnCode(), "2222");
    EXPECT_TRUE(form->RadioButton1->isChecked());

    form->ToolButton1->trigger();  // 开始
    EXPECT_EQ(messages.shown(), std::vector{information("现在不是已经开始了吗？怎么还不快在输入框中按键呀！")});
    EXPECT_TRUE(form->Edit1->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->Edit1);
    EXPECT_TRUE(label1Shown());
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_EQ(form->drawnCode(), "");
}

TEST_F(GameWindowTest, ModesSwitchOnlyWhenTheOtherRadioButtonIsChosen)
{
    enter("ab");
    type(form->Edit1, "xyz");
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);  // already selected: nothing happens
    EXPECT_EQ(form->drawnCode(), "2");
    EXPECT_EQ(form->Label1->text(), "2");
    EXPECT_EQ(form->Edit1->text(), "xyz");

    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    EXPECT_EQ(form->drawnCode(), "");
    EXPECT_FALSE(form->Edit1->isEnabled());
    EXPECT_EQ(form->Edit1->text(), "xyz");
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->Button1);
    EXPECT_TRUE(form->Label1->isHidden());

    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    EXPECT_TRUE(form->Edit1->isEnabled());
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->Edit1);
    EXPECT_EQ(form->Label1->text(), "");
    EXPECT_TRUE(form->Label1->isHidden());  // shows again with the next key
    type(form->Edit1, "a");
    EXPECT_TRUE(label1Shown());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, EveryWayOfClosingAsksAndNoKeepsTheGameAsItWas)
{
    enter("ab");
    enter("a");
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"取  消", [&] { QTest::mouseClick(form->Button2, Qt::LeftButton); }},
        {"文件 > 退出", [&] { form->N2->click(); }},
        {"帮助 > 退出", [&] { form->N6->click(); }},
        {"first 退出本软件！", [&] { form->ToolButton2->trigger(); }},
        {"second 退出本软件！", [&] { form->ToolButton7->trigger(); }},
        {"title bar", [&] { form->close(); }},
    };
    const MessageRequest question = information("你真的不想再玩会儿吗？", {mbYes, mbNo});
    for (const auto& [name, close] : closers) {
        messages.clear();
        messages.answer(mbNo);
        close();
        EXPECT_EQ(messages.shown(), std::vector{question}) << name;
        EXPECT_TRUE(form->isVisible()) << name;
    }
    EXPECT_EQ(form->drawnCode(), "21");
    EXPECT_EQ(form->Label1->text(), "21");
    EXPECT_TRUE(form->RadioButton1->isChecked());

    messages.clear();
    messages.answer(mbYes);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(messages.shown(), std::vector{question});
    EXPECT_FALSE(form->isVisible());
}

TEST_F(GameWindowTest, DataFileDeletedWhileRunningShowsFileNotFoundAndTheGameGoesOn)
{
    enter("ab");
    enter("ab");
    enter("a");
    ASSERT_TRUE(QFile::remove("lib.dat"));
    enter("abc");
    EXPECT_EQ(beeps.count, 1);
    const MessageRequest error{MessageKind::System, "Quillet算命器！", "File not found.", MessageIcon::Error, {mbOK}};
    EXPECT_EQ(messages.shown(), std::vector{error});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->drawnCode(), "2213");
    EXPECT_EQ(form->Label1->text(), "2213");

    // The next key tries again.
    messages.clear();
    copyShippedDataFile();
    type(form->Edit1, "z");
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(messages.texts(), std::vector<QString>{"你抽的是:2213------->中签：风平浪静，稳中求进"});
}

TEST_F(GameWindowTest, AddressButtonsOpenTheMailAndHomePageAddresses)
{
    UrlRecorder recorder;
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    form->ToolButton9->trigger();
    form->ToolButton10->trigger();
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl("mailto:" + MailAddress()), QUrl(HomePage())}));
    EXPECT_TRUE(form->ToolButton9->toolTip().endsWith(MailAddress()));
    EXPECT_TRUE(form->ToolButton10->toolTip().endsWith(HomePage()));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(GameWindowTest, HelpAndAboutShowOneWindowEachWithoutBlockingTheGame)
{
    TAboutBox about;
    TForm3 help;
    for (int i = 0; i < 2; ++i) {
        form->N3->click();
        form->ToolButton5->trigger();
    }
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(help.isModal());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(help.caption(), "Quillet算命器帮助软件！");
    EXPECT_EQ(help.Memo1->lines().at(3), "    本软件操作简单，你只要打开主程序后点开始即可，再将手放置在键盘");

    // Enter clicks the about box's default button, which hides it.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    form->N4->click();
    EXPECT_TRUE(about.isVisible());
}

TEST_F(GameWindowTest, TheHintOfTheControlUnderThePointerShowsInTheStatusBar)
{
    // The offscreen platform tracks the pointer's entering only for a window first shown at the
    // origin.
    form = std::make_unique<TForm1>();
    form->move(0, 0);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Moves the pointer over the middle of a control, as the window system reports it.
    const auto pointAt = [&](const QWidget* control) {
        QTest::mouseMove(form->windowHandle(), control->mapTo(form.get(), control->rect().center()));
    };
    pointAt(form->Edit1);
    EXPECT_EQ(form->StatusPanels[0]->text(), "请你随意在键盘上敲击几次！然后再重复这样操作四次！");
    pointAt(form->ToolBar1->widgetForAction(form->ToolButton11));
    EXPECT_EQ(form->StatusPanels[0]->text(), "随机算命！");
    pointAt(form->Button2);
    EXPECT_EQ(form->StatusPanels[0]->text(), "");
}

TEST_F(GameWindowTest, InstructionsAreTheDesignedLines)
{
    const QString blanks23(23, ' ');
    EXPECT_EQ(form->Memo1->lines(), (QStringList{QString(30, ' ') + "提示：", blanks23 + "请你将双手放到键盘上！",
                                                 blanks23 + "请在你的心中许个心愿！", blanks23 + "请随意在键上敲击几次！",
                                                 blanks23 + "然后用手慢慢敲击回车！ ", blanks23 + "请重复这样的操作四次！",
                                                 QString(10, ' '), QString(14, ' ')}));
    EXPECT_FALSE(form->Memo1->isEnabled());
}

} // namespace
} // namespace augurel::test
