/*
 * Changes the password of an account picked from a list that is filled once, when the window is
 * made. The change button shows a panel over the list with edits for the old password, the new one
 * and its confirmation. The confirm button looks up the picked name and the old password through
 * the main window's shared accounts query. It stores the new password's hash in that row only when
 * a row matches and both new entries agree and are not empty. Both the cancel button and a
 * successful change hide the panel and empty the edits.
 */
#include "contacts/main_pass.h"

#include "contacts/account_windows.h"
#include "contacts/window_frame.h"
#include "contacts/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

Tmain_pass* main_pass = nullptr;

Tmain_pass::Tmain_pass(QWidget* parent) : Form(parent)
{
    main_pass = this;

    // No icon of its own: the title bar shows the application's.
    setCaption(QStringLiteral("密码管理系统！"));
    move(281, 159);
    resize(322, 275);

    suiForm1 = makeDialogFrame(this, QStringLiteral("密码管理系统！"));
    // A fixed single border: the limits stand as designed, the edges do not resize.
    suiForm1->setResizable(false);
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);

    const QFont controlFont = dialogFont(12);

    suiButton1 = new SkinButton(QStringLiteral("修　改"), suiForm1);
    suiButton1->setGeometry(219, 85, 80, 27);
    suiButton1->setFont(controlFont);
    suiButton2 = new SkinButton(QStringLiteral("退　出"), suiForm1);
    suiButton2->setGeometry(219, 200, 80, 27);
    suiButton2->setFont(controlFont);

    suiListBox1 = new SkinListBox(suiForm1);
    suiListBox1->setGeometry(16, 40, 185, 222);
    suiListBox1->setBorderColor(QColor(104, 104, 104));
    suiListBox1->setItemHeight(16);
    suiListBox1->setFont(dialogFont(13, true));
    // Entries keep the order in which they are added, so the list follows the query's row order.
    suiListBox1->setSortingEnabled(false);

    // Covers the list exactly while it shows.
    Panel1 = new QFrame(suiForm1);
    Panel1->setGeometry(16, 40, 185, 222);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setFont(controlFont);
    Panel1->hide();

    // Every panel edit masks its text with '*' and is 19 pixels high.
    const auto edit = [&](int left, int top, int width) {
        auto* e = new SkinEdit(Panel1);
        e->setGeometry(left, top, width, 19);
        e->setPasswordChar(u'*');
        e->setBorderColor(QColor(104, 104, 104));
        return e;
    };
    suiEdit1 = edit(67, 26, 98);
    suiEdit2 = edit(67, 74, 98);

    suiButton5 = new SkinButton(QStringLiteral("确　定"), Panel1);
    suiButton5->setGeometry(17, 167, 66, 27);
    suiButton6 = new SkinButton(QStringLiteral("取　消"), Panel1);
    suiButton6->setGeometry(105, 167, 66, 27);

    const auto label = [&](const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, Panel1);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    Label1 = label(QStringLiteral("旧密码："), 19, 28);
    Label2 = label(QStringLiteral("新密码："), 19, 77);
    Label3 = label(QStringLiteral("再确认："), 21, 126);

    suiEdit3 = edit(68, 123, 97);

    // Tab order: the two buttons, the list, then the panel's edits and buttons.
    setTabOrder(suiButton1, suiButton2);
    setTabOrder(suiButton2, suiListBox1);
    setTabOrder(suiListBox1, suiEdit1);
    setTabOrder(suiEdit1, suiEdit2);
    setTabOrder(suiEdit2, suiButton5);
    setTabOrder(suiButton5, suiButton6);
    setTabOrder(suiButton6, suiEdit3);

    onClick(suiButton6, this, &Tmain_pass::suiButton6Click);
    onClick(suiButton5, this, &Tmain_pass::suiButton5Click);
    onClick(suiButton1, this, &Tmain_pass::suiButton1Click);
    onClick(suiButton2, this, &Tmain_pass::suiButton2Click);

    // FormCreate runs last, once the list and all three edits exist, since it fills and clears
    // them.
    Application::instance().guard([this] { FormCreate(); });
}

Tmain_pass::~Tmain_pass()
{
    if (main_pass == this)
        main_pass = nullptr;
}

// Runs once, while the accounts query still holds every account; the list is never re-read.
void Tmain_pass::FormCreate()
{
    FillAccountList(suiListBox1, mainWindow->accounts);
    suiEdit1->setText(QString());
    suiEdit3->setText(QString());
    suiEdit2->setText(QString());
    // The first account starts selected, so the confirm button has a name to act on.
    suiListBox1->setCurrentRow(0);
}

void Tmain_pass::suiButton1Click()
{
    Panel1->show();
    suiEdit3->setText(QString());
    suiEdit1->setText(QString());
    suiEdit2->setText(QString());
    suiEdit1->setFocus();
}

void Tmain_pass::suiButton5Click()
{
    // The name is read from the list, not from the query, whose rows may by now be only those of
    // the latest lookup.
    const QString name = suiListBox1->itemText(suiListBox1->currentRow());
    const QString oldPassword = suiEdit1->text();

    // One parameterised query: the stored value may be a hash string or, in rows written
    // before passwords were hashed, the password itself; pass_matches knows both.
    Query& accounts = mainWindow->accounts;
    // Leaves the shared query holding only the rows that match this name and old password.
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add("select * from 系统库 where name=:uname and pass_matches(pass, :upass)");
    accounts.paramByName("uname").setValue(name.toStdString());
    accounts.paramByName("upass").setValue(oldPassword.toStdString());
    accounts.open();

    // No matching row means the old password is wrong for this name. All three edits are emptied.
    if (accounts.eof()) {
        Application::instance().messageBox(QStringLiteral("旧密码错误！请重新输入！"), QStringLiteral("警告"),
                                           MB_ICONERROR);
        suiEdit1->setText(QString());
        suiEdit2->setText(QString());
        suiEdit3->setText(QString());
        suiEdit1->setFocus();
        return;
    }

    const QString newPassword = suiEdit2->text();
    const QString confirmation = suiEdit3->text();
    // An empty new password fails this test and gets the same message as a mismatch.
    if (newPassword == confirmation && !newPassword.isEmpty()) {
        // Writes the hash into the query's current row, the first one the lookup found, and the
        // refresh re-reads it.
        StorePasswordHash(accounts, newPassword.toStdString());
        accounts.refresh();
        Panel1->hide();
        suiEdit1->setText(QString());
        suiEdit2->setText(QString());
        suiEdit3->setText(QString());
        return;
    }

    // Every edit is emptied, the old password too, so all three must be typed again. The focus
    // goes to the new-password edit.
    Application::instance().messageBox(QStringLiteral("两次密码输入不相同！请重新输入！"), QStringLiteral("警告"),
                                       MB_ICONERROR);
    suiEdit1->setText(QString());
    suiEdit2->setText(QString());
    suiEdit3->setText(QString());
    suiEdit2->setFocus();
}

void Tmain_pass::suiButton6Click()
{
    // Nothing in the database was touched, so hiding the panel and emptying the edits is all a
    // cancel needs.
    Panel1->hide();
    suiEdit1->setText(QString());
    suiEdit2->setText(QString());
    suiEdit3->setText(QString());
}

void Tmain_pass::suiButton2Click()
{
    close();
}

} // namespace tolvane
