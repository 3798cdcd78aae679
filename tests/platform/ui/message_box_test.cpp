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
        {[] { messageDlg("恭喜您!数据库备份成功", mtInformation, {mbOK}); },
         {MessageKind::Dialog, "Information", "恭喜您!数据库备份成功", MessageIcon::Information, {mbOK}}},
        {[] { messageDlg("错误!", mtError, {mbOK}); },
         {MessageKind::Dialog, "Error", "错误!", MessageIcon::Error, {mbOK}}},
        {[] {
             messageDlg("Delete record?", mtConfirmation, {mbCancel, mbOK});
         },
         {MessageKind::Dialog, "Confirm", "Delete record?", MessageIcon::Question, {mbOK, mbCancel}}},
        {[] {
             messageDlg("careful", mtWarning, {mbNo, mbYes});
         },
         {MessageKind::Dialog, "Warning", "careful", MessageIcon::Warning, {mbYes, mbNo}}},
        {[] { messageDlg("no buttons asked", mtInformation, {}); },
         {MessageKind::Dialog, "Information", "no buttons asked", MessageIcon::Information, {mbOK}}},
        {[] { showMessage("两次密码输入不相同!请重新输入!"); },
         {MessageKind::Plain, title, "两次密码输入不相同!请重新输入!", MessageIcon::None, {mbOK}}},
        {[] { Application::instance().messageBox("旧密码错误！请重新输入！", "警告", MB_ICONERROR); },
         {MessageKind::System, "警告", "旧密码错误！请重新输入！", MessageIcon::Error, {mbOK}}},
        {[] { Application::instance().messageBox("sure?", "Q", MB_YESNO | MB_ICONQUESTION); },
         {MessageKind::System, "Q", "sure?", MessageIcon::Question, {mbYes, mbNo}}},
        {[] { Application::instance().messageBox("go on?", "W", MB_OKCANCEL | MB_ICONWARNING); },
         {MessageKind::System, "W", "go on?", MessageIcon::Warning, {mbOK, mbCancel}}},
        {[] { Application::instance().messageBox("fyi", "I", MB_ICONINFORMATION); },
         {MessageKind::System, "I", "fyi", MessageIcon::Information, {mbOK}}},
        {[] { Application::instance().messageBox("plain", "N"); },
         {MessageKind::System, "N", "plain", MessageIcon::None, {mbOK}}},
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
    EXPECT_EQ(messageDlg("您确定要删除该用户吗？", mtInformation, {mbYes, mbNo}), mbYes);
    EXPECT_EQ(messageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}), mbOK);
    messages.answer(mbNo);
    messages.answer(mbCancel);
    EXPECT_EQ(messageDlg("您确定要删除该用户吗？", mtInformation, {mbYes, mbNo}), mbNo);
    EXPECT_EQ(messageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}), mbCancel);
}

// The real box: what it shows, and what Esc answers.
struct RealBoxCase {
    std::function<MsgDlgBtn()> show;
    QString title;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    MsgDlgBtn escapeAnswer;
};

TEST(RealMessageBox, ShowsTitleIconButtonsAndEscapeMeansCancelOrNo)
{
    const RealBoxCase cases[] = {
        {[] {
             return messageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel});
         },
         "Confirm",
         QMessageBox::Question,
         {QMessageBox::Ok, QMessageBox::Cancel},
         mbCancel},
        {[] {
             return messageDlg("你真的不想再玩会儿吗？", mtInformation, {mbYes, mbNo});
         },
         "Information",
         QMessageBox::Information,
         {QMessageBox::Yes, QMessageBox::No},
         mbNo},
        {[] { return messageDlg("File not found.", mtError, {mbOK}); },
         "Error",
         QMessageBox::Critical,
         {QMessageBox::Ok},
         mbOK},
        {[] { return Application::instance().messageBox("<b>不</b>", "警告", MB_ICONWARNING); },
         "警告",
         QMessageBox::Warning,
         {QMessageBox::Ok},
         mbOK},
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
    EXPECT_EQ(messageDlg("您确定要删除该用户吗？", mtInformation, {mbYes, mbNo}), mbYes);
}

} // namespace
