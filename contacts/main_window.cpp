/*
 * Builds the program's main window: a skinned frame with a menu bar, a cool bar holding tool
 * buttons and a clock panel, a side bar with clickable pictures, a background picture and a status
 * bar. The constructor builds every part, opens the contacts data, waits for startupPause and then
 * calls finishStartUp. The first show sizes the window and runs the login window modally, and the
 * window is not shown if it was closed during login. Tool buttons click menu items, so menu
 * handlers bound by addMenuItem run the commands. A 100 ms timer rewrites the shared clock texts,
 * resizes re-place the status bar, and side-bar moves re-place the pictures.
 */
#include "contacts/main_window.h"

#include "contacts/account_window.h"
#include "contacts/contact_editor.h"
#include "contacts/contacts_data.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/installation_settings.h"
#include "contacts/login_window.h"
#include "contacts/password_window.h"
#include "contacts/report_window.h"
#include "platform/image/picture.h"
#include "platform/os/system_clock.h"
#include "platform/ui/application.h"
#include "platform/ui/skin_frame.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

// These are at namespace scope, outside the anonymous namespace. updateClock rewrites them on each
// tick, and finishStartUp and toggleClock read them to fill the clock panel.
QString clockDateText;
QString clockTimeText;
namespace {

// Places and sizes of the frame's contents, in pixels.
constexpr int kCoolBarHeight = 33;
// Tool bar and tool-button sizes. With 16 buttons and 6 separators the row ends at 16*26 + 6*8 =
// 464, and the clock panel starts there.
constexpr int kToolBarWidth = 775;
constexpr int kToolBarHeight = 25;
constexpr int kToolButtonWidth = 26;
constexpr int kToolButtonHeight = 22;
constexpr int kToolSeparatorWidth = 8;
constexpr int kSideBarWidth = 110;
constexpr int kStatusBarHeight = 27;
constexpr std::array<int, 3> kStatusPanelWidths = {300, 150, 150}; // the last panel takes the rest
// These are window coordinates, not side-bar coordinates. Picture i goes at (32, 93 + i*64), so
// the seventh (i = 6) lies at (32, 477).
constexpr int kSidePictureLeft = 32;
constexpr int kSidePictureFirstTop = 93;
constexpr int kSidePictureStep = 64;
constexpr QSize kSidePictureSize(50, 52);

// Decodes the JPEG resource into an image through decodeJpegFile and converts it for use on
// labels.
QPixmap jpegPicture(const QString& resource)
{
    return QPixmap::fromImage(decodeJpegFile(resource));
}

// A child frame whose style combines the given shape and shadow bits, with a 1-pixel line. It is
// used for the cool bar, the gripper, the tool separators, the side bar and the background panel.
QFrame* panel(QWidget* parent, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(shape | shadow);
    frame->setLineWidth(1);
    return frame;
}

// Makes the item toggle its check mark when chosen. It starts unchecked unless told otherwise.
void autoCheck(MenuItem* item, bool checked = false)
{
    item->setAutoCheck(true);
    item->setChecked(checked);
}

// Marks the item as a radio item with the given group index. The records and skin items use group
// 0 and the music items use group 1.
void radio(MenuItem* item, int group)
{
    item->setRadioItem(true);
    item->setGroupIndex(group);
}

} // namespace

// Busy-waits in 20 ms sleeps until the UTC second count has moved at least 3 past its start. The
// +60 and %60 handle the wrap past a minute: starting at 58, the loop ends at second 1, since (1 -
// 58 + 60) % 60 = 3. It blocks its thread for between 2 and 3 seconds.
void startupPause()
{
    const int first = SystemClock::current().nowUtc().time().second();
    while ((SystemClock::current().nowUtc().time().second() - first + 60) % 60 < 3)
        QThread::msleep(20);
}

// Order matters: the frame and its widgets exist before data_.open(), and finishStartUp then works
// with both. Commands reach the other windows through windows_.
MainWindow::MainWindow(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent)
    : Form(parent), data_(contactsData), windows_(windows)
{
    createFrame();
    data_.open();
    finishStartUp();
}

