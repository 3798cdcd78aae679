#include "contacts/password_window.h"

#include "contacts/account_rows.h"
#include "contacts/contacts_data.h"
#include "contacts/window_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

PasswordWindow::PasswordWindow(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    // No icon of its own: the title bar shows the application's.
    setCaption(QStringLiteral("密码管理系统！"));
    move(281, 159);
    resize(322, 275);

    frame = makeDialogFrame(this, QStringLiteral("密码管理系统！"));
    // A fixed single border: the size keeps within its limits, the edges do not resize.
    frame->setResizable(false);
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);

    const QFont controlFont = dialogFont(12);

    changeButton = new SkinButton(QStringLiteral("修　改"), frame);
    changeButton->setGeometry(219, 85, 80, 27);
    changeButton->setFont(controlFont);
    exitButton = new SkinButton(QStringLiteral("退　出"), frame);
    exitButton->setGeometry(219, 200, 80, 27);
    exitButton->setFont(controlFont);

    accountList = new SkinListBox(frame);
    accountList->setGeometry(16, 40, 185, 222);
    accountList->setBorderColor(QColor(104, 104, 104));
    accountList->setItemHeight(16);
    accountList->setFont(dialogFont(13, true));
    accountList->setSortingEnabled(false);

    // Covers the list exactly while it shows.
    changePanel = new QFrame(frame);
    changePanel->setGeometry(16, 40, 185, 222);
    changePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    changePanel->setAutoFillBackground(true);
    changePanel->setFont(controlFont);
    changePanel->hide();

    const auto edit = [&](int left, int top, int width) {
        auto* e = new SkinEdit(changePanel);
        e->setGeometry(left, top, width, 19);
        e->setPasswordChar(u'*');
        e->setBorderColor(QColor(104, 104, 104));
        return e;
    };
    oldPasswordEdit = edit(67, 26, 98);
    newPasswordEdit = edit(67, 74, 98);

    okButton = new SkinButton(QStringLiteral("确　定"), changePanel);
    okButton->setGeometry(17, 167, 66, 27);
    cancelButton = new SkinButton(QStringLiteral("取　消"), changePanel);
    cancelButton->setGeometry(105, 167, 66, 27);

    const auto label = [&](const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, changePanel);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    oldPasswordLabel = label(QStringLiteral("旧密码："), 19, 28);
    newPasswordLabel = label(QStringLiteral("新密码："), 19, 77);
    confirmationLabel = label(QStringLiteral("再确认："), 21, 126);

    confirmationEdit = edit(68, 123, 97);

    // Tab order: the two buttons, the list, then the panel's edits and buttons.
    setTabOrder(changeButton, exitButton);
    setTabOrder(exitButton, accountList);
    setTabOrder(accountList, oldPasswordEdit);
    setTabOrder(oldPasswordEdit, newPasswordEdit);
    setTabOrder(newPasswordEdit, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, confirmationEdit);

    onClick(cancelButton, this, &PasswordWindow::cancelChange);
    onClick(okButton, this, &PasswordWindow::changePassword);
    onClick(changeButton, this, &PasswordWindow::beginChange);
    onClick(exitButton, this, &PasswordWindow::closeWindow);

    Application::instance().guard([this] { listAccounts(); });
}

// Runs once, while the accounts query still holds every account; the list is never re-read.
void PasswordWindow::listAccounts()
{
    fillAccountList(accountList, data_.accounts);
    oldPasswordEdit->setText(QString());
    confirmationEdit->setText(QString());
    newPasswordEdit->setText(QString());
    accountList->setCurrentRow(0);
}

void PasswordWindow::beginChange()
{
    changePanel->show();
    confirmationEdit->setText(QString());
    oldPasswordEdit->setText(QString());
    newPasswordEdit->setText(QString());
    oldPasswordEdit->setFocus();
}

void PasswordWindow::changePassword()
{
    const QString name = accountList->itemText(accountList->currentRow());
    const QString oldPassword = oldPasswordEdit->text();

    // One parameterised query: the stored value may be a hash string or, in rows written
    // before passwords were hashed, the password itself; pass_matches knows both.
    Query& accounts = data_.accounts;
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add("select * from 系统库 where name=:uname and pass_matches(pass, :upass)");
    accounts.paramByName("uname").setValue(name.toStdString());
    accounts.paramByName("upass").setValue(oldPassword.toStdString());
    accounts.open();

    if (accounts.eof()) {
        Application::instance().messageBox(QStringLiteral("旧密码错误！请重新输入！"), QStringLiteral("警告"),
                                           SystemButtons::Ok, MessageIcon::Error);
        oldPasswordEdit->setText(QString());
        newPasswordEdit->setText(QString());
        confirmationEdit->setText(QString());
        oldPasswordEdit->setFocus();
        return;
    }

    const QString newPassword = newPasswordEdit->text();
    const QString confirmation = confirmationEdit->text();
    if (newPassword == confirmation && !newPassword.isEmpty()) {
        storePasswordHash(accounts, newPassword.toStdString());
        accounts.refresh();
        changePanel->hide();
        oldPasswordEdit->setText(QString());
        newPasswordEdit->setText(QString());
        confirmationEdit->setText(QString());
        return;
    }

    Application::instance().messageBox(QStringLiteral("两次密码输入不相同！请重新输入！"), QStringLiteral("警告"),
                                       SystemButtons::Ok, MessageIcon::Error);
    oldPasswordEdit->setText(QString());
    newPasswordEdit->setText(QString());
    confirmationEdit->setText(QString());
    newPasswordEdit->setFocus();
}

void PasswordWindow::cancelChange()
{
    changePanel->hide();
    oldPasswordEdit->setText(QString());
    newPasswordEdit->setText(QString());
    confirmationEdit->setText(QString());
}

void PasswordWindow::closeWindow()
{
    close();
}

} // namespace tolvane
