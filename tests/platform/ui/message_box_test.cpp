/*
 * Checks the message functions against the seam that ScriptedMessages records: each call yields
 * one MessageRequest holding kind, caption, text, icon and buttons. messageDlg takes its caption
 * and icon from the MessageType, showMessage makes a Plain box under the application title, and
 * Application::messageBox makes a System box with the caption passed in. Scripted answers are used
 * in order; with none, the first button is returned. The RealMessageBox tests use no script, so a
 * real QMessageBox appears, and a zero timer inspects and answers it inside its modal loop.
 */
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Button sets are recorded in a fixed order, Ok before Cancel and Yes before No, whatever order
// they were asked in, and an empty set becomes Ok alone.
TEST(MessageBoxes, EachKindReachesTheSeamWithItsCaptionIconAndButtons)
{
    ScriptedMessages messages;
    const QString title = Application::instance().title();
    struct Case {
        std::function<void()> show;
        MessageRequest expected;
    };
    const Case cases[] = {
        {[] { messageDlg(QStringLiteral("恭喜您!数据库备份成功"), MessageType::Information, {MessageButton::Ok}); },
         {MessageKind::Dialog,
          QStringLiteral("Information"),
          QStringLiteral("恭喜您!数据库备份成功"),
          MessageIcon::Information,
          {MessageButton::Ok}}},
        {[] { messageDlg(QStringLiteral("错误!"), MessageType::Error, {MessageButton::Ok}); },
         {MessageKind::Dialog,
          QStringLiteral("Error"),
          QStringLiteral("错误!"),
          MessageIcon::Error,
          {MessageButton::Ok}}},
        {[] {
             // Asked as Cancel, Ok; expected as Ok, Cancel.
             messageDlg(QStringLiteral("Delete record?"), MessageType::Confirmation,
                        {MessageButton::Cancel, MessageButton::Ok});
         },
         {MessageKind::Dialog,
          QStringLiteral("Confirm"),
          QStringLiteral("Delete record?"),
          MessageIcon::Question,
          {MessageButton::Ok, MessageButton::Cancel}}},
        {[] {
             // Asked as No, Yes; expected as Yes, No.
             messageDlg(QStringLiteral("careful"), MessageType::Warning, {MessageButton::No, MessageButton::Yes});
         },
         {MessageKind::Dialog,
          QStringLiteral("Warning"),
          QStringLiteral("careful"),
          MessageIcon::Warning,
          {MessageButton::Yes, MessageButton::No}}},
        {[] { messageDlg(QStringLiteral("no buttons asked"), MessageType::Information, {}); },
         {MessageKind::Dialog,
          QStringLiteral("Information"),
          QStringLiteral("no buttons asked"),
          MessageIcon::Information,
          {MessageButton::Ok}}},
        {[] { showMessage(QStringLiteral("两次密码输入不相同!请重新输入!")); },
         {MessageKind::Plain,
          title,
          QStringLiteral("两次密码输入不相同!请重新输入!"),
          MessageIcon::None,
          {MessageButton::Ok}}},
        {[] {
             // The System kind keeps the caption given and maps SystemButtons onto MessageButtons:
             // Ok to Ok, YesNo to Yes and No, OkCancel to Ok and Cancel.
             Application::instance().messageBox(QStringLiteral("旧密码错误！请重新输入！"), QStringLiteral("警告"),
                                                SystemButtons::Ok, MessageIcon::Error);
         },
         {MessageKind::System,
          QStringLiteral("警告"),
          QStringLiteral("旧密码错误！请重新输入！"),
          MessageIcon::Error,
          {MessageButton::Ok}}},
        {[] {
             Application::instance().messageBox(QStringLiteral("sure?"), QStringLiteral("Q"), SystemButtons::YesNo,
                                                MessageIcon::Question);
         },
         {MessageKind::System,
          QStringLiteral("Q"),
          QStringLiteral("sure?"),
          MessageIcon::Question,
          {MessageButton::Yes, MessageButton::No}}},
        {[] {
             Application::instance().messageBox(QStringLiteral("go on?"), QStringLiteral("W"), SystemButtons::OkCancel,
                                                MessageIcon::Warning);
         },
         {MessageKind::System,
          QStringLiteral("W"),
          QStringLiteral("go on?"),
          MessageIcon::Warning,
          {MessageButton::Ok, MessageButton::Cancel}}},
        {[] {
             Application::instance().messageBox(QStringLiteral("fyi"), QStringLiteral("I"), SystemButtons::Ok,
                                                MessageIcon::Information);
         },
         {MessageKind::System,
          QStringLiteral("I"),
          QStringLiteral("fyi"),
          MessageIcon::Information,
          {MessageButton::Ok}}},
        {[] { Application::instance().messageBox(QStringLiteral("plain"), QStringLiteral("N")); },
         {MessageKind::System, QStringLiteral("N"), QStringLiteral("plain"), MessageIcon::None, {MessageButton::Ok}}},
    };
    for (const Case& c : cases) {
        // Cleared each round so index 0 is this case's request; a count other than one stops the
        // whole test.
        messages.clear();
        c.show();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0], c.expected);
    }
}

