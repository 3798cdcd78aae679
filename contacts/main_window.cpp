#include "contacts/main_window.h"

#include "contacts/installation_settings.h"
#include "contacts/main_add.h"
#include "contacts/main_brow.h"
#include "contacts/main_find.h"
#include "contacts/main_login.h"
#include "contacts/main_pass.h"
#include "contacts/main_qrct.h"
#include "contacts/main_user.h"
#include "platform/data/contacts_database.h"
#include "platform/image/picture.h"
#include "platform/os/system_clock.h"
#include "platform/ui/application.h"
#include "platform/ui/skin_frame.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

QString datestr;
QString timestr;
Tmain* main = nullptr;

namespace {

// Places and sizes of the frame's contents, in pixels.
constexpr int kCoolBarHeight = 33;
constexpr int kToolBarWidth = 775;
constexpr int kToolBarHeight = 25;
constexpr int kToolButtonWidth = 26;
constexpr int kToolButtonHeight = 22;
constexpr int kToolSeparatorWidth = 8;
constexpr int kSideBarWidth = 110;
constexpr int kStatusBarHeight = 27;
constexpr std::array<int, 3> kStatusPanelWidths = {300, 150, 150}; // the last panel takes the rest
constexpr int kSidePictureLeft = 32;
constexpr int kSidePictureFirstTop = 93;
constexpr int kSidePictureStep = 64;
constexpr QSize kSidePictureSize(50, 52);

QPixmap jpegPicture(const QString& resource)
{
    return QPixmap::fromImage(decodeJpegFile(resource));
}

QFrame* panel(QWidget* parent, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(shape | shadow);
    frame->setLineWidth(1);
    return frame;
}

} // namespace

void StartupPause()
{
    const int first = SystemClock::current().nowUtc().time().second();
    while ((SystemClock::current().nowUtc().time().second() - first + 60) % 60 < 3)
        QThread::msleep(20);
}

Tmain::Tmain(QWidget* parent) : Form(parent)
{
    // The window's creation handler reaches its components through the global reference.
    main = this;
    try {
        createFrame();
        openDatabase();
        FormCreate();
    } catch (...) {
        main = nullptr;
        throw;
    }
}

Tmain::~Tmain()
{
    if (main == this)
        main = nullptr;
}