// The window's parts, made before the database opens and finishStartUp runs.
void MainWindow::createFrame()
{
    setCaption(QStringLiteral("Velmi通讯录！欢迎你的使用！"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // The screen's top-left corner: the whole drawn title bar stays on the screen.
    move(0, 0);

    frame_ = new SkinFrame(this);
    frame_->setObjectName(QStringLiteral("frame"));
    // createMenu must run before createMenuBar, which builds from mainMenu_. It must also run
    // before createToolButtons, whose table reads the item pointers; built earlier, each button
    // would capture a null item.
    createMenu();
    QMenuBar* menuBar = mainMenu_.createMenuBar(frame_);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    frame_->setMenuBar(menuBar);

    // The rows hold the cool bar first, then the side bar and background in a row that takes all
    // remaining height.
    QVBoxLayout* rows = createClient();
    rows->addWidget(createCoolBar());
    // createToolButtons returns the x coordinate just past its last separator, and the clock panel
    // is placed from there.
    createClockPanel(createToolButtons());

    // The side bar beside the background pane.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(createSideBar());
    middle->addWidget(createBackground(), 1);
    rows->addLayout(middle, 1);

    // The status bar is made after the rows and is not added to them; layOutStatusBar places it.
    // The side pictures need sideBar_ to exist first.
    createStatusBar();
    createSidePictures();
    createClockTimer();

    // The client area gets its real size before the first layout, so layOutStatusBar uses real
    // dimensions. activate() then places sideBar_ so placeSidePictures can map coordinates. The
    // filter is installed last, so side-bar Move events come only once the pictures exist.
    client_->setGeometry(frame_->clientRect());
    layOutStatusBar();
    rows->activate();
    placeSidePictures();
    sideBar_->installEventFilter(this);
}

// What lies inside the frame's border, under its menu bar; its rows are returned.
QVBoxLayout* MainWindow::createClient()
{
    client_ = new QWidget(frame_);
    client_->setObjectName(QStringLiteral("client"));
    // The window's 8-point font, which the 185-pixel clock panel is made for; the menu bar
    // keeps the system's menu font.
    QFont windowFont = font();
    // Only the client widget and its children get this font, since the menu bar is a child of
    // frame_, not of client_.
    windowFont.setPointSize(8);
    client_->setFont(windowFont);
    auto* rows = new QVBoxLayout(client_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    return rows;
}

// The cool bar: one band, its gripper and the tool bar (the clock panel lies on it too).
QFrame* MainWindow::createCoolBar()
{
    // The gripper sits at x 3 and the tool bar at x 10, both 4 pixels down, inside the 33-pixel
    // band.
    coolBar_ = panel(client_, QFrame::Panel, QFrame::Raised);
    coolBar_->setObjectName(QStringLiteral("coolBar"));
    coolBar_->setFixedHeight(kCoolBarHeight);
    auto* gripper = panel(coolBar_, QFrame::VLine, QFrame::Raised);
    gripper->setObjectName(QStringLiteral("gripper"));
    gripper->setMidLineWidth(1);
    gripper->setGeometry(3, 4, 4, kToolBarHeight);
    toolBar_ = new QWidget(coolBar_);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setGeometry(10, 4, kToolBarWidth, kToolBarHeight);
    return coolBar_;
}

// The tool bar's buttons: each chooses the menu item of its command, so a disabled item is not
// chosen through its button either; a separator after each group. Returns where they end.
int MainWindow::createToolButtons()
{
    // Icon i comes from a resource named with i as two zero-padded decimal digits: 7 gives
    // tool07.png. The table below uses pictures 0 to 15.
    for (int i = 0; i < int(toolIcons_.size()); ++i)
        toolIcons_[size_t(i)] = QIcon(QStringLiteral(":/pictures/tool%1.png").arg(i, 2, 10, QLatin1Char('0')));

    // A row with a null button pointer is a separator. The table holds 6 of them, each stored in
    // toolSeparators_ by its running count.
    struct Tool {
        QToolButton** button; // nullptr: a separator
        const char* name;
        int picture;
        const char* hint;
        MenuItem* item;
    };
    const Tool tools[] = {
        {&previewButton_, "previewButton", 0, "打印预览", previewItem_},
        {&printButton_, "printButton", 1, "打印", printItem_},
        {nullptr, nullptr, 0, nullptr, nullptr},
        {&addButton_, "addButton", 2, "添加记录", addItem_},
        {&deleteButton_, "deleteButton", 3, "删除记录", deleteItem_},
        {&editButton_, "editButton", 4, "修改记录", editItem_},
        {&findButton_, "findButton", 5, "查找记录", findItem_},
        {&browseButton_, "browseButton", 6, "浏览记录", browseItem_},
        {nullptr, nullptr, 0, nullptr, nullptr},
        {&accountsButton_, "accountsButton", 7, "用户管理", accountsItem_},
        {&passwordButton_, "passwordButton", 8, "修改密码", passwordItem_},
        {nullptr, nullptr, 0, nullptr, nullptr},
        {&notepadButton_, "notepadButton", 9, "打开记事本", notepadItem_},
        {&calculatorButton_, "calculatorButton", 10, "打开计算器", calculatorItem_},
        {nullptr, nullptr, 0, nullptr, nullptr},
        {&helpButton_, "helpButton", 11, "帮助主题", helpItem_},
        {&aboutButton_, "aboutButton", 12, "关于本软件", aboutItem_},
        {&mailButton_, "mailButton", 13, "联系我们", mailItem_},
        {&homePageButton_, "homePageButton", 14, "打开主页", homePageItem_},
        {nullptr, nullptr, 0, nullptr, nullptr},
        {&exitButton_, "exitButton", 15, nullptr, exitItem_},
        {nullptr, nullptr, 0, nullptr, nullptr},
    };
    // left advances 26 per button and 8 per separator, giving each control's x.
    int left = 0;
    size_t separators = 0;
    for (const Tool& tool : tools) {
        if (!tool.button) {
            QFrame* separator = panel(toolBar_, QFrame::VLine, QFrame::Sunken);
            separator->setObjectName(QStringLiteral("toolSeparators%1").arg(separators));
            separator->setGeometry(left, 2, kToolSeparatorWidth, kToolButtonHeight);
            toolSeparators_[separators++] = separator;
            left += kToolSeparatorWidth;
            continue;
        }
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(toolIcons_[size_t(tool.picture)]);
        button->setIconSize(QSize(16, 16));
        button->setGeometry(left, 2, kToolButtonWidth, kToolButtonHeight);
        // The exit button has no hint, so it gets neither a tooltip nor a status tip.
        if (tool.hint) {
            button->setToolTip(QString::fromUtf8(tool.hint));
            button->setStatusTip(QString::fromUtf8(tool.hint));
        }
        // The lambda copies the item pointer when the button is made. The click then goes through
        // the item, with its handler and enabled state.
        connect(button, &QToolButton::clicked, this, [item = tool.item] { item->click(); });
        *tool.button = button;
        left += kToolButtonWidth;
    }
    return left;
}

// The clock panel on the tool bar, at left.
void MainWindow::createClockPanel(int left)
{
    clockPanel_ = new QLabel(toolBar_);
    clockPanel_->setObjectName(QStringLiteral("clockPanel"));
    clockPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clockPanel_->setAlignment(Qt::AlignCenter);
    // The panel is 185 wide and ends at 650, within the 775-pixel tool bar.
    clockPanel_->setGeometry(left + 1, 2, 185, 22); // one pixel after the last separator: 465
}

QFrame* MainWindow::createSideBar()
{
    sideBar_ = panel(client_, QFrame::Panel, QFrame::Raised);
    sideBar_->setObjectName(QStringLiteral("sideBar"));
    sideBar_->setCursor(Qt::ArrowCursor);
    return sideBar_;
}

// The background pane with its picture; backgroundPanel_ covers the pane whole, so the pane
// draws no bevel of its own.
QFrame* MainWindow::createBackground()
{
    // The pane holds backgroundPanel_ with no margins, and the panel keeps a 1-pixel margin around
    // the picture so its bevel stays visible.
    backgroundPane_ = new QFrame(client_);
    backgroundPane_->setObjectName(QStringLiteral("backgroundPane"));
    backgroundPane_->setCursor(Qt::ArrowCursor);
    auto* pane = new QVBoxLayout(backgroundPane_);
    pane->setContentsMargins(0, 0, 0, 0);
    backgroundPanel_ = panel(backgroundPane_, QFrame::Panel, QFrame::Raised);
    backgroundPanel_->setObjectName(QStringLiteral("backgroundPanel"));
    pane->addWidget(backgroundPanel_);
    auto* background = new QVBoxLayout(backgroundPanel_);
    background->setContentsMargins(1, 1, 1, 1);
    backgroundPicture_ = new QLabel(backgroundPanel_);
    backgroundPicture_->setObjectName(QStringLiteral("backgroundPicture"));
    // The picture stretches to fill the panel. A 1×1 minimum replaces the pixmap's size as the
    // minimum, so the layout can shrink the pane below the picture's natural size.
    backgroundPicture_->setScaledContents(true);
    backgroundPicture_->setPixmap(jpegPicture(QStringLiteral(":/pictures/background.jpg")));
    backgroundPicture_->setMinimumSize(1, 1);
    background->addWidget(backgroundPicture_);
    return backgroundPane_;
}

// The status bar: the hint panel and the three panels of the installation's settings. It keeps
// to the bottom of the frame, whole, however short the window: it lies outside the rows, which
// leave it its room (layOutStatusBar), and over the cool bar when there is none.
void MainWindow::createStatusBar()
{
    statusBar_ = new QFrame(client_);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setFixedHeight(kStatusBarHeight);
    statusBar_->setAutoFillBackground(true); // it may lie over the cool bar
    auto* panels = new QHBoxLayout(statusBar_);
    panels->setContentsMargins(0, 3, 0, 1);
    panels->setSpacing(2);
    // Panel 0 starts empty and gets its text from StatusTip events (see event). Panels 1 to 3 hold
    // the installation's author line, home page and mail address.
    const QString texts[] = {QString(), authorLine(), homePage(), mailAddress()};
    for (size_t i = 0; i < statusPanels_.size(); ++i) {
        QLabel* label = new QLabel(texts[i], statusBar_);
        label->setObjectName(QStringLiteral("statusPanels%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(1);
        // The first three panels get fixed widths of 300, 150 and 150 and do not stretch. The
        // fourth has stretch 1 and takes whatever width is left.
        if (i < kStatusPanelWidths.size())
            label->setFixedWidth(kStatusPanelWidths[i]);
        panels->addWidget(label, i < kStatusPanelWidths.size() ? 0 : 1);
        statusPanels_[i] = label;
    }
}

// The side-bar pictures lie on the side bar, which clips them, at fixed places in the window
// (placeSidePictures).
void MainWindow::createSidePictures()
{
    struct Picture {
        QLabel** member;
        const char* name;
        const char* hint;
    };
    const Picture pictures[] = {
        {&addPicture_, "addPicture", "添加记录"},       {&editPicture_, "editPicture", "修改记录"},
        {&browsePicture_, "browsePicture", "浏览记录"}, {&findPicture_, "findPicture", "查找记录"},
        {&printPicture_, "printPicture", "打印记录"},   {&helpPicture_, "helpPicture", "帮助主题"},
        {&exitPicture_, "exitPicture", "退出"},
    };
    // Picture i uses side(i+1).jpg, so the first is side1.jpg. Each label gets this window as
    // event filter, which is how its clicks reach eventFilter.
    for (int i = 0; i < 7; ++i) {
        auto* picture = new QLabel(sideBar_);
        picture->setObjectName(QString::fromLatin1(pictures[i].name));
        picture->setScaledContents(true);
        picture->setPixmap(jpegPicture(QStringLiteral(":/pictures/side%1.jpg").arg(i + 1)));
        picture->resize(kSidePictureSize);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setToolTip(QString::fromUtf8(pictures[i].hint));
        picture->setStatusTip(QString::fromUtf8(pictures[i].hint));
        picture->installEventFilter(this);
        *pictures[i].member = picture;
    }
}

// The clock runs from the window's creation; its ticks come once messages are handled.
void MainWindow::createClockTimer()
{
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    // The text can change up to ten times a second, but updateClock rewrites the panel only when
    // the text differs.
    clockTimer_->setInterval(100);
    connect(clockTimer_, &QTimer::timeout, this, &MainWindow::updateClock);
    clockTimer_->start();
}

void MainWindow::layOutStatusBar()
{
    // isVisibleTo tests the status bar's own shown state relative to client_, so it works before
    // the window is first shown. When hidden, the rows get the bottom 27 pixels back.
    const bool shown = statusBar_->isVisibleTo(client_);
    client_->layout()->setContentsMargins(0, 0, 0, shown ? kStatusBarHeight : 0);
    // The bar always sits at the client's bottom edge: with a client 500 high it lies at y 473.
    // raise() keeps it above the cool bar when the rows are squeezed.
    statusBar_->setGeometry(0, client_->height() - kStatusBarHeight, client_->width(), kStatusBarHeight);
    statusBar_->raise();
}

// The pictures keep their places in the window wherever the side bar lies (it moves up when
// the tool bar is hidden).
void MainWindow::placeSidePictures()
{
    // mapFrom turns each fixed window point into side-bar coordinates. When hiding the cool bar
    // moves the side bar up by 33, every picture moves 33 down inside it and stays put on screen.
    QLabel* pictures[] = {addPicture_,   editPicture_, browsePicture_, findPicture_,
                          printPicture_, helpPicture_, exitPicture_};
    for (int i = 0; i < 7; ++i)
        pictures[i]->move(
            sideBar_->mapFrom(this, QPoint(kSidePictureLeft, kSidePictureFirstTop + i * kSidePictureStep)));
}

// Appends to menu an item named name (the member that holds it) that runs handler when chosen.
MenuItem* MainWindow::addMenuItem(MenuItem* menu, const char* name, const QString& caption,
                                  void (MainWindow::*handler)())
{
    // Items made with no handler get no onClick. These are the top menus, submenus, separators
    // (caption "-") and the loop item.
    MenuItem* item = menu->add(caption);
    item->setName(QString::fromLatin1(name));
    if (handler)
        item->onClick = [this, handler] { (this->*handler)(); };
    return item;
}

void MainWindow::createMenu()
{
    // The order of these calls is the order of the menus on the menu bar.
    mainMenu_.setName(QStringLiteral("mainMenu"));
    createFileMenu();
    createRecordsMenu();
    createViewMenu();
    createToolsMenu();
    createHelpMenu();
    // The menu's shortcuts (F1) work in every window of the program, modal ones too.
    Application::instance().addShortcutMenu(&mainMenu_);
}

void MainWindow::createFileMenu()
{
    fileMenu_ = addMenuItem(&mainMenu_, "fileMenu", QStringLiteral("文件(&F)"));
    previewItem_ = addMenuItem(fileMenu_, "previewItem", QStringLiteral("打印预览"), &MainWindow::previewReport);
    printItem_ = addMenuItem(fileMenu_, "printItem", QStringLiteral("打　　印"), &MainWindow::printReport);
    fileSeparator_ = addMenuItem(fileMenu_, "fileSeparator", QStringLiteral("-"));
    exitItem_ = addMenuItem(fileMenu_, "exitItem", QStringLiteral("退出系统"), &MainWindow::exitProgram);
}

void MainWindow::createRecordsMenu()
{
    recordsMenu_ = addMenuItem(&mainMenu_, "recordsMenu", QStringLiteral("操作(&O)"));
    addItem_ = addMenuItem(recordsMenu_, "addItem", QStringLiteral("添　　加"), &MainWindow::addContact);
    deleteItem_ = addMenuItem(recordsMenu_, "deleteItem", QStringLiteral("删　　除"), &MainWindow::deleteContact);
    editItem_ = addMenuItem(recordsMenu_, "editItem", QStringLiteral("修　　改"), &MainWindow::editContact);
    findItem_ = addMenuItem(recordsMenu_, "findItem", QStringLiteral("查　　询"), &MainWindow::findContacts);
    browseItem_ = addMenuItem(recordsMenu_, "browseItem", QStringLiteral("浏　　览"), &MainWindow::browseContacts);
    // The five record commands share radio group 0.
    for (MenuItem* item : {addItem_, deleteItem_, editItem_, findItem_, browseItem_})
        radio(item, 0);
    recordsSeparator_ = addMenuItem(recordsMenu_, "recordsSeparator", QStringLiteral("-"));
    accountsItem_ = addMenuItem(recordsMenu_, "accountsItem", QStringLiteral("用户管理"), &MainWindow::manageAccounts);
    passwordItem_ = addMenuItem(recordsMenu_, "passwordItem", QStringLiteral("修改密码"), &MainWindow::changePassword);
}

void MainWindow::createViewMenu()
{
    viewMenu_ = addMenuItem(&mainMenu_, "viewMenu", QStringLiteral("视图(&V)"));
    toolBarItem_ = addMenuItem(viewMenu_, "toolBarItem", QStringLiteral("工具栏"), &MainWindow::toggleToolBar);
    // The tool bar, status bar and clock items start checked because those parts start shown.
    autoCheck(toolBarItem_, true);
    statusBarItem_ = addMenuItem(viewMenu_, "statusBarItem", QStringLiteral("状态栏"), &MainWindow::toggleStatusBar);
    autoCheck(statusBarItem_, true);
    viewSeparator_ = addMenuItem(viewMenu_, "viewSeparator", QStringLiteral("-"));
    createSkinMenu();
    clockItem_ = addMenuItem(viewMenu_, "clockItem", QStringLiteral("日期时间"), &MainWindow::toggleClock);
    autoCheck(clockItem_, true);
}

void MainWindow::createSkinMenu()
{
    skinMenu_ = addMenuItem(viewMenu_, "skinMenu", QStringLiteral("换皮肤"));
    xpSkinItem_ = addMenuItem(skinMenu_, "xpSkinItem", QStringLiteral("WinXP"), &MainWindow::useXpSkin);
    macSkinItem_ = addMenuItem(skinMenu_, "macSkinItem", QStringLiteral("MacOS"), &MainWindow::useMacSkin);
    customSkinItem_ = addMenuItem(skinMenu_, "customSkinItem", QStringLiteral("Custom"), &MainWindow::useCustomSkin);
    proteinSkinItem_ =
        addMenuItem(skinMenu_, "proteinSkinItem", QStringLiteral("Protein"), &MainWindow::useProteinSkin);
    deepBlueSkinItem_ =
        addMenuItem(skinMenu_, "deepBlueSkinItem", QStringLiteral("DeepBlue"), &MainWindow::useDeepBlueSkin);
    blueGlassSkinItem_ =
        addMenuItem(skinMenu_, "blueGlassSkinItem", QStringLiteral("BlueGlass"), &MainWindow::useBlueGlassSkin);
    // All six skins share group 0, and only WinXP starts checked.
    for (MenuItem* item :
         {xpSkinItem_, macSkinItem_, customSkinItem_, proteinSkinItem_, deepBlueSkinItem_, blueGlassSkinItem_}) {
        radio(item, 0);
        autoCheck(item, item == xpSkinItem_);
    }
}

// The tools menu holds the games and the music menus, then the backup.
void MainWindow::createToolsMenu()
{
    toolsMenu_ = addMenuItem(&mainMenu_, "toolsMenu", QStringLiteral("工具(&T)"));
    notepadItem_ = addMenuItem(toolsMenu_, "notepadItem", QStringLiteral("记事本"), &MainWindow::startNotepad);
    calculatorItem_ = addMenuItem(toolsMenu_, "calculatorItem", QStringLiteral("计算器"), &MainWindow::startCalculator);
    toolsSeparator_ = addMenuItem(toolsMenu_, "toolsSeparator", QStringLiteral("-"));
    createGamesMenu();
    createMusicMenu();
    backupItem_ = addMenuItem(toolsMenu_, "backupItem", QStringLiteral("系统备份"), &MainWindow::backUp);
}

void MainWindow::createGamesMenu()
{
    gamesMenu_ = addMenuItem(toolsMenu_, "gamesMenu", QStringLiteral("游　戏"));
    minesweeperItem_ =
        addMenuItem(gamesMenu_, "minesweeperItem", QStringLiteral("扫　雷"), &MainWindow::startMinesweeper);
    solitaireItem_ = addMenuItem(gamesMenu_, "solitaireItem", QStringLiteral("纸  牌"), &MainWindow::startSolitaire);
    gomokuItem_ = addMenuItem(gamesMenu_, "gomokuItem", QStringLiteral("五子棋"), &MainWindow::startGomoku);
    flowerElfItem_ = addMenuItem(gamesMenu_, "flowerElfItem", QStringLiteral("花精灵"), &MainWindow::startFlowerElf);
    petItem_ = addMenuItem(gamesMenu_, "petItem", QStringLiteral("小宠物"), &MainWindow::startPet);
    fortuneTellerItem_ =
        addMenuItem(gamesMenu_, "fortuneTellerItem", QStringLiteral("算命器"), &MainWindow::startFortuneTeller);
}

void MainWindow::createMusicMenu()
{
    musicMenu_ = addMenuItem(toolsMenu_, "musicMenu", QStringLiteral("音　乐"));
    defaultSongItem_ =
        addMenuItem(musicMenu_, "defaultSongItem", QStringLiteral("默认音乐"), &MainWindow::playDefaultSong);
    stopMusicItem_ = addMenuItem(musicMenu_, "stopMusicItem", QStringLiteral("停止音乐"), &MainWindow::stopMusic);
    // The stop item starts disabled.
    stopMusicItem_->setEnabled(false);
    loopItem_ = addMenuItem(musicMenu_, "loopItem", QStringLiteral("是否循环"));
    autoCheck(loopItem_);
    newSongItem_ = addMenuItem(musicMenu_, "newSongItem", QStringLiteral("听新音乐"), &MainWindow::playNewSong);
    songsMenu_ = addMenuItem(musicMenu_, "songsMenu", QStringLiteral("选择音乐"));
    believeInYourselfItem_ = addMenuItem(songsMenu_, "believeInYourselfItem", QStringLiteral("相信自己"),
                                         &MainWindow::playBelieveInYourself);
    loveSoHeavyItem_ =
        addMenuItem(songsMenu_, "loveSoHeavyItem", QStringLiteral("爱那么重"), &MainWindow::playLoveSoHeavy);
    loveWithoutRegretItem_ = addMenuItem(songsMenu_, "loveWithoutRegretItem", QStringLiteral("爱不后悔"),
                                         &MainWindow::playLoveWithoutRegret);
    trueLoveItem_ = addMenuItem(songsMenu_, "trueLoveItem", QStringLiteral("真爱无敌"), &MainWindow::playTrueLove);
    // The seven play and stop items share radio group 1, all unchecked at first. loopItem_ is not
    // in the group and checks on its own.
    for (MenuItem* item : {defaultSongItem_, stopMusicItem_, newSongItem_, believeInYourselfItem_, loveSoHeavyItem_,
                           loveWithoutRegretItem_, trueLoveItem_}) {
        radio(item, 1);
        autoCheck(item);
    }
}

void MainWindow::createHelpMenu()
{
    helpMenu_ = addMenuItem(&mainMenu_, "helpMenu", QStringLiteral("帮助(&H)"));
    helpItem_ = addMenuItem(helpMenu_, "helpItem", QStringLiteral("帮助主题"), &MainWindow::openHelp);
    // F1 reaches every window through the shortcut menu registered in createMenu.
    helpItem_->setShortCut(QKeySequence(Qt::Key_F1));
    helpSeparator_ = addMenuItem(helpMenu_, "helpSeparator", QStringLiteral("-"));
    homePageItem_ = addMenuItem(helpMenu_, "homePageItem", QStringLiteral("作者主页"), &MainWindow::openHomePage);
    mailItem_ = addMenuItem(helpMenu_, "mailItem", QStringLiteral("与我联系"), &MainWindow::writeMail);
    aboutSeparator_ = addMenuItem(helpMenu_, "aboutSeparator", QStringLiteral("-"));
    aboutItem_ = addMenuItem(helpMenu_, "aboutItem", QStringLiteral("关于软件"), &MainWindow::showAbout);
}

void MainWindow::finishStartUp()
{
    // The pause runs after data_.open() and before finishOpening, holding the constructor for
    // about three seconds.
    startupPause();
    data_.finishOpening(); // an error reading the contacts ends the creation here
    // The panel shows the shared date text until the timer's first tick writes date and time.
    clockPanel_->setText(clockDateText);
    // The side bar keeps its width at the left edge; the layout gives the panes the rest of
    // the room between the tool bar and the status bar, at any screen size.
    sideBar_->setFixedWidth(kSideBarWidth);
}

void MainWindow::sizeAndLogIn()
{
    // Sets the height to 600 and then the width to 800 before the login window runs. The login
    // window is modal, so it runs while this window is still unshown.
    resize(width(), 600);
    resize(800, height());
    windows_.loginWindow->showModal();
}

void MainWindow::setVisible(bool visible)
{
    // Only the first show runs the login, and loginShown_ stops it from running again. closed_ is
    // cleared first so that a close accepted during login can be seen, and the show is then
    // dropped.
    if (visible && !loginShown_ && !isVisible()) {
        loginShown_ = true;
        closed_ = false;
        sizeAndLogIn();
        if (closed_)
            return;
    }
    Form::setVisible(visible);
}

bool MainWindow::event(QEvent* event)
{
    // Qt sends these for the control under the mouse, and an empty tip clears the panel. Returning
    // true keeps the event from going further.
    if (event->type() == QEvent::StatusTip) {
        // The automatic hint: the status tip of the control under the mouse.
        statusPanels_[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    const bool handled = Form::event(event);
    // closed_ is set only after Form has accepted the close, which lets setVisible tell that login
    // ended in a close.
    if (event->type() == QEvent::Close && event->isAccepted())
        closed_ = true;
    return handled;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only on the side bar and the pictures. Side-bar events pass on after
    // a Move re-places the pictures.
    if (watched == sideBar_) {
        if (event->type() == QEvent::Move)
            placeSidePictures();
        return Form::eventFilter(watched, event);
    }
    // A side-bar picture is clicked when the left button goes down and comes up on it.
    auto* picture = qobject_cast<QLabel*>(watched);
    // Any other QLabel reaching this filter is one of the seven pictures. Its presses, and every
    // non-left button, are swallowed. Only a left release inside the label's rect runs a command,
    // so releasing outside does nothing.
    if (picture && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (event->type() == QEvent::MouseButtonRelease && picture->rect().contains(mouse->position().toPoint())) {
            Application::instance().guard([this, picture] {
                // Add, edit and help go through their menu items' click. Browse and find bring
                // their windows to the front instead of showing them modally, and print opens the
                // preview directly.
                if (picture == addPicture_)
                    chooseAddItem();
                else if (picture == editPicture_)
                    chooseEditItem();
                else if (picture == browsePicture_)
                    showFieldView();
                else if (picture == findPicture_)
                    showFindWindow();
                else if (picture == printPicture_)
                    previewReport();
                else if (picture == helpPicture_)
                    chooseHelpItem();
                else if (picture == exitPicture_)
                    exitProgram();
            });
        }
        return true;
    }
    return Form::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The client area follows the frame's client rect. The status bar is then placed again at the
    // new bottom.
    client_->setGeometry(frame_->clientRect());
    layOutStatusBar();
}

// Commands.

void MainWindow::previewReport()
{
    windows_.reportWindow->report()->preview();
}

void MainWindow::printReport()
{
    windows_.reportWindow->report()->print();
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::addContact()
{
    windows_.contactEditor->showModal();
}

void MainWindow::deleteContact()
{
    // Delete and edit set the editor's mode before showing it modally, while addContact shows it
    // without setting one.
    windows_.contactEditor->enableDelete();
    windows_.contactEditor->showModal();
}

void MainWindow::editContact()
{
    windows_.contactEditor->enableEdit();
    windows_.contactEditor->showModal();
}

void MainWindow::findContacts()
{
    windows_.findWindow->showModal();
}

void MainWindow::browseContacts()
{
    windows_.fieldView->showModal();
}

void MainWindow::manageAccounts()
{
    windows_.accountWindow->showModal();
}

void MainWindow::changePassword()
{
    windows_.passwordWindow->showModal();
}

void MainWindow::toggleToolBar()
{
    // Hiding or showing the cool bar moves the side bar. Its Move event then re-places the
    // pictures through eventFilter.
    coolBar_->setVisible(toolBarItem_->checked());
}

void MainWindow::toggleStatusBar()
{
    // Re-laying gives the rows the bar's 27 pixels, or takes them back.
    statusBar_->setVisible(statusBarItem_->checked());
    layOutStatusBar();
}

void MainWindow::chooseAddItem()
{
    addItem_->click();
}

void MainWindow::chooseEditItem()
{
    editItem_->click();
}

void MainWindow::showFieldView()
{
    windows_.fieldView->bringToFront();
}

void MainWindow::showFindWindow()
{
    windows_.findWindow->bringToFront();
}

// The picture's hint says 帮助主题: it opens the help as that menu item does.
void MainWindow::chooseHelpItem()
{
    helpItem_->click();
}

// Clock.

void MainWindow::updateClock()
{
    // dayOfWeek % 7 maps Sunday (7) to index 0 and Monday to 1, matching the order of the
    // characters here. A Wednesday gives 3.
    static const QString weekdays = QStringLiteral("日一二三四五六");
    const QDateTime now = SystemClock::current().nowLocal();
    const QDate date = now.date();
    // The date is followed by the weekday character. The time is written with two digits per
    // field, so 9:05:07 becomes 09:05:07, and it is joined to the date with no separator.
    clockDateText = QStringLiteral("%1年%2月%3日 星期").arg(date.year()).arg(date.month()).arg(date.day());
    clockDateText += weekdays.at(date.dayOfWeek() % 7); // dayOfWeek: Monday 1 ... Sunday 7
    const QTime time = now.time();
    clockTimeText = QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
    const QString text = clockDateText + clockTimeText;
    if (clockPanel_->text() != text)
        clockPanel_->setText(text);
}

void MainWindow::toggleClock()
{
    // Turning the clock on restarts the timer and shows only the time until the next tick writes
    // both. Turning it off stops the timer and leaves the date from its last tick.
    if (clockItem_->checked()) {
        clockTimer_->start();
        clockPanel_->setText(clockTimeText);
    } else {
        clockTimer_->stop();
        clockPanel_->setText(clockDateText);
    }
}

// Skins: only the main window follows the menu; its frame takes its menu along.

void MainWindow::useXpSkin()
{
    // Each skin sets only frame_'s style. The radio grouping keeps one skin item checked.
    frame_->setUIStyle(UIStyle::WinXP);
}
void MainWindow::useMacSkin()
{
    frame_->setUIStyle(UIStyle::MacOS);
}
void MainWindow::useCustomSkin()
{
    frame_->setUIStyle(UIStyle::Custom);
}
void MainWindow::useProteinSkin()
{
    frame_->setUIStyle(UIStyle::Protein);
}
void MainWindow::useDeepBlueSkin()
{
    frame_->setUIStyle(UIStyle::DeepBlue);
}
void MainWindow::useBlueGlassSkin()
{
    frame_->setUIStyle(UIStyle::BlueGlass);
}

} // namespace tolvane
