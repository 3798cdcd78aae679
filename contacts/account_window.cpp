#include "contacts/account_window.h"

#include "contacts/account_rows.h"
#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "contacts/dialog_parts.h"
#include "platform/data/password.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace tolvane {

namespace {

// The window's own icon: a figure in front of a second one, for "accounts".
QPixmap accountsPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    const auto figure = [&painter](QPointF at, const QColor& color) {
        painter.setPen(QPen(color.darker(160), 1.2));
        painter.setBrush(color);
        painter.drawEllipse(QPointF(at.x(), at.y() - 7), 5.5, 5.5);
        painter.drawRoundedRect(QRectF(at.x() - 9, at.y(), 18, 12), 6, 6);
    };
    figure(QPointF(20, 15), QColor(0, 128, 128));
    figure(QPointF(13, 19), QColor(0, 44, 200));
    return picture;
}

QIcon accountsIcon()
{
    QIcon icon;
    icon.addPixmap(accountsPicture(16));
    icon.addPixmap(accountsPicture(32));
    return icon;
}

} // namespace

AccountWindow::AccountWindow(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    setCaption(QStringLiteral("用户管理系统！"));
    setWindowIcon(accountsIcon());
    move(300, 165);
    resize(280, 255);

    createFrame();
    createAccountList();
    createButtons();
    createEntryPanel();
    arrangeTabOrder();
    connectButtons();

    Application::instance().guard([this] { listAccounts(); });
}

void AccountWindow::createFrame()
{
    frame_ = makeFixedDialogFrame(this, QStringLiteral("用户管理系统！"));
}

void AccountWindow::createAccountList()
{
    accountList_ = makeAccountList(frame_, QRect(11, 42, 158, 200), QColor(0, 128, 128));
}

void AccountWindow::createButtons()
{
    addButton_ = makeDialogButton(frame_, QStringLiteral("addButton"), QStringLiteral("添加用户"), 184, 50);
    deleteButton_ = makeDialogButton(frame_, QStringLiteral("deleteButton"), QStringLiteral("删除用户"), 184, 102);
    refreshButton_ = makeDialogButton(frame_, QStringLiteral("refreshButton"), QStringLiteral("刷　　新"), 185, 152);
    exitButton_ = makeDialogButton(frame_, QStringLiteral("exitButton"), QStringLiteral("退　　出"), 185, 205);
}