// The components as the window is loaded, before its creation handler runs.
void Tmain::createFrame()
{
    setCaption(QStringLiteral("Velmi通讯录！欢迎你的使用！"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // The screen's top-left corner: the whole drawn title bar stays on the screen.
    move(0, 0);

    suiForm1 = new SkinFrame(this);
    createMenu();
    suiForm1->setMenuBar(suiMainMenu1.createMenuBar(suiForm1));

    client_ = new QWidget(suiForm1);
    // The window's 8-point font, which the 185-pixel clock panel is made for; the menu bar
    // keeps the system's menu font.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    client_->setFont(windowFont);
    auto* rows = new QVBoxLayout(client_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // The cool bar: one band, its gripper, the tool bar and the clock panel.
    CoolBar1 = panel(client_, QFrame::Panel, QFrame::Raised);
    CoolBar1->setFixedHeight(kCoolBarHeight);
    auto* gripper = panel(CoolBar1, QFrame::VLine, QFrame::Raised);
    gripper->setMidLineWidth(1);
    gripper->setGeometry(3, 4, 4, kToolBarHeight);
    ToolBar1 = new QWidget(CoolBar1);
    ToolBar1->setGeometry(10, 4, kToolBarWidth, kToolBarHeight);
    rows->addWidget(CoolBar1);

    for (int i = 0; i < int(ImageList1.size()); ++i)
        ImageList1[size_t(i)] = QIcon(QStringLiteral(":/pictures/tool%1.png").arg(i, 2, 10, QLatin1Char('0')));

    struct Tool {
        QToolButton** button; // nullptr: a separator
        QFrame** separator;
        int picture;
        const char* hint;
        void (Tmain::*click)();
    };
    const Tool tools[] = {
        {&ToolButton1, nullptr, 0, "打印预览", &Tmain::ToolButton1Click},
        {&ToolButton2, nullptr, 1, "打印", &Tmain::ToolButton2Click},
        {nullptr, &ToolButton3, 0, nullptr, nullptr},
        {&ToolButton4, nullptr, 2, "添加记录", &Tmain::ToolButton4Click},
        {&ToolButton5, nullptr, 3, "删除记录", &Tmain::ToolButton5Click},
        {&ToolButton6, nullptr, 4, "修改记录", &Tmain::ToolButton6Click},
        {&ToolButton7, nullptr, 5, "查找记录", &Tmain::ToolButton7Click},
        {&ToolButton8, nullptr, 6, "浏览记录", &Tmain::ToolButton8Click},
        {nullptr, &ToolButton9, 0, nullptr, nullptr},
        {&ToolButton10, nullptr, 7, "用户管理", &Tmain::ToolButton10Click},
        {&ToolButton11, nullptr, 8, "修改密码", &Tmain::ToolButton11Click},
        {nullptr, &ToolButton12, 0, nullptr, nullptr},
        {&ToolButton13, nullptr, 9, "打开记事本", &Tmain::ToolButton13Click},
        {&ToolButton14, nullptr, 10, "打开计算器", &Tmain::ToolButton14Click},
        {nullptr, &ToolButton15, 0, nullptr, nullptr},
        {&ToolButton16, nullptr, 11, "帮助主题", &Tmain::ToolButton16Click},
        {&ToolButton17, nullptr, 12, "关于本软件", &Tmain::ToolButton17Click},
        {&ToolButton18, nullptr, 13, "联系我们", &Tmain::ToolButton18Click},
        {&ToolButton19, nullptr, 14, "打开主页", &Tmain::ToolButton19Click},
        {nullptr, &ToolButton20, 0, nullptr, nullptr},
        {&ToolButton21, nullptr, 15, nullptr, &Tmain::ToolButton21Click},
        {nullptr, &ToolButton22, 0, nullptr, nullptr},
    };
    int left = 0;
    for (const Tool& tool : tools) {
        if (tool.separator) {
            *tool.separator = panel(ToolBar1, QFrame::VLine, QFrame::Sunken);
            (*tool.separator)->setGeometry(left, 2, kToolSeparatorWidth, kToolButtonHeight);
            left += kToolSeparatorWidth;
            continue;
        }
        auto* button = new QToolButton(ToolBar1);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(ImageList1[size_t(tool.picture)]);
        button->setIconSize(QSize(16, 16));
        button->setGeometry(left, 2, kToolButtonWidth, kToolButtonHeight);
        if (tool.hint) {
            button->setToolTip(QString::fromUtf8(tool.hint));
            button->setStatusTip(QString::fromUtf8(tool.hint));
        }
        connect(button, &QToolButton::clicked, this, [this, click = tool.click] { (this->*click)(); });
        *tool.button = button;
        left += kToolButtonWidth;
    }

    Panelshowtime = new QLabel(ToolBar1);
    Panelshowtime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panelshowtime->setAlignment(Qt::AlignCenter);
    Panelshowtime->setGeometry(left + 1, 2, 185, 22); // one pixel after the last separator: 465

    // The side bar beside the background pane.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    Splitter1 = panel(client_, QFrame::Panel, QFrame::Raised);
    Splitter1->setCursor(Qt::ArrowCursor);
    middle->addWidget(Splitter1);
    // Panel2 covers the second pane whole, so the pane draws no bevel of its own.
    Splitter2 = new QFrame(client_);
    Splitter2->setCursor(Qt::ArrowCursor);
    auto* pane = new QVBoxLayout(Splitter2);
    pane->setContentsMargins(0, 0, 0, 0);
    Panel2 = panel(Splitter2, QFrame::Panel, QFrame::Raised);
    pane->addWidget(Panel2);
    auto* background = new QVBoxLayout(Panel2);
    background->setContentsMargins(1, 1, 1, 1);
    Image8 = new QLabel(Panel2);
    Image8->setScaledContents(true);
    Image8->setPixmap(jpegPicture(QStringLiteral(":/pictures/background.jpg")));
    Image8->setMinimumSize(1, 1);
    background->addWidget(Image8);
    middle->addWidget(Splitter2, 1);
    rows->addLayout(middle, 1);

    // The status bar: the hint panel and the three panels of the installation's settings.
    StatusBar1 = new QFrame(client_);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    StatusBar1->setAutoFillBackground(true); // it may lie over the cool bar
    auto* panels = new QHBoxLayout(StatusBar1);
    panels->setContentsMargins(0, 3, 0, 1);
    panels->setSpacing(2);
    const QString texts[] = {QString(), AuthorLine(), HomePage(), MailAddress()};
    for (size_t i = 0; i < StatusBar1Panels.size(); ++i) {
        QLabel* label = new QLabel(texts[i], StatusBar1);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(1);
        if (i < kStatusPanelWidths.size())
            label->setFixedWidth(kStatusPanelWidths[i]);
        panels->addWidget(label, i < kStatusPanelWidths.size() ? 0 : 1);
        StatusBar1Panels[i] = label;
    }
    // The status bar keeps to the bottom of the frame, whole, however short the window: it
    // lies outside the rows, which leave it its room, and over the cool bar when there is none.

    // The side-bar pictures lie on the side bar, which clips them, at fixed places in the window.
    QLabel** pictures[] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7};
    const char* hints[] = {"添加记录", "修改记录", "浏览记录", "查找记录", "打印记录", "帮助主题", "退出"};
    for (int i = 0; i < 7; ++i) {
        auto* picture = new QLabel(Splitter1);
        picture->setScaledContents(true);
        picture->setPixmap(jpegPicture(QStringLiteral(":/pictures/side%1.jpg").arg(i + 1)));
        picture->resize(kSidePictureSize);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setToolTip(QString::fromUtf8(hints[i]));
        picture->setStatusTip(QString::fromUtf8(hints[i]));
        picture->installEventFilter(this);
        *pictures[i] = picture;
    }

    // The clock runs from the window's creation; its ticks come once messages are handled.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Tmain::Timer1Timer);
    Timer1->start();

    client_->setGeometry(suiForm1->clientRect());
    layOutStatusBar();
    rows->activate();
    placeSidePictures();
    Splitter1->installEventFilter(this);
}

void Tmain::layOutStatusBar()
{
    const bool shown = StatusBar1->isVisibleTo(client_);
    client_->layout()->setContentsMargins(0, 0, 0, shown ? kStatusBarHeight : 0);
    StatusBar1->setGeometry(0, client_->height() - kStatusBarHeight, client_->width(), kStatusBarHeight);
    StatusBar1->raise();
}

// The pictures keep their places in the window wherever the side bar lies (it moves up when
// the tool bar is hidden).
void Tmain::placeSidePictures()
{
    QLabel* pictures[] = {Image1, Image2, Image3, Image4, Image5, Image6, Image7};
    for (int i = 0; i < 7; ++i)
        pictures[i]->move(Splitter1->mapFrom(this, QPoint(kSidePictureLeft, kSidePictureFirstTop + i * kSidePictureStep)));
}

void Tmain::createMenu()
{
    const auto autoCheck = [](MenuItem* item, bool checked = false) {
        item->setAutoCheck(true);
        item->setChecked(checked);
    };
    const auto radio = [](MenuItem* item, int group) {
        item->setRadioItem(true);
        item->setGroupIndex(group);
    };
    const auto on = [this](MenuItem* item, void (Tmain::*handler)()) {
        item->onClick = [this, handler] { (this->*handler)(); };
    };

    F1 = suiMainMenu1.add("文件(&F)");
    n90 = F1->add("打印预览");
    on(n90, &Tmain::n90Click);
    N1 = F1->add("打　　印");
    on(N1, &Tmain::N1Click);
    N2 = F1->add("-");
    N3 = F1->add("退出系统");
    on(N3, &Tmain::N3Click);

    O1 = suiMainMenu1.add("操作(&O)");
    N4 = O1->add("添　　加");
    on(N4, &Tmain::N4Click);
    N5 = O1->add("删　　除");
    on(N5, &Tmain::N5Click);
    N6 = O1->add("修　　改");
    on(N6, &Tmain::N6Click);
    N7 = O1->add("查　　询");
    on(N7, &Tmain::N7Click);
    N8 = O1->add("浏　　览");
    on(N8, &Tmain::N8Click);
    for (MenuItem* item : {N4, N5, N6, N7, N8})
        radio(item, 0);
    N9 = O1->add("-");
    N10 = O1->add("用户管理");
    on(N10, &Tmain::N10Click);
    N11 = O1->add("修改密码");
    on(N11, &Tmain::N11Click);

    V1 = suiMainMenu1.add("视图(&V)");
    N12 = V1->add("工具栏");
    autoCheck(N12, true);
    on(N12, &Tmain::N12Click);
    N13 = V1->add("状态栏");
    autoCheck(N13, true);
    on(N13, &Tmain::N13Click);
    N14 = V1->add("-");
    N15 = V1->add("换皮肤");
    WinXP1 = N15->add("WinXP");
    on(WinXP1, &Tmain::WinXP1Click);
    MacOS1 = N15->add("MacOS");
    on(MacOS1, &Tmain::MacOS1Click);
    Custom1 = N15->add("Custom");
    on(Custom1, &Tmain::Custom1Click);
    Protein1 = N15->add("Protein");
    on(Protein1, &Tmain::Protein1Click);
    DeepBlue1 = N15->add("DeepBlue");
    on(DeepBlue1, &Tmain::DeepBlue1Click);
    BlueGlass1 = N15->add("BlueGlass");
    on(BlueGlass1, &Tmain::BlueGlass1Click);
    for (MenuItem* item : {WinXP1, MacOS1, Custom1, Protein1, DeepBlue1, BlueGlass1}) {
        radio(item, 0);
        autoCheck(item, item == WinXP1);
    }
    N16 = V1->add("日期时间");
    autoCheck(N16, true);
    on(N16, &Tmain::N16Click);

    T1 = suiMainMenu1.add("工具(&T)");
    N18 = T1->add("记事本");
    on(N18, &Tmain::N18Click);
    N19 = T1->add("计算器");
    on(N19, &Tmain::N19Click);
    N20 = T1->add("-");
    N21 = T1->add("游　戏");
    N22 = N21->add("扫　雷");
    on(N22, &Tmain::N22Click);
    N23 = N21->add("纸  牌");
    on(N23, &Tmain::N23Click);
    N24 = N21->add("五子棋");
    on(N24, &Tmain::N24Click);
    N25 = N21->add("花精灵");
    on(N25, &Tmain::N25Click);
    N26 = N21->add("小宠物");
    on(N26, &Tmain::N26Click);
    N44 = N21->add("算命器");
    on(N44, &Tmain::N44Click);
    N27 = T1->add("音　乐");
    N28 = N27->add("默认音乐");
    on(N28, &Tmain::N28Click);
    N29 = N27->add("停止音乐");
    on(N29, &Tmain::N29Click);
    N29->setEnabled(false);
    N17 = N27->add("是否循环");
    autoCheck(N17);
    N30 = N27->add("听新音乐");
    on(N30, &Tmain::N30Click);
    N32 = N27->add("选择音乐");
    N33 = N32->add("相信自己");
    on(N33, &Tmain::N33Click);
    N34 = N32->add("爱那么重");
    on(N34, &Tmain::N34Click);
    N35 = N32->add("爱不后悔");
    on(N35, &Tmain::N35Click);
    N36 = N32->add("真爱无敌");
    on(N36, &Tmain::N36Click);
    for (MenuItem* item : {N28, N29, N30, N33, N34, N35, N36}) {
        radio(item, 1);
        autoCheck(item);
    }
    N31 = T1->add("系统备份");
    on(N31, &Tmain::N31Click);

    H1 = suiMainMenu1.add("帮助(&H)");
    N37 = H1->add("帮助主题");
    N37->setShortCut(QKeySequence(Qt::Key_F1));
    on(N37, &Tmain::N37Click);
    N38 = H1->add("-");
    N39 = H1->add("作者主页");
    on(N39, &Tmain::N39Click);
    N40 = H1->add("与我联系");
    on(N40, &Tmain::N40Click);
    N41 = H1->add("-");
    N43 = H1->add("关于软件");
    on(N43, &Tmain::N43Click);

    // The menu's shortcuts (F1) work in every window of the program, modal ones too.
    Application::instance().addShortcutMenu(&suiMainMenu1);
}

// The connection and the datasets open as the window is loaded; a failure here ends the
// start-up with the last-chance error box. The contacts table, the long part of a large book,
// is read on a worker thread while the start-up pause runs: nothing else touches the connection
// or these datasets (no control is bound to them yet) until FormCreate has waited for it.
void Tmain::openDatabase()
{
    ADOConnection1.setConnectionString(kContactsConnectionString);
    ADOConnection1.open();
    mylibsys.sql().add("select * from 系统库");
    mylibsys.open();
    system.sql().add("select  *  from 数据库 ");
    find3.sql().add("select * from 数据库");
    find4.sql().add("select * from 数据库");
    D_mylib.autoEdit = false;
    D_system.autoEdit = false;
    D_find1.autoEdit = false;
    D_find3.autoEdit = false;
    D_find4.autoEdit = false;
    DBNavigator1.confirmDelete = false;
    // Last, so that the worker and this thread share nothing but the wait for it.
    contactsOpening_ = std::async(std::launch::async, [this] {
        system.open();
        find3.open();
        find4.open();
    });
}

void Tmain::FormCreate()
{
    StartupPause();
    if (contactsOpening_.valid())
        contactsOpening_.get(); // an error opening them ends the creation here
    Panelshowtime->setText(datestr);
    // The side bar keeps its width at the left edge; the layout gives the panes the rest of
    // the room between the tool bar and the status bar, at any screen size.
    Splitter1->setFixedWidth(kSideBarWidth);
}

void Tmain::FormShow()
{
    resize(width(), 600);
    resize(800, height());
    main_login->showModal();
}

void Tmain::setVisible(bool visible)
{
    if (visible && !formShowDone_ && !isVisible()) {
        formShowDone_ = true;
        closed_ = false;
        FormShow();
        if (closed_)
            return;
    }
    Form::setVisible(visible);
}

bool Tmain::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // The automatic hint: the status tip of the control under the mouse.
        StatusBar1Panels[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    const bool handled = Form::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        closed_ = true;
    return handled;
}

bool Tmain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Splitter1) {
        if (event->type() == QEvent::Move)
            placeSidePictures();
        return Form::eventFilter(watched, event);
    }
    // A side-bar picture is clicked when the left button goes down and comes up on it.
    auto* picture = qobject_cast<QLabel*>(watched);
    if (picture && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (event->type() == QEvent::MouseButtonRelease && picture->rect().contains(mouse->position().toPoint())) {
            Application::instance().guard([this, picture] {
                if (picture == Image1)
                    Image1Click();
                else if (picture == Image2)
                    Image2Click();
                else if (picture == Image3)
                    Image3Click();
                else if (picture == Image4)
                    Image4Click();
                else if (picture == Image5)
                    Image5Click();
                else if (picture == Image6)
                    Image6Click();
                else if (picture == Image7)
                    Image7Click();
            });
        }
        return true;
    }
    return Form::eventFilter(watched, event);
}

