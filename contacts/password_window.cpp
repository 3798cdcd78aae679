/*
 * Lists the accounts and changes the selected account's password on a panel laid over that list.
 * The constructor builds the frame, buttons, list and panel, then chains the tab order and wires
 * the clicks, since both need every control; it fills the list last. 修改 opens the panel with empty
 * edits. 确定 reopens the shared accounts query on the selected name and old password, and stores
 * the new password only when a row is found and both new entries agree and are not empty. 取消 hides
 * the panel. The list and the change share data_.accounts, so after a change that query no longer
 * holds every account.
 */
#include "contacts/password_window.h"

#include "contacts/account_rows.h"
#include "contacts/contacts_data.h"
#include "contacts/dialog_parts.h"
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

    createFrame();
    createButtons();
    createAccountList();
    // The panel is made after the list on the same frame, so it stacks above the list; that is how
    // it hides the list while it shows.
    createChangePanel();
    arrangeTabOrder();
    connectButtons();

    // The list is filled only after every control it touches exists, and it runs through the
    // application's guard rather than directly.
    Application::instance().guard([this] { listAccounts(); });
}

void PasswordWindow::createFrame()
{
    frame_ = makeFixedDialogFrame(this, QStringLiteral("密码管理系统！"));
}

void PasswordWindow::createButtons()
{
    changeButton_ = makeDialogButton(frame_, QStringLiteral("changeButton"), QStringLiteral("修　改"), 219, 85);
    exitButton_ = makeDialogButton(frame_, QStringLiteral("exitButton"), QStringLiteral("退　出"), 219, 200);
}

void PasswordWindow::createAccountList()
{
    accountList_ = makeAccountList(frame_, QRect(16, 40, 185, 222));
}

// The old password and the new one, twice, on a panel that covers the list exactly while it
// shows.
void PasswordWindow::createChangePanel()
{
    changePanel_ = makeEntryPanel(frame_, QStringLiteral("changePanel"), QRect(16, 40, 185, 222));

    oldPasswordEdit_ = makePasswordEdit(changePanel_, QStringLiteral("oldPasswordEdit"), QRect(67, 26, 98, 19));
    newPasswordEdit_ = makePasswordEdit(changePanel_, QStringLiteral("newPasswordEdit"), QRect(67, 74, 98, 19));

    okButton_ = new SkinButton(QStringLiteral("确　定"), changePanel_);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(17, 167, 66, 27);
    cancelButton_ = new SkinButton(QStringLiteral("取　消"), changePanel_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(105, 167, 66, 27);

    oldPasswordLabel_ = makeLabel(changePanel_, QStringLiteral("oldPasswordLabel"), QStringLiteral("旧密码："), 19, 28);
    newPasswordLabel_ = makeLabel(changePanel_, QStringLiteral("newPasswordLabel"), QStringLiteral("新密码："), 19, 77);
    confirmationLabel_ =
        makeLabel(changePanel_, QStringLiteral("confirmationLabel"), QStringLiteral("再确认："), 21, 126);

    confirmationEdit_ = makePasswordEdit(changePanel_, QStringLiteral("confirmationEdit"), QRect(68, 123, 97, 19));
}

// The two buttons, the list, then the panel's edits and buttons.
void PasswordWindow::arrangeTabOrder()
{
    chainTabOrder({changeButton_, exitButton_, accountList_, oldPasswordEdit_, newPasswordEdit_, okButton_,
                   cancelButton_, confirmationEdit_});
}

void PasswordWindow::connectButtons()
{
    onClick(cancelButton_, this, &PasswordWindow::cancelChange);
    onClick(okButton_, this, &PasswordWindow::changePassword);
    onClick(changeButton_, this, &PasswordWindow::beginChange);
    onClick(exitButton_, this, &PasswordWindow::closeWindow);
}

void PasswordWindow::clearPasswords()
{
    oldPasswordEdit_->setText(QString());
    newPasswordEdit_->setText(QString());
    confirmationEdit_->setText(QString());
}

// Runs once, while the accounts query still holds every account; the list is never re-read.
void PasswordWindow::listAccounts()
{
    fillAccountList(accountList_, data_.accounts);
    clearPasswords();
    // Row 0 gives changePassword a current account name to read when 确定 is pressed.
    accountList_->setCurrentRow(0);
}

void PasswordWindow::beginChange()
{
    changePanel_->show();
    clearPasswords();
    oldPasswordEdit_->setFocus();
}

void PasswordWindow::changePassword()
{
    const QString name = accountList_->itemText(accountList_->currentRow());
    const QString oldPassword = oldPasswordEdit_->text();

    Query& accounts = data_.accounts;
    // After this call the query holds only the rows matching the name and the old password, not
    // every account.
    openMatchingAccounts(accounts, name.toStdString(), oldPassword.toStdString());

    // No matching row means the old password does not fit the name. All three edits are cleared,
    // and typing starts again at the old password.
    if (accounts.eof()) {
        Application::instance().messageBox(QStringLiteral("旧密码错误！请重新输入！"), QStringLiteral("警告"),
                                           SystemButtons::Ok, MessageIcon::Error);
        clearPasswords();
        oldPasswordEdit_->setFocus();
        return;
    }

    const QString newPassword = newPasswordEdit_->text();
    const QString confirmation = confirmationEdit_->text();
    // For example, new "abc" with confirmation "abc" stores a hash. Two empty entries are equal,
    // but they still reach the mismatch box below.
    if (newPassword == confirmation && !newPassword.isEmpty()) {
        storePasswordHash(accounts, newPassword.toStdString());
        // The hash is written through the same query that found the account, and the query is
        // refreshed before the panel closes.
        accounts.refresh();
        changePanel_->hide();
        clearPasswords();
        return;
    }

    Application::instance().messageBox(QStringLiteral("两次密码输入不相同！请重新输入！"), QStringLiteral("警告"),
                                       SystemButtons::Ok, MessageIcon::Error);
    // The old password is cleared too, so it must be typed again even though the focus lands on
    // the new password.
    clearPasswords();
    newPasswordEdit_->setFocus();
}

void PasswordWindow::cancelChange()
{
    // Nothing is written here: the panel closes and the typed passwords are dropped.
    changePanel_->hide();
    clearPasswords();
}

void PasswordWindow::closeWindow()
{
    close();
}

} // namespace tolvane
