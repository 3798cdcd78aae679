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
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

QString clockDateText;
QString clockTimeText;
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

void autoCheck(MenuItem* item, bool checked = false)
{
    item->setAutoCheck(true);
    item->setChecked(checked);
}

void radio(MenuItem* item, int group)
{
    item->setRadioItem(true);
    item->setGroupIndex(group);
}

} // namespace

void startupPause()
{
    const int first = SystemClock::current().nowUtc().time().second();
    while ((SystemClock::current().nowUtc().time().second() - first + 60) % 60 < 3)
        QThread::msleep(20);
}

MainWindow::MainWindow(ContactsData& data, const ContactsWindows& windows, QWidget* parent)
    : Form(parent), data_(data), windows_(windows)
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

    frame = new SkinFrame(this);
    createMenu();
    frame->setMenuBar(mainMenu.createMenuBar(frame));

    QVBoxLayout* rows = createClient();
    rows->addWidget(createCoolBar());
    createClockPanel(createToolButtons());

    // The side bar beside the background pane.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(createSideBar());
    middle->addWidget(createBackground(), 1);
    rows->addLayout(middle, 1);

    createStatusBar();
    createSidePictures();
    createClockTimer();

    client_->setGeometry(frame->clientRect());
    layOutStatusBar();
    rows->activate();
    placeSidePictures();
    sideBar->installEventFilter(this);
}

// What lies inside the frame's border, under its menu bar; its rows are returned.
QVBoxLayout* MainWindow::createClient()
{
    client_ = new QWidget(frame);
    // The window's 8-point font, which the 185-pixel clock panel is made for; the menu bar
    // keeps the system's menu font.
    QFont windowFont = font();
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
    coolBar = panel(client_, QFrame::Panel, QFrame::Raised);
    coolBar->setFixedHeight(kCoolBarHeight);
    auto* gripper = panel(coolBar, QFrame::VLine, QFrame::Raised);
    gripper->setMidLineWidth(1);
    gripper->setGeometry(3, 4, 4, kToolBarHeight);
    toolBar = new QWidget(coolBar);
    toolBar->setGeometry(10, 4, kToolBarWidth, kToolBarHeight);
    return coolBar;
}

// The tool bar's buttons: each chooses the menu item of its command, so a disabled item is not
// chosen through its button either; a separator after each group. Returns where they end.
int MainWindow::createToolButtons()
{
    for (int i = 0; i < int(toolIcons.size()); ++i)
        toolIcons[size_t(i)] = QIcon(QStringLiteral(":/pictures/tool%1.png").arg(i, 2, 10, QLatin1Char('0')));

    struct Tool {
        QToolButton** button; // nullptr: a separator
        int picture;
        const char* hint;
        MenuItem* item;
    };
    const Tool tools[] = {
        {&previewButton, 0, "打印预览", previewItem},
        {&printButton, 1, "打印", printItem},
        {nullptr, 0, nullptr, nullptr},
        {&addButton, 2, "添加记录", addItem},
        {&deleteButton, 3, "删除记录", deleteItem},
        {&editButton, 4, "修改记录", editItem},
        {&findButton, 5, "查找记录", findItem},
        {&browseButton, 6, "浏览记录", browseItem},
        {nullptr, 0, nullptr, nullptr},
        {&accountsButton, 7, "用户管理", accountsItem},
        {&passwordButton, 8, "修改密码", passwordItem},
        {nullptr, 0, nullptr, nullptr},
        {&notepadButton, 9, "打开记事本", notepadItem},
        {&calculatorButton, 10, "打开计算器", calculatorItem},
        {nullptr, 0, nullptr, nullptr},
        {&helpButton, 11, "帮助主题", helpItem},
        {&aboutButton, 12, "关于本软件", aboutItem},
        {&mailButton, 13, "联系我们", mailItem},
        {&homePageButton, 14, "打开主页", homePageItem},
        {nullptr, 0, nullptr, nullptr},
        {&exitButton, 15, nullptr, exitItem},
        {nullptr, 0, nullptr, nullptr},
    };
    int left = 0;
    size_t separators = 0;
    for (const Tool& tool : tools) {
        if (!tool.button) {
            QFrame* separator = panel(toolBar, QFrame::VLine, QFrame::Sunken);
            separator->setGeometry(left, 2, kToolSeparatorWidth, kToolButtonHeight);
            toolSeparators[separators++] = separator;
            left += kToolSeparatorWidth;
            continue;
        }
        auto* button = new QToolButton(toolBar);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(toolIcons[size_t(tool.picture)]);
        button->setIconSize(QSize(16, 16));
        button->setGeometry(left, 2, kToolButtonWidth, kToolButtonHeight);
        if (tool.hint) {
            button->setToolTip(QString::fromUtf8(tool.hint));
            button->setStatusTip(QString::fromUtf8(tool.hint));
        }
        connect(button, &QToolButton::clicked, this, [item = tool.item] { item->click(); });
        *tool.button = button;
        left += kToolButtonWidth;
    }
    return left;
}

