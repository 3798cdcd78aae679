/*
 * Admits a user by looking the typed name and password up in the main window's shared accounts
 * query, then closes itself. Closing ends the program unless the login succeeded. A successful
 * login also replaces any clear-text password in the matched rows with its hash. Enter in the name
 * edit moves the focus to the password edit, and Enter there moves it to the confirm button,
 * through an event filter on both edits.
 */
#include "contacts/main_login.h"

#include "contacts/account_windows.h"
#include "contacts/main_window.h"
#include "platform/data/password.h"
#include "platform/image/picture.h"
#include "platform/os/error.h"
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

Tmain_login* main_login = nullptr;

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

Tmain_login::Tmain_login(QWidget* parent) : Form(parent)
{
    main_login = this;

    setCaption(QStringLiteral("用户登录系统！"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(277, 163);

    suiForm1 = new SkinFrame(this);
    suiForm1->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize});
    suiForm1->setResizable(false);
    setFixedSize(290, 280);

    Image1 = new QLabel(suiForm1);
    Image1->setScaledContents(true);
    // The picture is stretched to the 301 by 121 label, which runs 11 pixels past the 290-pixel
    // window and is clipped there.
    Image1->setPixmap(QPixmap::fromImage(decodeJpegFile(QStringLiteral(":/pictures/banner.jpg"))));
    Image1->setGeometry(0, 24, 301, 121);

    Label1 = new QLabel(QStringLiteral("用户名:"), suiForm1);
    Label1->setFont(pointFont(font(), 9));
    Label1->move(46, 161);
    Label2 = new QLabel(QStringLiteral("密   码:"), suiForm1);
    Label2->setFont(pointFont(font(), 9));
    Label2->move(47, 193);

    suiEdit1 = new SkinEdit(suiForm1);
    suiEdit1->setGeometry(114, 158, 135, 21);
    suiEdit1->setBorderColor(QColor(104, 104, 104));
    suiEdit1->setFont(pointFont(font(), 10));
    suiEdit2 = new SkinEdit(suiForm1);
    suiEdit2->setGeometry(114, 189, 135, 21);
    suiEdit2->setPasswordChar(u'@');
    suiEdit2->setFont(pointFont(font(), 10));
    // Both edits send their key presses through eventFilter below, which hands them to the
    // KeyPress handlers.
    for (SkinEdit* edit : {suiEdit1, suiEdit2})
        edit->installEventFilter(this);

    suiButton1 = new SkinButton(QStringLiteral("确  定"), suiForm1);
    suiButton1->setGeometry(37, 230, 80, 27);
    onClick(suiButton1, this, &Tmain_login::suiButton1Click);
    suiButton2 = new SkinButton(QStringLiteral("取  消"), suiForm1);
    suiButton2->setGeometry(178, 229, 80, 27);
    onClick(suiButton2, this, &Tmain_login::suiButton2Click);

    setTabOrder(suiEdit1, suiEdit2);
    setTabOrder(suiEdit2, suiButton1);
    setTabOrder(suiButton1, suiButton2);
    suiEdit1->setFocus();

    FormCreate();
}

Tmain_login::~Tmain_login()
{
    // Clears the global only if it still points here, so a newer login window's pointer survives.
    if (main_login == this)
        main_login = nullptr;
}

void Tmain_login::FormCreate()
{
    loginflag = 0;
}

void Tmain_login::suiEdit1KeyPress(QChar& Key)
{
    // QChar(13) is the carriage return that Enter produces as key text.
    if (Key == QChar(13))
        suiEdit2->setFocus();
}

void Tmain_login::suiEdit2KeyPress(QChar& Key)
{
    if (Key == QChar(13))
        suiButton1->setFocus();
}

void Tmain_login::suiButton1Click()
{
    Query& accounts = mainWindow->accounts;
    // The query is closed before its statement changes. From here on the shared query holds only
    // the rows this login matched.
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add(kLoginStatement);
    accounts.paramByName("uname").setValue(suiEdit1->text().toStdString());
    accounts.paramByName("upass").setValue(suiEdit2->text().toStdString());
    accounts.open();
    // No row means the name and password pair matched nothing. Both edits are emptied for a fresh
    // try.
    if (accounts.eof()) {
        Application::instance().messageBox(QStringLiteral("用户名或密码错误！请重新登录！"), QStringLiteral("登录错误"),
                                           MB_ICONSTOP);
        suiEdit1->clear();
        suiEdit2->clear();
        suiEdit1->setFocus();
        return;
    }
    // Rows written before passwords were hashed hold the password itself: now that it has been
    // typed, its hash takes its place (every row the login found). A database that refuses the
    // write (a read-only file) keeps the old value and still admits its owner; the next login
    // tries again.
    const std::string typed = suiEdit2->text().toStdString();
    // Walks every matched row. Rows that already hold a hash are skipped, so a second login writes
    // nothing.
    for (; !accounts.eof(); accounts.next()) {
        if (isPasswordHash(accounts.fieldByName("pass").asString()))
            continue;
        try {
            StorePasswordHash(accounts, typed);
        } catch (const Error&) {
            // Discards the unposted change, so the row stays as it was and the loop can go on.
            accounts.cancel();
        }
    }
    // Returns to the first matched row, because the loop leaves the query at its end.
    accounts.first();
    // Must be set before close(): closing runs FormClose, which ends the program when the flag is
    // not 1.
    loginflag = 1;
    close();
}

void Tmain_login::suiButton2Click()
{
    // Cancels by closing the main window, not this one.
    mainWindow->close();
}

void Tmain_login::FormClose()
{
    // deleteLater frees the window only once control returns to the event loop, so the check below
    // still runs on a live object.
    deleteLater();
    if (loginflag != 1)
        mainWindow->close();
}

void Tmain_login::closeEvent(QCloseEvent* event)
{
    Form::closeEvent(event);
    FormClose();
}

bool Tmain_login::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys with no text, such as arrows or modifiers, are not forwarded.
        if (!text.isEmpty()) {
            QChar key = text.front();
            if (watched == suiEdit1)
                suiEdit1KeyPress(key);
            else if (watched == suiEdit2)
                suiEdit2KeyPress(key);
        }
    }
    // The event is always passed on, so the edit still receives the key typed into it.
    return Form::eventFilter(watched, event);
}

} // namespace tolvane
