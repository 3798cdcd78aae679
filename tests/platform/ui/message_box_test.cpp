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
        {[] { messageDlg(QStringLiteral("恭喜您!数据库备份成功"), mtInformation, {mbOK}); },
         {MessageKind::Dialog,
          QStringLiteral("Information"),
          QStringLiteral("恭喜您!数据库备份成功"),
          MessageIcon::Information,
          {mbOK}}},
        {[] { messageDlg(QStringLiteral("错误!"), mtError, {mbOK}); },
         {MessageKind::Dialog, QStringLiteral("Error"), QStringLiteral("错误!"), MessageIcon::Error, {mbOK}}},
        {[] {
             messageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbCancel, mbOK});
         },
         {MessageKind::Dialog,
          QStringLiteral("Confirm"),
          QStringLiteral("Delete record?"),
          MessageIcon::Question,
          {mbOK, mbCancel}}},
        {[] {
             messageDlg(QStringLiteral("careful"), mtWarning, {mbNo, mbYes});
         },
         {MessageKind::Dialog,
          QStringLiteral("Warning"),
          QStringLiteral("careful"),
          MessageIcon::Warning,
          {mbYes, mbNo}}},
        {[] { messageDlg(QStringLiteral("no buttons asked"), mtInformation, {}); },
         {MessageKind::Dialog,
          QStringLiteral("Information"),
          QStringLiteral("no buttons asked"),
          MessageIcon::Information,
          {mbOK}}},
        {[] { showMessage(QStringLiteral("两次密码输入不相同!请重新输入!")); },
         {MessageKind::Plain, title, QStringLiteral("两次密码输入不相同!请重新输入!"), MessageIcon::None, {mbOK}}},
        {[] {
             Application::instance().messageBox(QStringLiteral("旧密码错误！请重新输入！"), QStringLiteral("警告"),
                                                MB_ICONERROR);
         },
         {MessageKind::System,
          QStringLiteral("警告"),
          QStringLiteral("旧密码错误！请重新输入！"),
          MessageIcon::Error,
          {mbOK}}},
        {[] {
             Application::instance().messageBox(QStringLiteral("sure?"), QStringLiteral("Q"),
                                                MB_YESNO | MB_ICONQUESTION);
         },
         {MessageKind::System, QStringLiteral("Q"), QStringLiteral("sure?"), MessageIcon::Question, {mbYes, mbNo}}},
        {[] {
             Application::instance().messageBox(QStringLiteral("go on?"), QStringLiteral("W"),
                                                MB_OKCANCEL | MB_ICONWARNING);
         },
         {MessageKind::System, QStringLiteral("W"), QStringLiteral("go on?"), MessageIcon::Warning, {mbOK, mbCancel}}},
        {[] { Application::instance().messageBox(QStringLiteral("fyi"), QStringLiteral("I"), MB_ICONINFORMATION); },
         {MessageKind::System, QStringLiteral("I"), QStringLiteral("fyi"), MessageIcon::Information, {mbOK}}},
        {[] { Application::instance().messageBox(QStringLiteral("plain"), QStringLiteral("N")); },
         {MessageKind::System, QStringLiteral("N"), QStringLiteral("plain"), MessageIcon::None, {mbOK}}},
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
    EXPECT_EQ(messageDlg(QStringLiteral("您确定要删除该用户吗？"), mtInformation, {mbYes, mbNo}), mbYes);
    EXPECT_EQ(messageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}), mbOK);
    messages.answer(mbNo);
    messages.answer(mbCancel);
    EXPECT_EQ(messageDlg(QStringLiteral("您确定要删除该用户吗？"), mtInformation, {mbYes, mbNo}), mbNo);
    EXPECT_EQ(messageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}), mbCancel);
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
             return messageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel});
         },
         QStringLiteral("Confirm"),
         QMessageBox::Question,
         {QMessageBox::Ok, QMessageBox::Cancel},
         mbCancel},
        {[] {
             return messageDlg(QStringLiteral("你真的不想再玩会儿吗？"), mtInformation, {mbYes, mbNo});
         },
         QStringLiteral("Information"),
         QMessageBox::Information,
         {QMessageBox::Yes, QMessageBox::No},
         mbNo},
        {[] { return messageDlg(QStringLiteral("File not found."), mtError, {mbOK}); },
         QStringLiteral("Error"),
         QMessageBox::Critical,
         {QMessageBox::Ok},
         mbOK},
        {[] {
             return Application::instance().messageBox(QStringLiteral("<b>不</b>"), QStringLiteral("警告"),
                                                       MB_ICONWARNING);
         },
         QStringLiteral("警告"),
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
    EXPECT_EQ(messageDlg(QStringLiteral("您确定要删除该用户吗？"), mtInformation, {mbYes, mbNo}), mbYes);
}

} // namespace