void Tmain::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    client_->setGeometry(suiForm1->clientRect());
    layOutStatusBar();
}

// Commands.

void Tmain::n90Click()
{
    main_qrct->QuickRep1->preview();
}

void Tmain::N1Click()
{
    main_qrct->QuickRep1->print();
}

void Tmain::N3Click()
{
    close();
}

void Tmain::N4Click()
{
    main_add->showModal();
}

void Tmain::N5Click()
{
    main_add->suiButton8->setEnabled(true);
    main_add->showModal();
}

void Tmain::N6Click()
{
    main_add->suiButton9->setEnabled(true);
    main_add->showModal();
}

void Tmain::N7Click()
{
    main_find->showModal();
}

void Tmain::N8Click()
{
    main_brow->showModal();
}

void Tmain::N10Click()
{
    main_user->showModal();
}

void Tmain::N11Click()
{
    main_pass->showModal();
}

void Tmain::N12Click()
{
    CoolBar1->setVisible(N12->checked());
}

void Tmain::N13Click()
{
    StatusBar1->setVisible(N13->checked());
    layOutStatusBar();
}

void Tmain::Image1Click()
{
    N4->click();
}

void Tmain::Image2Click()
{
    N6->click();
}

void Tmain::Image3Click()
{
    main_brow->bringToFront();
}