// The clock panel on the tool bar, at left.
void MainWindow::createClockPanel(int left)
{
    clockPanel = new QLabel(toolBar);
    clockPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clockPanel->setAlignment(Qt::AlignCenter);
    clockPanel->setGeometry(left + 1, 2, 185, 22); // one pixel after the last separator: 465
}

QFrame* MainWindow::createSideBar()
{
    sideBar = panel(client_, QFrame::Panel, QFrame::Raised);
    sideBar->setCursor(Qt::ArrowCursor);
    return sideBar;
}

// The background pane with its picture; backgroundPanel covers the pane whole, so the pane
// draws no bevel of its own.
QFrame* MainWindow::createBackground()
{
    backgroundPane = new QFrame(client_);
    backgroundPane->setCursor(Qt::ArrowCursor);
    auto* pane = new QVBoxLayout(backgroundPane);
    pane->setContentsMargins(0, 0, 0, 0);
    backgroundPanel = panel(backgroundPane, QFrame::Panel, QFrame::Raised);
    pane->addWidget(backgroundPanel);
    auto* background = new QVBoxLayout(backgroundPanel);
    background->setContentsMargins(1, 1, 1, 1);
    backgroundPicture = new QLabel(backgroundPanel);
    backgroundPicture->setScaledContents(true);
    backgroundPicture->setPixmap(jpegPicture(QStringLiteral(":/pictures/background.jpg")));
    backgroundPicture->setMinimumSize(1, 1);
    background->addWidget(backgroundPicture);
    return backgroundPane;
}

// The status bar: the hint panel and the three panels of the installation's settings. It keeps
// to the bottom of the frame, whole, however short the window: it lies outside the rows, which
// leave it its room (layOutStatusBar), and over the cool bar when there is none.
void MainWindow::createStatusBar()
{
    statusBar = new QFrame(client_);
    statusBar->setFixedHeight(kStatusBarHeight);
    statusBar->setAutoFillBackground(true); // it may lie over the cool bar
    auto* panels = new QHBoxLayout(statusBar);
    panels->setContentsMargins(0, 3, 0, 1);
    panels->setSpacing(2);
    const QString texts[] = {QString(), authorLine(), homePage(), mailAddress()};
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        QLabel* label = new QLabel(texts[i], statusBar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(1);
        if (i < kStatusPanelWidths.size())
            label->setFixedWidth(kStatusPanelWidths[i]);
        panels->addWidget(label, i < kStatusPanelWidths.size() ? 0 : 1);
        statusPanels[i] = label;
    }
}

// The side-bar pictures lie on the side bar, which clips them, at fixed places in the window
// (placeSidePictures).
void MainWindow::createSidePictures()
{
    QLabel** pictures[] = {&addPicture,   &editPicture, &browsePicture, &findPicture,
                           &printPicture, &helpPicture, &exitPicture};
    const char* hints[] = {"添加记录", "修改记录", "浏览记录", "查找记录", "打印记录", "帮助主题", "退出"};
    for (int i = 0; i < 7; ++i) {
        auto* picture = new QLabel(sideBar);
        picture->setScaledContents(true);
        picture->setPixmap(jpegPicture(QStringLiteral(":/pictures/side%1.jpg").arg(i + 1)));
        picture->resize(kSidePictureSize);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setToolTip(QString::fromUtf8(hints[i]));
        picture->setStatusTip(QString::fromUtf8(hints[i]));
        picture->installEventFilter(this);
        *pictures[i] = picture;
    }
}