TEST(MessageBoxes, ScriptAnswersElseTheFirstButton)
{
    ScriptedMessages messages;
    // Nothing scripted yet, so the first button is returned: Yes here, Ok in the next call.
    EXPECT_EQ(messageDlg(QStringLiteral("您确定要删除该用户吗？"), MessageType::Information,
                         {MessageButton::Yes, MessageButton::No}),
              MessageButton::Yes);
    EXPECT_EQ(messageDlg(QStringLiteral("Delete record?"), MessageType::Confirmation,
                         {MessageButton::Ok, MessageButton::Cancel}),
              MessageButton::Ok);
    // Queued answers are used in order: No for the next dialog, then Cancel for the one after it.
    messages.answer(MessageButton::No);
    messages.answer(MessageButton::Cancel);
    EXPECT_EQ(messageDlg(QStringLiteral("您确定要删除该用户吗？"), MessageType::Information,
                         {MessageButton::Yes, MessageButton::No}),
              MessageButton::No);
    EXPECT_EQ(messageDlg(QStringLiteral("Delete record?"), MessageType::Confirmation,
                         {MessageButton::Ok, MessageButton::Cancel}),
              MessageButton::Cancel);
}

// The real box: what it shows, and what Esc answers.
struct RealBoxCase {
    // Returns the answer of the box it shows, which the Escape press below decides.
    std::function<MessageButton()> show;
    QString title;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    // The button Escape is expected to return: Cancel or No where offered, otherwise Ok.
    MessageButton escapeAnswer;
};

TEST(RealMessageBox, ShowsTitleIconButtonsAndEscapeMeansCancelOrNo)
{
    // Confirmation must show the Question icon and Error the Critical one. The System case with
    // HTML-like text checks that the markup is shown as plain text.
    const RealBoxCase cases[] = {
        {[] {
             return messageDlg(QStringLiteral("Delete record?"), MessageType::Confirmation,
                               {MessageButton::Ok, MessageButton::Cancel});
         },
         QStringLiteral("Confirm"),
         QMessageBox::Question,
         {QMessageBox::Ok, QMessageBox::Cancel},
         MessageButton::Cancel},
        {[] {
             return messageDlg(QStringLiteral("你真的不想再玩会儿吗？"), MessageType::Information,
                               {MessageButton::Yes, MessageButton::No});
         },
         QStringLiteral("Information"),
         QMessageBox::Information,
         {QMessageBox::Yes, QMessageBox::No},
         MessageButton::No},
        {[] { return messageDlg(QStringLiteral("File not found."), MessageType::Error, {MessageButton::Ok}); },
         QStringLiteral("Error"),
         QMessageBox::Critical,
         {QMessageBox::Ok},
         MessageButton::Ok},
        {[] {
             return Application::instance().messageBox(QStringLiteral("<b>不</b>"), QStringLiteral("警告"),
                                                       SystemButtons::Ok, MessageIcon::Warning);
         },
         QStringLiteral("警告"),
         QMessageBox::Warning,
         {QMessageBox::Ok},
         MessageButton::Ok},
    };
    for (const RealBoxCase& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        bool seen = false;
        // show() blocks in the box's modal loop, so this zero timer runs while the box is up. An
        // ASSERT inside the lambda returns only from the lambda, so seen tells whether a box was
        // actually found.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), c.title);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            QList<QMessageBox::StandardButton> buttons;
            for (QAbstractButton* button : box->buttons())
                buttons.append(box->standardButton(button));
            // Compared as sets, since the order the box lays its buttons out in is not asserted.
            EXPECT_EQ(QSet<QMessageBox::StandardButton>(buttons.begin(), buttons.end()),
                      QSet<QMessageBox::StandardButton>(c.buttons.begin(), c.buttons.end()));
            // Escape closes the box, and the button it maps to becomes the value show returns.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(c.show(), c.escapeAnswer);
        EXPECT_TRUE(seen);
    }
}

TEST(RealMessageBox, ReturnsTheButtonClicked)
{
    // The timer clicks Yes in the real box, and messageDlg must return that button.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messageDlg(QStringLiteral("您确定要删除该用户吗？"), MessageType::Information,
                         {MessageButton::Yes, MessageButton::No}),
              MessageButton::Yes);
}

} // namespace
