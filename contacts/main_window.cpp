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

    client_ = new QWidget(frame);
    // The window's 8-point font, which the 185-pixel clock panel is made for; the menu bar
    // keeps the system's menu font.
    QFont windowFont = font();
    windowFont.setPointSize(8);
    client_->setFont(windowFont);
    auto* rows = new QVBoxLayout(client_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // The cool bar: one band, its gripper, the tool bar and the clock panel.
    coolBar = panel(client_, QFrame::Panel, QFrame::Raised);
    coolBar->setFixedHeight(kCoolBarHeight);
    auto* gripper = panel(coolBar, QFrame::VLine, QFrame::Raised);
    gripper->setMidLineWidth(1);
    gripper->setGeometry(3, 4, 4, kToolBarHeight);
    toolBar = new QWidget(coolBar);
    toolBar->setGeometry(10, 4, kToolBarWidth, kToolBarHeight);
    rows->addWidget(coolBar);

    for (int i = 0; i < int(toolIcons.size()); ++i)
        toolIcons[size_t(i)] = QIcon(QStringLiteral(":/pictures/tool%1.png").arg(i, 2, 10, QLatin1Char('0')));

    // The tool bar: each button chooses the menu item of its command, so a disabled item is not
    // chosen through its button either; a separator after each group.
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

    clockPanel = new QLabel(toolBar);
    clockPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clockPanel->setAlignment(Qt::AlignCenter);
    clockPanel->setGeometry(left + 1, 2, 185, 22); // one pixel after the last separator: 465

    // The side bar beside the background pane.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    sideBar = panel(client_, QFrame::Panel, QFrame::Raised);
    sideBar->setCursor(Qt::ArrowCursor);
    middle->addWidget(sideBar);
    // backgroundPanel covers the second pane whole, so the pane draws no bevel of its own.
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
    middle->addWidget(backgroundPane, 1);
    rows->addLayout(middle, 1);

    // The status bar: the hint panel and the three panels of the installation's settings.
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
    // The status bar keeps to the bottom of the frame, whole, however short the window: it
    // lies outside the rows, which leave it its room, and over the cool bar when there is none.

    // The side-bar pictures lie on the side bar, which clips them, at fixed places in the window.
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

    // The clock runs from the window's creation; its ticks come once messages are handled.
    clockTimer = new QTimer(this);
    clockTimer->setInterval(100);
    connect(clockTimer, &QTimer::timeout, this, &MainWindow::onClockTimer);
    clockTimer->start();

    client_->setGeometry(frame->clientRect());
    layOutStatusBar();
    rows->activate();
    placeSidePictures();
    sideBar->installEventFilter(this);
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

void MainWindow::createMenu()
{
    const auto autoCheck = [](MenuItem* item, bool checked = false) {
        item->setAutoCheck(true);
        item->setChecked(checked);
    };
    const auto radio = [](MenuItem* item, int group) {
        item->setRadioItem(true);
        item->setGroupIndex(group);
    };
    const auto on = [this](MenuItem* item, void (MainWindow::*handler)()) {
        item->onClick = [this, handler] { (this->*handler)(); };
    };

    fileMenu = mainMenu.add("文件(&F)");
    previewItem = fileMenu->add("打印预览");
    on(previewItem, &MainWindow::previewReport);
    printItem = fileMenu->add("打　　印");
    on(printItem, &MainWindow::printReport);
    fileSeparator = fileMenu->add("-");
    exitItem = fileMenu->add("退出系统");
    on(exitItem, &MainWindow::exitProgram);

    recordsMenu = mainMenu.add("操作(&O)");
    addItem = recordsMenu->add("添　　加");
    on(addItem, &MainWindow::addContact);
    deleteItem = recordsMenu->add("删　　除");
    on(deleteItem, &MainWindow::deleteContact);
    editItem = recordsMenu->add("修　　改");
    on(editItem, &MainWindow::editContact);
    findItem = recordsMenu->add("查　　询");
    on(findItem, &MainWindow::findContacts);
    browseItem = recordsMenu->add("浏　　览");
    on(browseItem, &MainWindow::browseContacts);
    for (MenuItem* item : {addItem, deleteItem, editItem, findItem, browseItem})
        radio(item, 0);
    recordsSeparator = recordsMenu->add("-");
    accountsItem = recordsMenu->add("用户管理");
    on(accountsItem, &MainWindow::manageAccounts);
    passwordItem = recordsMenu->add("修改密码");
    on(passwordItem, &MainWindow::changePassword);

    viewMenu = mainMenu.add("视图(&V)");
    toolBarItem = viewMenu->add("工具栏");
    autoCheck(toolBarItem, true);
    on(toolBarItem, &MainWindow::toggleToolBar);
    statusBarItem = viewMenu->add("状态栏");
    autoCheck(statusBarItem, true);
    on(statusBarItem, &MainWindow::toggleStatusBar);
    viewSeparator = viewMenu->add("-");
    skinMenu = viewMenu->add("换皮肤");
    xpSkinItem = skinMenu->add("WinXP");
    on(xpSkinItem, &MainWindow::useXpSkin);
    macSkinItem = skinMenu->add("MacOS");
    on(macSkinItem, &MainWindow::useMacSkin);
    customSkinItem = skinMenu->add("Custom");
    on(customSkinItem, &MainWindow::useCustomSkin);
    proteinSkinItem = skinMenu->add("Protein");
    on(proteinSkinItem, &MainWindow::useProteinSkin);
    deepBlueSkinItem = skinMenu->add("DeepBlue");
    on(deepBlueSkinItem, &MainWindow::useDeepBlueSkin);
    blueGlassSkinItem = skinMenu->add("BlueGlass");
    on(blueGlassSkinItem, &MainWindow::useBlueGlassSkin);
    for (MenuItem* item :
         {xpSkinItem, macSkinItem, customSkinItem, proteinSkinItem, deepBlueSkinItem, blueGlassSkinItem}) {
        radio(item, 0);
        autoCheck(item, item == xpSkinItem);
    }
    clockItem = viewMenu->add("日期时间");
    autoCheck(clockItem, true);
    on(clockItem, &MainWindow::toggleClock);

    toolsMenu = mainMenu.add("工具(&T)");
    notepadItem = toolsMenu->add("记事本");
    on(notepadItem, &MainWindow::startNotepad);
    calculatorItem = toolsMenu->add("计算器");
    on(calculatorItem, &MainWindow::startCalculator);
    toolsSeparator = toolsMenu->add("-");
    gamesMenu = toolsMenu->add("游　戏");
    minesweeperItem = gamesMenu->add("扫　雷");
    on(minesweeperItem, &MainWindow::startMinesweeper);
    solitaireItem = gamesMenu->add("纸  牌");
    on(solitaireItem, &MainWindow::startSolitaire);
    gomokuItem = gamesMenu->add("五子棋");
    on(gomokuItem, &MainWindow::startGomoku);
    flowerElfItem = gamesMenu->add("花精灵");
    on(flowerElfItem, &MainWindow::startFlowerElf);
    petItem = gamesMenu->add("小宠物");
    on(petItem, &MainWindow::startPet);
    fortuneTellerItem = gamesMenu->add("算命器");
    on(fortuneTellerItem, &MainWindow::startFortuneTeller);
    musicMenu = toolsMenu->add("音　乐");
    defaultSongItem = musicMenu->add("默认音乐");
    on(defaultSongItem, &MainWindow::playDefaultSong);
    stopMusicItem = musicMenu->add("停止音乐");
    on(stopMusicItem, &MainWindow::stopMusic);
    stopMusicItem->setEnabled(false);
    loopItem = musicMenu->add("是否循环");
    autoCheck(loopItem);
    newSongItem = musicMenu->add("听新音乐");
    on(newSongItem, &MainWindow::playNewSong);
    songsMenu = musicMenu->add("选择音乐");
    believeInYourselfItem = songsMenu->add("相信自己");
    on(believeInYourselfItem, &MainWindow::playBelieveInYourself);
    loveSoHeavyItem = songsMenu->add("爱那么重");
    on(loveSoHeavyItem, &MainWindow::playLoveSoHeavy);
    loveWithoutRegretItem = songsMenu->add("爱不后悔");
    on(loveWithoutRegretItem, &MainWindow::playLoveWithoutRegret);
    trueLoveItem = songsMenu->add("真爱无敌");
    on(trueLoveItem, &MainWindow::playTrueLove);
    for (MenuItem* item : {defaultSongItem, stopMusicItem, newSongItem, believeInYourselfItem, loveSoHeavyItem,
                           loveWithoutRegretItem, trueLoveItem}) {
        radio(item, 1);
        autoCheck(item);
    }
    backupItem = toolsMenu->add("系统备份");
    on(backupItem, &MainWindow::backUp);

    helpMenu = mainMenu.add("帮助(&H)");
    helpItem = helpMenu->add("帮助主题");
    helpItem->setShortCut(QKeySequence(Qt::Key_F1));
    on(helpItem, &MainWindow::openHelp);
    helpSeparator = helpMenu->add("-");
    homePageItem = helpMenu->add("作者主页");
    on(homePageItem, &MainWindow::openHomePage);
    mailItem = helpMenu->add("与我联系");
    on(mailItem, &MainWindow::writeMail);
    aboutSeparator = helpMenu->add("-");
    aboutItem = helpMenu->add("关于软件");
    on(aboutItem, &MainWindow::showAbout);

    // The menu's shortcuts (F1) work in every window of the program, modal ones too.
    Application::instance().addShortcutMenu(&mainMenu);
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
                    onAddPictureClicked();
                else if (picture == editPicture)
                    onEditPictureClicked();
                else if (picture == browsePicture)
                    onBrowsePictureClicked();
                else if (picture == findPicture)
                    onFindPictureClicked();
                else if (picture == printPicture)
                    onPrintPictureClicked();
                else if (picture == helpPicture)
                    onHelpPictureClicked();
                else if (picture == exitPicture)
                    onExitPictureClicked();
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

void MainWindow::onAddPictureClicked()
{
    addItem->click();
}

void MainWindow::onEditPictureClicked()
{
    editItem->click();
}

void MainWindow::onBrowsePictureClicked()
{
    windows_.fieldView->bringToFront();
}

void MainWindow::onFindPictureClicked()
{
    windows_.findWindow->bringToFront();
}

void MainWindow::onPrintPictureClicked()
{
    windows_.reportWindow->report()->preview();
}

// The picture's hint says 帮助主题: it opens the help as that menu item does.
void MainWindow::onHelpPictureClicked()
{
    helpItem->click();
}

void MainWindow::onExitPictureClicked()
{
    close();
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

void MainWindow::onClockTimer()
{
    updateClock();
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