// The clock runs from the window's creation; its ticks come once messages are handled.
void MainWindow::createClockTimer()
{
    clockTimer = new QTimer(this);
    clockTimer->setInterval(100);
    connect(clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    clockTimer->start();
}

void MainWindow::layOutStatusBar()
{
    const bool shown = statusBar->isVisibleTo(client_);
    client_->layout()->setContentsMargins(0, 0, 0, shown ? kStatusBarHeight : 0);
    statusBar->setGeometry(0, client_->height() - kStatusBarHeight, client_->width(), kStatusBarHeight);
    statusBar->raise();
}

// The pictures keep their places in the window wherever the side bar lies (it moves up when
// the tool bar is hidden).
void MainWindow::placeSidePictures()
{
    QLabel* pictures[] = {addPicture, editPicture, browsePicture, findPicture, printPicture, helpPicture, exitPicture};
    for (int i = 0; i < 7; ++i)
        pictures[i]->move(
            sideBar->mapFrom(this, QPoint(kSidePictureLeft, kSidePictureFirstTop + i * kSidePictureStep)));
}

// Appends to menu an item named name (the member that holds it) that runs handler when chosen.
MenuItem* MainWindow::addMenuItem(MenuItem* menu, const char* name, const QString& caption,
                                  void (MainWindow::*handler)())
{
    MenuItem* item = menu->add(caption);
    item->setName(QString::fromLatin1(name));
    if (handler)
        item->onClick = [this, handler] { (this->*handler)(); };
    return item;
}

void MainWindow::createMenu()
{
    mainMenu.setName(QStringLiteral("mainMenu"));
    createFileMenu();
    createRecordsMenu();
    createViewMenu();
    createToolsMenu();
    createHelpMenu();
    // The menu's shortcuts (F1) work in every window of the program, modal ones too.
    Application::instance().addShortcutMenu(&mainMenu);
}

void MainWindow::createFileMenu()
{
    fileMenu = addMenuItem(&mainMenu, "fileMenu", QStringLiteral("文件(&F)"));
    previewItem = addMenuItem(fileMenu, "previewItem", QStringLiteral("打印预览"), &MainWindow::previewReport);
    printItem = addMenuItem(fileMenu, "printItem", QStringLiteral("打　　印"), &MainWindow::printReport);
    fileSeparator = addMenuItem(fileMenu, "fileSeparator", QStringLiteral("-"));
    exitItem = addMenuItem(fileMenu, "exitItem", QStringLiteral("退出系统"), &MainWindow::exitProgram);
}

void MainWindow::createRecordsMenu()
{
    recordsMenu = addMenuItem(&mainMenu, "recordsMenu", QStringLiteral("操作(&O)"));
    addItem = addMenuItem(recordsMenu, "addItem", QStringLiteral("添　　加"), &MainWindow::addContact);
    deleteItem = addMenuItem(recordsMenu, "deleteItem", QStringLiteral("删　　除"), &MainWindow::deleteContact);
    editItem = addMenuItem(recordsMenu, "editItem", QStringLiteral("修　　改"), &MainWindow::editContact);
    findItem = addMenuItem(recordsMenu, "findItem", QStringLiteral("查　　询"), &MainWindow::findContacts);
    browseItem = addMenuItem(recordsMenu, "browseItem", QStringLiteral("浏　　览"), &MainWindow::browseContacts);
    for (MenuItem* item : {addItem, deleteItem, editItem, findItem, browseItem})
        radio(item, 0);
    recordsSeparator = addMenuItem(recordsMenu, "recordsSeparator", QStringLiteral("-"));
    accountsItem = addMenuItem(recordsMenu, "accountsItem", QStringLiteral("用户管理"), &MainWindow::manageAccounts);
    passwordItem = addMenuItem(recordsMenu, "passwordItem", QStringLiteral("修改密码"), &MainWindow::changePassword);
}

void MainWindow::createViewMenu()
{
    viewMenu = addMenuItem(&mainMenu, "viewMenu", QStringLiteral("视图(&V)"));
    toolBarItem = addMenuItem(viewMenu, "toolBarItem", QStringLiteral("工具栏"), &MainWindow::toggleToolBar);
    autoCheck(toolBarItem, true);
    statusBarItem = addMenuItem(viewMenu, "statusBarItem", QStringLiteral("状态栏"), &MainWindow::toggleStatusBar);
    autoCheck(statusBarItem, true);
    viewSeparator = addMenuItem(viewMenu, "viewSeparator", QStringLiteral("-"));
    createSkinMenu();
    clockItem = addMenuItem(viewMenu, "clockItem", QStringLiteral("日期时间"), &MainWindow::toggleClock);
    autoCheck(clockItem, true);
}

void MainWindow::createSkinMenu()
{
    skinMenu = addMenuItem(viewMenu, "skinMenu", QStringLiteral("换皮肤"));
    xpSkinItem = addMenuItem(skinMenu, "xpSkinItem", QStringLiteral("WinXP"), &MainWindow::useXpSkin);
    macSkinItem = addMenuItem(skinMenu, "macSkinItem", QStringLiteral("MacOS"), &MainWindow::useMacSkin);
    customSkinItem = addMenuItem(skinMenu, "customSkinItem", QStringLiteral("Custom"), &MainWindow::useCustomSkin);
    proteinSkinItem = addMenuItem(skinMenu, "proteinSkinItem", QStringLiteral("Protein"), &MainWindow::useProteinSkin);
    deepBlueSkinItem =
        addMenuItem(skinMenu, "deepBlueSkinItem", QStringLiteral("DeepBlue"), &MainWindow::useDeepBlueSkin);
    blueGlassSkinItem =
        addMenuItem(skinMenu, "blueGlassSkinItem", QStringLiteral("BlueGlass"), &MainWindow::useBlueGlassSkin);
    for (MenuItem* item :
         {xpSkinItem, macSkinItem, customSkinItem, proteinSkinItem, deepBlueSkinItem, blueGlassSkinItem}) {
        radio(item, 0);
        autoCheck(item, item == xpSkinItem);
    }
}

// The tools menu holds the games and the music menus, then the backup.
void MainWindow::createToolsMenu()
{
    toolsMenu = addMenuItem(&mainMenu, "toolsMenu", QStringLiteral("工具(&T)"));
    notepadItem = addMenuItem(toolsMenu, "notepadItem", QStringLiteral("记事本"), &MainWindow::startNotepad);
    calculatorItem = addMenuItem(toolsMenu, "calculatorItem", QStringLiteral("计算器"), &MainWindow::startCalculator);
    toolsSeparator = addMenuItem(toolsMenu, "toolsSeparator", QStringLiteral("-"));
    createGamesMenu();
    createMusicMenu();
    backupItem = addMenuItem(toolsMenu, "backupItem", QStringLiteral("系统备份"), &MainWindow::backUp);
}

void MainWindow::createGamesMenu()
{
    gamesMenu = addMenuItem(toolsMenu, "gamesMenu", QStringLiteral("游　戏"));
    minesweeperItem =
        addMenuItem(gamesMenu, "minesweeperItem", QStringLiteral("扫　雷"), &MainWindow::startMinesweeper);
    solitaireItem = addMenuItem(gamesMenu, "solitaireItem", QStringLiteral("纸  牌"), &MainWindow::startSolitaire);
    gomokuItem = addMenuItem(gamesMenu, "gomokuItem", QStringLiteral("五子棋"), &MainWindow::startGomoku);
    flowerElfItem = addMenuItem(gamesMenu, "flowerElfItem", QStringLiteral("花精灵"), &MainWindow::startFlowerElf);
    petItem = addMenuItem(gamesMenu, "petItem", QStringLiteral("小宠物"), &MainWindow::startPet);
    fortuneTellerItem =
        addMenuItem(gamesMenu, "fortuneTellerItem", QStringLiteral("算命器"), &MainWindow::startFortuneTeller);
}

void MainWindow::createMusicMenu()
{
    musicMenu = addMenuItem(toolsMenu, "musicMenu", QStringLiteral("音　乐"));
    defaultSongItem =
        addMenuItem(musicMenu, "defaultSongItem", QStringLiteral("默认音乐"), &MainWindow::playDefaultSong);
    stopMusicItem = addMenuItem(musicMenu, "stopMusicItem", QStringLiteral("停止音乐"), &MainWindow::stopMusic);
    stopMusicItem->setEnabled(false);
    loopItem = addMenuItem(musicMenu, "loopItem", QStringLiteral("是否循环"));
    autoCheck(loopItem);
    newSongItem = addMenuItem(musicMenu, "newSongItem", QStringLiteral("听新音乐"), &MainWindow::playNewSong);
    songsMenu = addMenuItem(musicMenu, "songsMenu", QStringLiteral("选择音乐"));
    believeInYourselfItem =
        addMenuItem(songsMenu, "believeInYourselfItem", QStringLiteral("相信自己"), &MainWindow::playBelieveInYourself);
    loveSoHeavyItem =
        addMenuItem(songsMenu, "loveSoHeavyItem", QStringLiteral("爱那么重"), &MainWindow::playLoveSoHeavy);
    loveWithoutRegretItem =
        addMenuItem(songsMenu, "loveWithoutRegretItem", QStringLiteral("爱不后悔"), &MainWindow::playLoveWithoutRegret);
    trueLoveItem = addMenuItem(songsMenu, "trueLoveItem", QStringLiteral("真爱无敌"), &MainWindow::playTrueLove);
    for (MenuItem* item : {defaultSongItem, stopMusicItem, newSongItem, believeInYourselfItem, loveSoHeavyItem,
                           loveWithoutRegretItem, trueLoveItem}) {
        radio(item, 1);
        autoCheck(item);
    }
}

void MainWindow::createHelpMenu()
{
    helpMenu = addMenuItem(&mainMenu, "helpMenu", QStringLiteral("帮助(&H)"));
    helpItem = addMenuItem(helpMenu, "helpItem", QStringLiteral("帮助主题"), &MainWindow::openHelp);
    helpItem->setShortCut(QKeySequence(Qt::Key_F1));
    helpSeparator = addMenuItem(helpMenu, "helpSeparator", QStringLiteral("-"));
    homePageItem = addMenuItem(helpMenu, "homePageItem", QStringLiteral("作者主页"), &MainWindow::openHomePage);
    mailItem = addMenuItem(helpMenu, "mailItem", QStringLiteral("与我联系"), &MainWindow::writeMail);
    aboutSeparator = addMenuItem(helpMenu, "aboutSeparator", QStringLiteral("-"));
    aboutItem = addMenuItem(helpMenu, "aboutItem", QStringLiteral("关于软件"), &MainWindow::showAbout);
}

void MainWindow::finishStartUp()
{
    startupPause();
    data_.finishOpening(); // an error reading the contacts ends the creation here
    clockPanel->setText(clockDateText);
    // The side bar keeps its width at the left edge; the layout gives the panes the rest of
    // the room between the tool bar and the status bar, at any screen size.
    sideBar->setFixedWidth(kSideBarWidth);
}

void MainWindow::sizeAndLogIn()
{
    resize(width(), 600);
    resize(800, height());
    windows_.loginWindow->showModal();
}

void MainWindow::setVisible(bool visible)
{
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
    if (event->type() == QEvent::StatusTip) {
        // The automatic hint: the status tip of the control under the mouse.
        statusPanels[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    const bool handled = Form::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        closed_ = true;
    return handled;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sideBar) {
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
                if (picture == addPicture)
                    chooseAddItem();
                else if (picture == editPicture)
                    chooseEditItem();
                else if (picture == browsePicture)
                    showFieldView();
                else if (picture == findPicture)
                    showFindWindow();
                else if (picture == printPicture)
                    previewReport();
                else if (picture == helpPicture)
                    chooseHelpItem();
                else if (picture == exitPicture)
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
    client_->setGeometry(frame->clientRect());
    layOutStatusBar();
}

// Commands.

void MainWindow::previewReport()
{
    windows_.reportWindow->report->preview();
}

void MainWindow::printReport()
{
    windows_.reportWindow->report->print();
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
    windows_.contactEditor->deleteButton->setEnabled(true);
    windows_.contactEditor->showModal();
}

void MainWindow::editContact()
{
    windows_.contactEditor->editButton->setEnabled(true);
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
    coolBar->setVisible(toolBarItem->checked());
}

void MainWindow::toggleStatusBar()
{
    statusBar->setVisible(statusBarItem->checked());
    layOutStatusBar();
}

void MainWindow::chooseAddItem()
{
    addItem->click();
}

void MainWindow::chooseEditItem()
{
    editItem->click();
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
    helpItem->click();
}

// Clock.

void MainWindow::updateClock()
{
    static const QString weekdays = QStringLiteral("日一二三四五六");
    const QDateTime now = SystemClock::current().nowLocal();
    const QDate date = now.date();
    clockDateText = QStringLiteral("%1年%2月%3日 星期").arg(date.year()).arg(date.month()).arg(date.day());
    clockDateText += weekdays.at(date.dayOfWeek() % 7); // dayOfWeek: Monday 1 ... Sunday 7
    const QTime time = now.time();
    clockTimeText = QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
    const QString text = clockDateText + clockTimeText;
    if (clockPanel->text() != text)
        clockPanel->setText(text);
}

void MainWindow::toggleClock()
{
    if (clockItem->checked()) {
        clockTimer->start();
        clockPanel->setText(clockTimeText);
    } else {
        clockTimer->stop();
        clockPanel->setText(clockDateText);
    }
}

// Skins: only the main window follows the menu; its frame takes its menu along.

void MainWindow::useXpSkin()
{
    frame->setUIStyle(UIStyle::WinXP);
}
void MainWindow::useMacSkin()
{
    frame->setUIStyle(UIStyle::MacOS);
}
void MainWindow::useCustomSkin()
{
    frame->setUIStyle(UIStyle::Custom);
}
void MainWindow::useProteinSkin()
{
    frame->setUIStyle(UIStyle::Protein);
}
void MainWindow::useDeepBlueSkin()
{
    frame->setUIStyle(UIStyle::DeepBlue);
}
void MainWindow::useBlueGlassSkin()
{
    frame->setUIStyle(UIStyle::BlueGlass);
}

} // namespace tolvane