// The new account's name and password, twice, on a panel that lies over the list: while it
// shows, the list cannot be seen.
void AccountWindow::createEntryPanel()
{
    entryPanel_ = makeEntryPanel(frame_, QStringLiteral("entryPanel"), QRect(9, 42, 161, 200));

    nameLabel_ = makeLabel(entryPanel_, QStringLiteral("nameLabel"), QStringLiteral("用户名:"), 15, 24);
    passwordLabel_ = makeLabel(entryPanel_, QStringLiteral("passwordLabel"), QStringLiteral("密　码:"), 13, 68);
    confirmationLabel_ =
        makeLabel(entryPanel_, QStringLiteral("confirmationLabel"), QStringLiteral("确　认:"), 13, 110);

    okButton_ = new SkinButton(QStringLiteral("确定"), entryPanel_);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(11, 150, 63, 27);
    cancelButton_ = new SkinButton(QStringLiteral("取消"), entryPanel_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(91, 150, 64, 27);

    nameEdit_ = new DBEdit(entryPanel_);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(64, 24, 90, 19);
    nameEdit_->setDataSource(&data_.accountsSource);
    nameEdit_->setDataField(QString::fromUtf8(accounts_table::kName.name));

    passwordEdit_ = new DBEdit(entryPanel_);
    passwordEdit_->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit_->setGeometry(64, 66, 88, 19);
    passwordEdit_->setDataSource(&data_.accountsSource);
    passwordEdit_->setDataField(QString::fromUtf8(accounts_table::kPassword.name));
    passwordEdit_->setPasswordChar(u'*');

    confirmationEdit_ = makePasswordEdit(entryPanel_, QStringLiteral("confirmationEdit"), QRect(64, 106, 87, 22));
}

// The four buttons, the list, then the panel's buttons and edits.
void AccountWindow::arrangeTabOrder()
{
    chainTabOrder({addButton_, deleteButton_, refreshButton_, exitButton_, accountList_, okButton_, cancelButton_,
                   nameEdit_, passwordEdit_, confirmationEdit_});
}

void AccountWindow::connectButtons()
{
    onClick(cancelButton_, this, &AccountWindow::cancelNewAccount);
    onClick(addButton_, this, &AccountWindow::beginNewAccount);
    onClick(okButton_, this, &AccountWindow::storeNewAccount);
    onClick(exitButton_, this, &AccountWindow::closeWindow);
    onClick(refreshButton_, this, &AccountWindow::refreshAccounts);
    onClick(deleteButton_, this, &AccountWindow::deleteAccount);
}

void AccountWindow::clearEntry()
{
    nameEdit_->setText(QString());
    passwordEdit_->setText(QString());
    confirmationEdit_->setText(QString());
}

// Adding, deleting and refreshing wait while a new account is typed.
void AccountWindow::enableButtons(bool enabled)
{
    addButton_->setEnabled(enabled);
    deleteButton_->setEnabled(enabled);
    refreshButton_->setEnabled(enabled);
}

// Runs once, while the accounts query still holds every account; the list is never re-read,
// since from the login on the query holds only the rows of its latest statement.
void AccountWindow::listAccounts()
{
    fillAccountList(accountList_, data_.accounts);
    clearEntry();
    accountList_->setCurrentRow(0);
}

void AccountWindow::beginNewAccount()
{
    data_.accountsNavigator.insert();
    entryPanel_->show();
    enableButtons(false);
    clearEntry();
    nameEdit_->setFocus();
}

void AccountWindow::storeNewAccount()
{
    const QString name = nameEdit_->text();
    const QString password = passwordEdit_->text();
    const QString confirmation = confirmationEdit_->text();

    if (name.isEmpty() || password.isEmpty() || confirmation.isEmpty()) {
        messageDlg(QStringLiteral("用户名或密码不能为空！请重输入！"), MessageType::Information, {MessageButton::Ok});
        clearEntry();
        nameEdit_->setFocus();
        return;
    }
    if (password != confirmation) {
        showMessage(QStringLiteral("两次密码输入不相同!请重新输入!"));
        passwordEdit_->setText(QString());
        confirmationEdit_->setText(QString());
        passwordEdit_->setFocus();
        return;
    }

    accountList_->addItem(name);
    accountList_->update();

    // The password edit takes the typed text, but only its hash may reach the table: the
    // edits write their texts into the pending row, then the hash replaces the typed password.
    // Without a pending row the post below reports that, as it would anyway.
    Query& accounts = data_.accounts;
    const bool pending = accounts.state() == DataSetState::Insert || accounts.state() == DataSetState::Edit;
    if (pending) {
        const std::string hash = hashPassword(password.toStdString());
        data_.accountsSource.notifyUpdateRecord();
        accounts.fieldByName(accounts_table::kPassword.name).setAsString(hash);
    }
    try {
        data_.accountsNavigator.post();
    } catch (...) {
        // The row stays pending for another try: the edit shows what was typed again, not the hash.
        if (pending)
            passwordEdit_->setText(password);
        throw;
    }
    data_.accountsNavigator.refresh();
    accountList_->update();
    entryPanel_->hide();
    enableButtons(true);
}

void AccountWindow::cancelNewAccount()
{
    data_.accountsNavigator.cancel();
    entryPanel_->hide();
    enableButtons(true);
}

void AccountWindow::deleteAccount()
{
    const QString name = accountList_->itemText(accountList_->currentRow());
    if (messageDlg(QStringLiteral("您确定要删除该用户吗？"), MessageType::Information,
                   {MessageButton::Yes, MessageButton::No}) != MessageButton::Yes)
        return;

    Query& accounts = data_.accounts;
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add("select * from 系统库 where name=:uname");
    accounts.paramByName("uname").setValue(name.toStdString());
    accounts.open();

    data_.accountsNavigator.remove();
    data_.accountsNavigator.refresh();

    delete accountList_->takeItem(accountList_->currentRow());
    // No entry stays selected after a deletion.
    accountList_->setCurrentRow(-1);
    accountList_->update();
}

void AccountWindow::refreshAccounts()
{
    data_.accounts.refresh();
    update();
    accountList_->update();
}

void AccountWindow::closeWindow()
{
    close();
}

} // namespace tolvane