void Tmain::Image4Click()
{
    main_find->bringToFront();
}

void Tmain::Image5Click()
{
    main_qrct->QuickRep1->preview();
}

// The picture's hint says 帮助主题: it opens the help as that menu item does.
void Tmain::Image6Click()
{
    N37->click();
}

void Tmain::Image7Click()
{
    close();
}

void Tmain::ToolButton1Click() { n90->click(); }
void Tmain::ToolButton2Click() { N1->click(); }
void Tmain::ToolButton4Click() { N4->click(); }
void Tmain::ToolButton5Click() { N5->click(); }
void Tmain::ToolButton6Click() { N6->click(); }
void Tmain::ToolButton7Click() { N7->click(); }
void Tmain::ToolButton8Click() { N8->click(); }
void Tmain::ToolButton10Click() { N10->click(); }
void Tmain::ToolButton11Click() { N11->click(); }
void Tmain::ToolButton13Click() { N18->click(); }
void Tmain::ToolButton14Click() { N19->click(); }
void Tmain::ToolButton16Click() { N37->click(); }
void Tmain::ToolButton17Click() { N43->click(); }
void Tmain::ToolButton18Click() { N40->click(); }
void Tmain::ToolButton19Click() { N39->click(); }
void Tmain::ToolButton21Click() { N3->click(); }

