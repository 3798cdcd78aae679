/*
 * Admits a user by name and password: the constructor builds a fixed-size frame with a banner, two
 * entry fields and two buttons, chains their tab order and focuses the name. An event filter on
 * both edits turns Enter into a focus move, from name to password to 确  定. logIn looks up matching
 * rows in data_.accounts, replaces any stored plain password with its hash, then closes. Every
 * close runs finishLogin, which schedules deletion and closes the main window unless loggedIn_ was
 * set.
 */
#include "contacts/login_window.h"

#include "contacts/account_rows.h"
#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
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

// Copies the base font and changes only its point size: the labels use 9 points, the edits 10.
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
    // The login stays above other windows while it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(277, 163);

    createFrame();
    createBanner();
    createEntryFields();
    createButtons();
    arrangeTabOrder();
    nameEdit_->setFocus();
}

void LoginWindow::createFrame()
{
    frame_ = new SkinFrame(this);
    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    frame_->setResizable(false);
    setFixedSize(290, 280);
}

void LoginWindow::createBanner()
{
    banner_ = new QLabel(frame_);
    banner_->setObjectName(QStringLiteral("banner"));
    banner_->setScaledContents(true);
    banner_->setPixmap(QPixmap::fromImage(decodeJpegFile(QStringLiteral(":/pictures/banner.jpg"))));
    banner_->setGeometry(0, 24, 301, 121);
}

// The name and the password with their captions; Enter in either moves on.
void LoginWindow::createEntryFields()
{
    nameLabel_ = new QLabel(QStringLiteral("用户名:"), frame_);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setFont(pointFont(font(), 9));
    nameLabel_->move(46, 161);
    passwordLabel_ = new QLabel(QStringLiteral("密   码:"), frame_);
    passwordLabel_->setObjectName(QStringLiteral("passwordLabel"));
    passwordLabel_->setFont(pointFont(font(), 9));
    passwordLabel_->move(47, 193);

    nameEdit_ = new SkinEdit(frame_);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(114, 158, 135, 21);
    nameEdit_->setBorderColor(QColor(104, 104, 104));
    nameEdit_->setFont(pointFont(font(), 10));
    passwordEdit_ = new SkinEdit(frame_);
    passwordEdit_->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit_->setGeometry(114, 189, 135, 21);
    // Each typed password character shows as '@'.
    passwordEdit_->setPasswordChar(u'@');
    passwordEdit_->setFont(pointFont(font(), 10));
    // This window filters both edits' events, so eventFilter sees each key press before the edit
    // does.
    for (SkinEdit* edit : {nameEdit_, passwordEdit_})
        edit->installEventFilter(this);
}

void LoginWindow::createButtons()
{
    okButton_ = new SkinButton(QStringLiteral("确  定"), frame_);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(37, 230, 80, 27);
    onClick(okButton_, this, &LoginWindow::logIn);
    cancelButton_ = new SkinButton(QStringLiteral("取  消"), frame_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(178, 229, 80, 27);
    onClick(cancelButton_, this, &LoginWindow::cancelLogin);
}

void LoginWindow::arrangeTabOrder()
{
    chainTabOrder({nameEdit_, passwordEdit_, okButton_, cancelButton_});
}

// Enter in the name goes on to the password, Enter in the password to 确  定.
void LoginWindow::moveOnFromName(QChar key)
{
    // Enter produces a carriage return, character 13, as its text; any other key leaves focus
    // where it is.
    if (key == QChar(13))
        passwordEdit_->setFocus();
}

void LoginWindow::moveOnFromPassword(QChar key)
{
    if (key == QChar(13))
        okButton_->setFocus();
}

void LoginWindow::logIn()
{
    Query& accounts = data_.accounts;
    openMatchingAccounts(accounts, nameEdit_->text().toStdString(), passwordEdit_->text().toStdString());
    // eof straight after the open means no account row matched the typed name and password.
    if (accounts.eof()) {
        Application::instance().messageBox(QStringLiteral("用户名或密码错误！请重新登录！"), QStringLiteral("登录错误"),
                                           SystemButtons::Ok, MessageIcon::Error);
        // Both fields are emptied and focus returns to the name for a fresh try; loggedIn_ stays
        // false, and the window stays open.
        nameEdit_->clear();
        passwordEdit_->clear();
        nameEdit_->setFocus();
        return;
    }
    // Rows written before passwords were hashed hold the password itself: now that it has been
    // typed, its hash takes its place (every row the login found). A database that refuses the
    // write (a read-only file) keeps the old value and still admits its owner; the next login
    // tries again.
    const std::string typed = passwordEdit_->text().toStdString();
    // The loop visits each matching row, skipping those whose stored value already reads as a
    // hash.
    for (; !accounts.eof(); accounts.next()) {
        if (isPasswordHash(accounts.fieldByName(accounts_table::kPassword.name).asString()))
            continue;
        try {
            storePasswordHash(accounts, typed);
        } catch (const Error&) {
            // A failed store drops that row's pending change, and the loop moves on; the login
            // still succeeds.
            accounts.cancel();
        }
    }
    // The loop ends past the last match, so the dataset is rewound to the first matching account.
    accounts.first();
    // loggedIn_ must be set before close(), because closing runs closeEvent and finishLogin, which
    // would otherwise close the main window.
    loggedIn_ = true;
    close();
}

void LoginWindow::cancelLogin()
{
    // 取  消 closes the main window directly, not this login.
    mainWindow_.close();
}

// The login frees itself when it closes; closed without a successful login, it ends the program.
void LoginWindow::finishLogin()
{
    // deleteLater defers the deletion until control returns to the event loop, so the close
    // handling still under way finishes on a live object.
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
        // Keys such as arrows or modifiers carry no text, and the emptiness check keeps front()
        // off an empty string.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty()) {
            const QChar key = text.front();
            if (watched == nameEdit_)
                moveOnFromName(key);
            else if (watched == passwordEdit_)
                moveOnFromPassword(key);
        }
    }
    // The key is not consumed here; the result is whatever Form's own filter returns.
    return Form::eventFilter(watched, event);
}

} // namespace tolvane
