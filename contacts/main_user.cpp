/*
 * Adds and deletes login accounts, shown in a list that is filled once, when the window is made,
 * from the main window's shared accounts query. Adding inserts a row through the main window's
 * accounts navigator and shows a panel over the list. The panel's two data edits are bound to that
 * row's name and pass fields. The confirm button checks the entries, swaps the typed password for
 * its hash, posts the row and refreshes, while cancel drops the row. Deleting re-opens the shared
 * query on the selected name and deletes through the navigator. The list is updated by hand
 * alongside each change.
 */
#include "contacts/main_user.h"

#include "contacts/account_windows.h"
#include "contacts/window_frame.h"
#include "contacts/main_window.h"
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

Tmain_user* main_user = nullptr;

namespace {

// The window's own icon: a figure in front of a second one, for "accounts".
QPixmap accountsPicture(int size)
{
    QPixmap picture(size, size);
    // The transparent fill leaves everything outside the two figures see-through in the icon.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 32-unit grid scaled to the requested size. At size 16 the scale is 0.5, so
    // the front figure's head, centred at (13, 12), lands at (6.5, 6) with radius 2.75.
    painter.scale(size / 32.0, size / 32.0);
    const auto figure = [&painter](QPointF at, const QColor& color) {
        painter.setPen(QPen(color.darker(160), 1.2));
        painter.setBrush(color);
        // The head is a circle of radius 5.5 centred 7 units above the anchor. The body is an 18
        // by 12 rounded box whose top edge is at the anchor.
        painter.drawEllipse(QPointF(at.x(), at.y() - 7), 5.5, 5.5);
        painter.drawRoundedRect(QRectF(at.x() - 9, at.y(), 18, 12), 6, 6);
    };
    figure(QPointF(20, 15), QColor(0, 128, 128));
    // Drawn second, the blue figure overlaps the teal one and so stands in front.
    figure(QPointF(13, 19), QColor(0, 44, 200));
    return picture;
}

QIcon accountsIcon()
{
    QIcon icon;
    // Both sizes are kept, so the icon is drawn from the nearer one instead of being scaled from a
    // single picture.
    icon.addPixmap(accountsPicture(16));
    icon.addPixmap(accountsPicture(32));
    return icon;
}

} // namespace

