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

TEST(MessageBoxes, EachKindReachesTheSeamWithItsCaptionIconAndButtons)
{
    ScriptedMessages messages;
    const QString title = Application::instance().title();
    struct Case {
        std::function<void()> show;
        MessageRequest expected;
    };
    const Case cases[] = {
        {[] { messageDlg("恭喜您!数据库备份成功", MessageType::Information, {MessageButton::Ok}); },
         {MessageKind::Dialog, "Information", "恭喜您!数据库备份成功", MessageIcon::Information, {MessageButton::Ok}}},
        {[] { messageDlg("错误!", MessageType::Error, {MessageButton::Ok}); },
         {MessageKind::Dialog, "Error", "错误!", MessageIcon::Error, {MessageButton::Ok}}},
        {[] {
             messageDlg("Delete record?", MessageType::Confirmation, {MessageButton::Cancel, MessageButton::Ok});
         },
         {MessageKind::Dialog,
          "Confirm",
          "Delete record?",
          MessageIcon::Question,
          {MessageButton::Ok, MessageButton::Cancel}}},
        {[] {
             messageDlg("careful", MessageType::Warning, {MessageButton::No, MessageButton::Yes});
         },
         {MessageKind::Dialog, "Warning", "careful", MessageIcon::Warning, {MessageButton::Yes, MessageButton::No}}},
        {[] { messageDlg("no buttons asked", MessageType::Information, {}); },
         {MessageKind::Dialog, "Information", "no buttons asked", MessageIcon::Information, {MessageButton::Ok}}},
        {[] { showMessage("两次密码输入不相同!请重新输入!"); },
         {MessageKind::Plain, title, "两次密码输入不相同!请重新输入!", MessageIcon::None, {MessageButton::Ok}}},
        {[] {
             Application::instance().messageBox("旧密码错误！请重新输入！", "警告", SystemButtons::Ok,
                                                MessageIcon::Error);
         },
         {MessageKind::System, "警告", "旧密码错误！请重新输入！", MessageIcon::Error, {MessageButton::Ok}}},
        {[] { Application::instance().messageBox("sure?", "Q", SystemButtons::YesNo, MessageIcon::Question); },
         {MessageKind::System, "Q", "sure?", MessageIcon::Question, {MessageButton::Yes, MessageButton::No}}},
        {[] { Application::instance().messageBox("go on?", "W", SystemButtons::OkCancel, MessageIcon::Warning); },
         {MessageKind::System, "W", "go on?", MessageIcon::Warning, {MessageButton::Ok, MessageButton::Cancel}}},
        {[] { Application::instance().messageBox("fyi", "I", SystemButtons::Ok, MessageIcon::Information); },
         {MessageKind::System, "I", "fyi", MessageIcon::Information, {MessageButton::Ok}}},
        {[] { Application::instance().messageBox("plain", "N"); },
         {MessageKind::System, "N", "plain", MessageIcon::None, {MessageButton::Ok}}},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.show();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0], c.expected);
    }
}

TEST(MessageBoxes, ScriptAnswersElseTheFirstButton)
{
    ScriptedMessages messages;
    EXPECT_EQ(messageDlg("您确定要删除该用户吗？", MessageType::Information, {MessageButton::Yes, MessageButton::No}),
              MessageButton::Yes);
    EXPECT_EQ(messageDlg("Delete record?", MessageType::Confirmation, {MessageButton::Ok, MessageButton::Cancel}),
              MessageButton::Ok);
    messages.answer(MessageButton::No);
    messages.answer(MessageButton::Cancel);
    EXPECT_EQ(messageDlg("您确定要删除该用户吗？", MessageType::Information, {MessageButton::Yes, MessageButton::No}),
              MessageButton::No);
    EXPECT_EQ(messageDlg("Delete record?", MessageType::Confirmation, {MessageButton::Ok, MessageButton::Cancel}),
              MessageButton::Cancel);
}

// The real box: what it shows, and what Esc answers.
struct RealBoxCase {
    std::function<MessageButton()> show;
    QString title;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    MessageButton escapeAnswer;
};

TEST(RealMessageBox, ShowsTitleIconButtonsAndEscapeMeansCancelOrNo)
{
    const RealBoxCase cases[] = {
        {[] {
             return messageDlg("Delete record?", MessageType::Confirmation, {MessageButton::Ok, MessageButton::Cancel});
         },
         "Confirm",
         QMessageBox::Question,
         {QMessageBox::Ok, QMessageBox::Cancel},
         MessageButton::Cancel},
        {[] {
             return messageDlg("你真的不想再玩会儿吗？", MessageType::Information,
                               {MessageButton::Yes, MessageButton::No});
         },
         "Information",
         QMessageBox::Information,
         {QMessageBox::Yes, QMessageBox::No},
         MessageButton::No},
        {[] { return messageDlg("File not found.", MessageType::Error, {MessageButton::Ok}); },
         "Error",
         QMessageBox::Critical,
         {QMessageBox::Ok},
         MessageButton::Ok},
        {[] {
             return Application::instance().messageBox("<b>不</b>", "警告", SystemButtons::Ok, MessageIcon::Warning);
         },
         "警告",
         QMessageBox::Warning,
         {QMessageBox::Ok},
         MessageButton::Ok},
    };
    for (const RealBoxCase& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        bool seen = false;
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
            EXPECT_EQ(QSet<QMessageBox::StandardButton>(buttons.begin(), buttons.end()),
                      QSet<QMessageBox::StandardButton>(c.buttons.begin(), c.buttons.end()));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(c.show(), c.escapeAnswer);
        EXPECT_TRUE(seen);
    }
}

TEST(RealMessageBox, ReturnsTheButtonClicked)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messageDlg("您确定要删除该用户吗？", MessageType::Information, {MessageButton::Yes, MessageButton::No}),
              MessageButton::Yes);
}

} // namespace
