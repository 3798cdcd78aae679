#include "contacts/login_window.h"

#include "contacts/account_rows.h"
#include "contacts/contacts_data.h"
#include "platform/data/password.h"
#include "platform/error.h"
#include "platform/image/picture.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace tolvane {

namespace {

// The password is checked by the database's pass_matches(), which knows stored hashes and
// older clear-text values; both typed texts reach the statement only as parameters.
constexpr const char* kLoginStatement = "select * from 系统库 where name=:uname and pass_matches(pass, :upass)";

QFont pointFont(const QFont& base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

} // namespace

LoginWindow::LoginWindow(ContactsData& contactsData, QWidget& mainWindow, QWidget* parent)
    : Form(parent), data_(contactsData), mainWindow_(mainWindow)
{
    setCaption(QStringLiteral("用户登录系统！"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(277, 163);

    frame = new SkinFrame(this);
    frame->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    frame->setResizable(false);
    setFixedSize(290, 280);

    banner = new QLabel(frame);
    banner->setScaledContents(true);
    banner->setPixmap(QPixmap::fromImage(decodeJpegFile(QStringLiteral(":/pictures/banner.jpg"))));
    banner->setGeometry(0, 24, 301, 121);

    nameLabel = new QLabel(QStringLiteral("用户名:"), frame);
    nameLabel->setFont(pointFont(font(), 9));
    nameLabel->move(46, 161);
    passwordLabel = new QLabel(QStringLiteral("密   码:"), frame);
    passwordLabel->setFont(pointFont(font(), 9));
    passwordLabel->move(47, 193);

    nameEdit = new SkinEdit(frame);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(114, 158, 135, 21);
    nameEdit->setBorderColor(QColor(104, 104, 104));
    nameEdit->setFont(pointFont(font(), 10));
    passwordEdit = new SkinEdit(frame);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setGeometry(114, 189, 135, 21);
    passwordEdit->setPasswordChar(u'@');
    passwordEdit->setFont(pointFont(font(), 10));
    for (SkinEdit* edit : {nameEdit, passwordEdit})
        edit->installEventFilter(this);

    okButton = new SkinButton(QStringLiteral("确  定"), frame);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(37, 230, 80, 27);
    onClick(okButton, this, &LoginWindow::logIn);
    cancelButton = new SkinButton(QStringLiteral("取  消"), frame);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(178, 229, 80, 27);
    onClick(cancelButton, this, &LoginWindow::cancelLogin);

    setTabOrder(nameEdit, passwordEdit);
    setTabOrder(passwordEdit, okButton);
    setTabOrder(okButton, cancelButton);
    nameEdit->setFocus();
}

// Enter in the name goes on to the password, Enter in the password to 确  定.
void LoginWindow::nameKeyPressed(QChar key)
{
    if (key == QChar(13))
        passwordEdit->setFocus();
}

void LoginWindow::passwordKeyPressed(QChar key)
{
    if (key == QChar(13))
        okButton->setFocus();
}

void LoginWindow::logIn()
{
    Query& accounts = data_.accounts;
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add(kLoginStatement);
    accounts.paramByName("uname").setValue(nameEdit->text().toStdString());
    accounts.paramByName("upass").setValue(passwordEdit->text().toStdString());
    accounts.open();
    if (accounts.eof()) {
        Application::instance().messageBox(QStringLiteral("用户名或密码错误！请重新登录！"), QStringLiteral("登录错误"),
                                           SystemButtons::Ok, MessageIcon::Error);
        nameEdit->clear();
        passwordEdit->clear();
        nameEdit->setFocus();
        return;
    }
    // Rows written before passwords were hashed hold the password itself: now that it has been
    // typed, its hash takes its place (every row the login found). A database that refuses the
    // write (a read-only file) keeps the old value and still admits its owner; the next login
    // tries again.
    const std::string typed = passwordEdit->text().toStdString();
    for (; !accounts.eof(); accounts.next()) {
        if (isPasswordHash(accounts.fieldByName("pass").asString()))
            continue;
        try {
            storePasswordHash(accounts, typed);
        } catch (const Error&) {
            accounts.cancel();
        }
    }
    accounts.first();
    loggedIn_ = true;
    close();
}

void LoginWindow::cancelLogin()
{
    mainWindow_.close();
}

// The login frees itself when it closes; closed without a successful login, it ends the program.
void LoginWindow::finishLogin()
{
    deleteLater();
    if (!loggedIn_)
        mainWindow_.close();
}

void LoginWindow::closeEvent(QCloseEvent* event)
{
    Form::closeEvent(event);
    finishLogin();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty()) {
            const QChar key = text.front();
            if (watched == nameEdit)
                nameKeyPressed(key);
            else if (watched == passwordEdit)
                passwordKeyPressed(key);
        }
    }
    return Form::eventFilter(watched, event);
}

} // namespace tolvane