Tmain_user::Tmain_user(QWidget* parent) : Form(parent)
{
    main_user = this;

    setCaption(QStringLiteral("用户管理系统！"));
    setWindowIcon(accountsIcon());
    move(300, 165);
    resize(280, 255);

    suiForm1 = makeDialogFrame(this, QStringLiteral("用户管理系统！"));
    // A fixed single border: the limits stand as designed, the edges do not resize.
    suiForm1->setResizable(false);
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);

    const QFont controlFont = dialogFont(12);

    suiListBox1 = new SkinListBox(suiForm1);
    suiListBox1->setGeometry(11, 42, 158, 200);
    suiListBox1->setColor(QColor(0, 128, 128));
    suiListBox1->setBorderColor(QColor(104, 104, 104));
    suiListBox1->setItemHeight(16);
    suiListBox1->setFont(dialogFont(13, true));
    suiListBox1->setSortingEnabled(false);

    const auto button = [&](const QString& caption, int left, int top) {
        auto* b = new SkinButton(caption, suiForm1);
        b->setGeometry(left, top, 80, 27);
        b->setFont(controlFont);
        return b;
    };
    suiButton1 = button(QStringLiteral("添加用户"), 184, 50);
    suiButton2 = button(QStringLiteral("删除用户"), 184, 102);
    suiButton3 = button(QStringLiteral("刷　　新"), 185, 152);
    suiButton4 = button(QStringLiteral("退　　出"), 185, 205);

    // Lies over the list: while it shows, the list cannot be seen.
    Panel1 = new QFrame(suiForm1);
    Panel1->setGeometry(9, 42, 161, 200);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setFont(controlFont);
    Panel1->hide();

    const auto label = [&](const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, Panel1);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    Label1 = label(QStringLiteral("用户名:"), 15, 24);
    Label2 = label(QStringLiteral("密　码:"), 13, 68);
    Label3 = label(QStringLiteral("确　认:"), 13, 110);

    suiButton5 = new SkinButton(QStringLiteral("确定"), Panel1);
    suiButton5->setGeometry(11, 150, 63, 27);
    suiButton6 = new SkinButton(QStringLiteral("取消"), Panel1);
    suiButton6->setGeometry(91, 150, 64, 27);

    DBEdit1 = new DBEdit(Panel1);
    DBEdit1->setGeometry(64, 24, 90, 19);
    // Bound to the shared accounts data source: text typed here goes into the accounts query's
    // current row, which is the row the add button inserts.
    DBEdit1->setDataSource(&mainWindow->accountsSource);
    DBEdit1->setDataField(QStringLiteral("name"));

    DBEdit2 = new DBEdit(Panel1);
    DBEdit2->setGeometry(64, 66, 88, 19);
    DBEdit2->setDataSource(&mainWindow->accountsSource);
    DBEdit2->setDataField(QStringLiteral("pass"));
    DBEdit2->setPasswordChar(u'*');

    suiEdit1 = new SkinEdit(Panel1);
    suiEdit1->setGeometry(64, 106, 87, 22);
    suiEdit1->setPasswordChar(u'*');
    suiEdit1->setBorderColor(QColor(104, 104, 104));

    // Tab order: the four buttons, the list, then the panel's buttons and edits.
    setTabOrder(suiButton1, suiButton2);
    setTabOrder(suiButton2, suiButton3);
    setTabOrder(suiButton3, suiButton4);
    setTabOrder(suiButton4, suiListBox1);
    setTabOrder(suiListBox1, suiButton5);
    setTabOrder(suiButton5, suiButton6);
    setTabOrder(suiButton6, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, suiEdit1);

    onClick(suiButton6, this, &Tmain_user::suiButton6Click);
    onClick(suiButton1, this, &Tmain_user::suiButton1Click);
    onClick(suiButton5, this, &Tmain_user::suiButton5Click);
    onClick(suiButton4, this, &Tmain_user::suiButton4Click);
    onClick(suiButton3, this, &Tmain_user::suiButton3Click);
    onClick(suiButton2, this, &Tmain_user::suiButton2Click);

    // FormCreate runs last, after the list and the three edits exist.
    Application::instance().guard([this] { FormCreate(); });
}

Tmain_user::~Tmain_user()
{
    if (main_user == this)
        main_user = nullptr;
}

// Runs once, while the accounts query still holds every account; the list is never re-read,
// since from the login on the query holds only the rows of its latest statement.
void Tmain_user::FormCreate()
{
    FillAccountList(suiListBox1, mainWindow->accounts);
    DBEdit1->setText(QString());
    DBEdit2->setText(QString());
    suiEdit1->setText(QString());
    suiListBox1->setCurrentRow(0);
}

void Tmain_user::suiButton1Click()
{
    // Starts the pending row that the data edits fill. Add, delete and refresh stay disabled until
    // the row is posted or cancelled, while exit stays available.
    mainWindow->accountsNavigator.btnClick(nbInsert);
    Panel1->show();
    suiButton1->setEnabled(false);
    suiButton2->setEnabled(false);
    suiButton3->setEnabled(false);
    DBEdit1->setText(QString());
    DBEdit2->setText(QString());
    suiEdit1->setText(QString());
    DBEdit1->setFocus();
}