// Clock.

void Tmain::showtime()
{
    static const QString weekdays = QStringLiteral("日一二三四五六");
    const QDateTime now = SystemClock::current().nowLocal();
    const QDate date = now.date();
    datestr = QStringLiteral("%1年%2月%3日 星期").arg(date.year()).arg(date.month()).arg(date.day());
    datestr += weekdays.at(date.dayOfWeek() % 7); // dayOfWeek: Monday 1 ... Sunday 7
    const QTime time = now.time();
    timestr = QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
    const QString text = datestr + timestr;
    if (Panelshowtime->text() != text)
        Panelshowtime->setText(text);
}

void Tmain::Timer1Timer()
{
    main->showtime();
}

void Tmain::N16Click()
{
    if (N16->checked()) {
        Timer1->start();
        Panelshowtime->setText(timestr);
    } else {
        Timer1->stop();
        Panelshowtime->setText(datestr);
    }
}

// Skins: only the main window follows the menu; its frame takes its menu along.

void Tmain::WinXP1Click() { suiForm1->setUIStyle(UIStyle::WinXP); }
void Tmain::MacOS1Click() { suiForm1->setUIStyle(UIStyle::MacOS); }
void Tmain::Custom1Click() { suiForm1->setUIStyle(UIStyle::Custom); }
void Tmain::Protein1Click() { suiForm1->setUIStyle(UIStyle::Protein); }
void Tmain::DeepBlue1Click() { suiForm1->setUIStyle(UIStyle::DeepBlue); }
void Tmain::BlueGlass1Click() { suiForm1->setUIStyle(UIStyle::BlueGlass); }

} // namespace tolvane
