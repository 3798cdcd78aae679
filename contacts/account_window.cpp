#include "contacts/account_window.h"

#include "contacts/account_rows.h"
#include "contacts/contacts_data.h"
#include "contacts/window_frame.h"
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

    frame = makeDialogFrame(this, QStringLiteral("用户管理系统！"));
    // A fixed single border: the size keeps within its limits, the edges do not resize.
    frame->setResizable(false);
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);

    const QFont controlFont = dialogFont(12);

    accountList = new SkinListBox(frame);
    accountList->setGeometry(11, 42, 158, 200);
    accountList->setColor(QColor(0, 128, 128));
    accountList->setBorderColor(QColor(104, 104, 104));
    accountList->setItemHeight(16);
    accountList->setFont(dialogFont(13, true));
    accountList->setSortingEnabled(false);

    const auto button = [&](const QString& caption, int left, int top) {
        auto* b = new SkinButton(caption, frame);
        b->setGeometry(left, top, 80, 27);
        b->setFont(controlFont);
        return b;
    };
    addButton = button(QStringLiteral("添加用户"), 184, 50);
    deleteButton = button(QStringLiteral("删除用户"), 184, 102);
    refreshButton = button(QStringLiteral("刷　　新"), 185, 152);
    exitButton = button(QStringLiteral("退　　出"), 185, 205);

    // Lies over the list: while it shows, the list cannot be seen.
    entryPanel = new QFrame(frame);
    entryPanel->setGeometry(9, 42, 161, 200);
    entryPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    entryPanel->setAutoFillBackground(true);
    entryPanel->setFont(controlFont);
    entryPanel->hide();

    const auto label = [&](const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, entryPanel);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    nameLabel = label(QStringLiteral("用户名:"), 15, 24);
    passwordLabel = label(QStringLiteral("密　码:"), 13, 68);
    confirmationLabel = label(QStringLiteral("确　认:"), 13, 110);

    okButton = new SkinButton(QStringLiteral("确定"), entryPanel);
    okButton->setGeometry(11, 150, 63, 27);
    cancelButton = new SkinButton(QStringLiteral("取消"), entryPanel);
    cancelButton->setGeometry(91, 150, 64, 27);

    nameEdit = new DBEdit(entryPanel);
    nameEdit->setGeometry(64, 24, 90, 19);
    nameEdit->setDataSource(&data_.accountsSource);
    nameEdit->setDataField(QStringLiteral("name"));

    passwordEdit = new DBEdit(entryPanel);
    passwordEdit->setGeometry(64, 66, 88, 19);
    passwordEdit->setDataSource(&data_.accountsSource);
    passwordEdit->setDataField(QStringLiteral("pass"));
    passwordEdit->setPasswordChar(u'*');

    confirmationEdit = new SkinEdit(entryPanel);
    confirmationEdit->setGeometry(64, 106, 87, 22);
    confirmationEdit->setPasswordChar(u'*');
    confirmationEdit->setBorderColor(QColor(104, 104, 104));

    // Tab order: the four buttons, the list, then the panel's buttons and edits.
    setTabOrder(addButton, deleteButton);
    setTabOrder(deleteButton, refreshButton);
    setTabOrder(refreshButton, exitButton);
    setTabOrder(exitButton, accountList);
    setTabOrder(accountList, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, nameEdit);
    setTabOrder(nameEdit, passwordEdit);
    setTabOrder(passwordEdit, confirmationEdit);

    onClick(cancelButton, this, &AccountWindow::cancelNewAccount);
    onClick(addButton, this, &AccountWindow::beginNewAccount);
    onClick(okButton, this, &AccountWindow::storeNewAccount);
    onClick(exitButton, this, &AccountWindow::closeWindow);
    onClick(refreshButton, this, &AccountWindow::refreshAccounts);
    onClick(deleteButton, this, &AccountWindow::deleteAccount);

    Application::instance().guard([this] { listAccounts(); });
}

// Runs once, while the accounts query still holds every account; the list is never re-read,
// since from the login on the query holds only the rows of its latest statement.
void AccountWindow::listAccounts()
{
    fillAccountList(accountList, data_.accounts);
    nameEdit->setText(QString());
    passwordEdit->setText(QString());
    confirmationEdit->setText(QString());
    accountList->setCurrentRow(0);
}

void AccountWindow::beginNewAccount()
{
    data_.accountsNavigator.insert();
    entryPanel->show();
    addButton->setEnabled(false);
    deleteButton->setEnabled(false);
    refreshButton->setEnabled(false);
    nameEdit->setText(QString());
    passwordEdit->setText(QString());
    confirmationEdit->setText(QString());
    nameEdit->setFocus();
}

void AccountWindow::storeNewAccount()
{
    const QString name = nameEdit->text();
    const QString password = passwordEdit->text();
    const QString confirmation = confirmationEdit->text();

    if (name.isEmpty() || password.isEmpty() || confirmation.isEmpty()) {
        messageDlg(QStringLiteral("用户名或密码不能为空！请重输入！"), MessageType::Information, {MessageButton::Ok});
        nameEdit->setText(QString());
        passwordEdit->setText(QString());
        confirmationEdit->setText(QString());
        nameEdit->setFocus();
        return;
    }
    if (password != confirmation) {
        showMessage(QStringLiteral("两次密码输入不相同!请重新输入!"));
        passwordEdit->setText(QString());
        confirmationEdit->setText(QString());
        passwordEdit->setFocus();
        return;
    }

    accountList->addItem(name);
    accountList->update();

    // The password edit takes the typed text, but only its hash may reach the table: the
    // edits write their texts into the pending row, then the hash replaces the typed password.
    // Without a pending row the post below reports that, as it would anyway.
    Query& accounts = data_.accounts;
    const bool pending = accounts.state() == DataSetState::Insert || accounts.state() == DataSetState::Edit;
    if (pending) {
        const std::string hash = hashPassword(password.toStdString());
        data_.accountsSource.notifyUpdateRecord();
        accounts.fieldByName("pass").setAsString(hash);
    }
    try {
        data_.accountsNavigator.post();
    } catch (...) {
        // The row stays pending for another try: the edit shows what was typed again, not the hash.
        if (pending)
            passwordEdit->setText(password);
        throw;
    }
    data_.accountsNavigator.refresh();
    accountList->update();
    entryPanel->hide();
    addButton->setEnabled(true);
    deleteButton->setEnabled(true);
    refreshButton->setEnabled(true);
}

void AccountWindow::cancelNewAccount()
{
    data_.accountsNavigator.cancel();
    entryPanel->hide();
    addButton->setEnabled(true);
    deleteButton->setEnabled(true);
    refreshButton->setEnabled(true);
}

void AccountWindow::deleteAccount()
{
    const QString name = accountList->itemText(accountList->currentRow());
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

    delete accountList->takeItem(accountList->currentRow());
    // No entry stays selected after a deletion.
    accountList->setCurrentRow(-1);
    accountList->update();
}

void AccountWindow::refreshAccounts()
{
    data_.accounts.refresh();
    update();
    accountList->update();
}

void AccountWindow::closeWindow()
{
    close();
}

} // namespace tolvane