void Tmain_user::suiButton5Click()
{
    const QString name = DBEdit1->text();
    const QString password = DBEdit2->text();
    const QString confirmation = suiEdit1->text();

    // All three entries are required. If any is empty, all of them are emptied and the focus goes
    // back to the name.
    if (name.isEmpty() || password.isEmpty() || confirmation.isEmpty()) {
        messageDlg(QStringLiteral("用户名或密码不能为空！请重输入！"), mtInformation, {mbOK});
        DBEdit1->setText(QString());
        DBEdit2->setText(QString());
        suiEdit1->setText(QString());
        DBEdit1->setFocus();
        return;
    }
    // A mismatch keeps the name and asks only for the password twice again.
    if (password != confirmation) {
        showMessage(QStringLiteral("两次密码输入不相同!请重新输入!"));
        DBEdit2->setText(QString());
        suiEdit1->setText(QString());
        DBEdit2->setFocus();
        return;
    }

    // The name goes into the list before the row is posted.
    suiListBox1->addItem(name);
    suiListBox1->update();

    // The password edit takes the typed text, but only its hash may reach the table: the
    // edits write their texts into the pending row, then the hash replaces the typed password.
    // Without a pending row the post below reports that, as it would anyway.
    Query& accounts = mainWindow->accounts;
    const bool pending = accounts.state() == DataSetState::Insert || accounts.state() == DataSetState::Edit;
    if (pending) {
        const std::string hash = hashPassword(password.toStdString());
        // This flush must come before the hash is set. A flush after it would write the typed
        // password over the hash.
        mainWindow->accountsSource.notifyUpdateRecord();
        accounts.fieldByName("pass").setAsString(hash);
    }
    try {
        mainWindow->accountsNavigator.btnClick(nbPost);
    } catch (...) {
        // The row stays pending for another try: the edit shows what was typed again, not the hash.
        if (pending)
            DBEdit2->setText(password);
        // Rethrown so the error still reaches the caller, with the panel still shown and the three
        // buttons still disabled.
        throw;
    }
    // Re-reads the accounts query after the post. Then the panel closes and the buttons come back.
    mainWindow->accountsNavigator.btnClick(nbRefresh);
    suiListBox1->update();
    Panel1->hide();
    suiButton1->setEnabled(true);
    suiButton2->setEnabled(true);
    suiButton3->setEnabled(true);
}

void Tmain_user::suiButton6Click()
{
    // Drops the pending row, so nothing the edits hold reaches the table.
    mainWindow->accountsNavigator.btnClick(nbCancel);
    Panel1->hide();
    suiButton1->setEnabled(true);
    suiButton2->setEnabled(true);
    suiButton3->setEnabled(true);
}

void Tmain_user::suiButton2Click()
{
    const QString name = suiListBox1->itemText(suiListBox1->currentRow());
    // Any answer other than Yes leaves both the account and the list as they are.
    if (messageDlg(QStringLiteral("您确定要删除该用户吗？"), mtInformation, {mbYes, mbNo}) != mbYes)
        return;

    Query& accounts = mainWindow->accounts;
    // Re-opens the shared query on the selected name alone, so the navigator's delete removes the
    // current row, the first one found under that name.
    accounts.close();
    accounts.sql().clear();
    accounts.sql().add("select * from 系统库 where name=:uname");
    accounts.paramByName("uname").setValue(name.toStdString());
    accounts.open();

    mainWindow->accountsNavigator.btnClick(nbDelete);
    mainWindow->accountsNavigator.btnClick(nbRefresh);

    // takeItem removes the entry from the list and hands it over, and delete frees it.
    delete suiListBox1->takeItem(suiListBox1->currentRow());
    // No entry stays selected after a deletion.
    suiListBox1->setCurrentRow(-1);
    suiListBox1->update();
}

void Tmain_user::suiButton3Click()
{
    // Re-runs the query's latest statement. The list itself is not rebuilt, so it changes only
    // through adding and deleting here.
    mainWindow->accounts.refresh();
    update();
    suiListBox1->update();
}

void Tmain_user::suiButton4Click()
{
    close();
}

} // namespace tolvane
