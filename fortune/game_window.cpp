/*
 * Builds the game window and runs the draw of a four-digit code whose fortune comes from lib.dat.
 * All controls sit on a client of fixed size under the menu bar. The menus, tool buttons, mode
 * radio buttons and typing edit lead to handlers that share drawnCode_, which the code label shows
 * as it grows. In manual mode each Enter adds a digit taken from the typed text. In random mode,
 * and for 随机, four digits come from RandomNumbers. Each lookUpFortune passes steps that show the
 * message and reset state for the next draw. Every way of closing goes through closeAllowed.
 */
#include "fortune/game_window.h"

#include "fortune/about_box.h"
#include "fortune/fortune_file.h"
#include "fortune/game_controls.h"
#include "fortune/game_settings.h"
#include "fortune/gbk_text.h"
#include "fortune/help_window.h"
#include "fortune/random_numbers.h"
#include "platform/os/desktop.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace augurel {

namespace {

// The tool bar at the top, the game panel and the status bar at the bottom are all placed by hand
// inside this area.
constexpr int kClientWidth = 536;
constexpr int kClientHeight = 329;

// A fixed light grey, not a palette role, so this text colour is the same under every desktop
// theme.
const QColor silver(192, 192, 192);

QColor systemColor(QPalette::ColorRole role)
{
    return QApplication::palette().color(role);
}

QFont panelFont()
{
    // The stand-in for 宋体 at a character height of 14 pixels.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(14);
    return font;
}

QIcon picture(int index)
{
    // Index n maps to resource :/pictures/tooln.png, shared by a menu item and its tool button.
    return QIcon(QStringLiteral(":/pictures/tool%1.png").arg(index));
}

// A control's colour and font colour, in every state; an invalid colour keeps the control's
// own.
void setColors(QWidget* widget, const QColor& background, const QColor& text)
{
    // A scroll area (the memo) shows its viewport's base colour, other controls fill their face
    // with their own background role.
    const bool scrolls = qobject_cast<QAbstractScrollArea*>(widget) != nullptr;
    const QPalette::ColorRole backgroundRole = scrolls ? QPalette::Base : widget->backgroundRole();
    QPalette palette = widget->palette();
    // All three groups are set, so the colours hold while the window is inactive and on disabled
    // controls such as the instructions memo.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (background.isValid())
            palette.setColor(group, backgroundRole, background);
        if (text.isValid()) {
            palette.setColor(group, QPalette::WindowText, text);
            palette.setColor(group, QPalette::Text, text);
            palette.setColor(group, QPalette::ButtonText, text);
        }
    }
    widget->setPalette(palette);
    // Without auto-fill a plain widget such as the mode frame leaves its background unpainted, and
    // the colour would not show.
    if (background.isValid() && !scrolls)
        widget->setAutoFillBackground(true);
}

// Appends a digit to a code, keeping at most its first four characters.
void appendDigit(QByteArray& code, int digit)
{
    // A fifth or later digit is dropped; '0' + digit is a digit character only for 0 to 9.
    if (code.size() < 4)
        code.append(static_cast<char>('0' + digit));
}

} // namespace

GameWindow::GameWindow(QWidget* parent) : Form(parent)
{
    setCaption(gameTitle() + QStringLiteral("  作者：") + authorName() + QStringLiteral("  版权所有(C)"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // Single border: no maximize button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont formFont(QStringLiteral("WenQuanYi Micro Hei"));
    formFont.setPixelSize(12);
    setFont(formFont);

    // The panel is built before the constructor's last lines, which use typingEdit_ and
    // confirmButton_; the status bar comes last, so it lies above the panel.
    buildMenus();
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    buildPanel(client);
    buildToolBar(client);
    buildStatusBar(client);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client);
    // With a fixed size constraint the window keeps its size hint, the 536 × 329 client plus the
    // menu bar, so together with the flags above it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    move(200, 116);

    flatLook_.addMenu(fileMenu_->menu());
    flatLook_.addMenu(helpMenu_->menu());
    flatLook_.setActive(true);

#if QT_CONFIG(sessionmanager)
    // Logging off asks the close question too; No keeps the session going.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // A hidden window, such as after the start-up check failed, or a session that allows no
        // dialog lets the logout go on without a question.
        if (!isVisible() || !manager.allowsInteraction())
            return;
        const bool canClose = closeAllowed();
        // The answer is in, so interaction is handed back before any cancel.
        manager.release();
        if (!canClose)
            manager.cancel();
    });
#endif

    typingEdit_->setFocus();
    // Manual mode is on at start, and there 确  定 has no use.
    confirmButton_->setEnabled(false);
    // Runs last, after the whole window exists; runFortuneGame reads the result and ends the
    // program without showing the window.
    dataFileMissing_ = !checkDataFile();
}

GameWindow::~GameWindow() = default;

// Both are held through QPointer, so a companion that has been deleted reads as null and its
// command then does nothing.
void GameWindow::setCompanions(HelpWindow* help, AboutBox* about)
{
    helpWindow_ = help;
    aboutBox_ = about;
}

HelpWindow* GameWindow::helpWindow() const
{
    return helpWindow_;
}

AboutBox* GameWindow::aboutBox() const
{
    return aboutBox_;
}

void GameWindow::buildMenus()
{
    // Each item has its member's name, by which code finds it.
    const auto add = [](MenuItem* parent, const char* name, const QString& caption, int pictureIndex,
                        std::function<void()> onClick) {
        MenuItem* item = parent->add(caption);
        item->setName(QString::fromLatin1(name));
        if (pictureIndex >= 0)
            item->action()->setIcon(picture(pictureIndex));
        item->onClick = std::move(onClick);
        return item;
    };
    mainMenu_.setName(QStringLiteral("mainMenu"));
    fileMenu_ = add(&mainMenu_, "fileMenu", QStringLiteral("文件(&F)"), -1, nullptr);
    startItem_ = add(fileMenu_, "startItem", QStringLiteral("开始"), 0, [this] { startGame(); });
    randomItem_ = add(fileMenu_, "randomItem", QStringLiteral("随机"), 6, [this] { drawAtRandom(); });
    fileMenu_->add(QStringLiteral("-"));
    fileExitItem_ = add(fileMenu_, "fileExitItem", QStringLiteral("退出"), 1, [this] { exitGame(); });
    helpMenu_ = add(&mainMenu_, "helpMenu", QStringLiteral("帮助(&H)"), -1, nullptr);
    helpItem_ = add(helpMenu_, "helpItem", QStringLiteral("帮助"), 4, [this] { showHelp(); });
    aboutItem_ = add(helpMenu_, "aboutItem", QStringLiteral("关于"), 2, [this] { showAbout(); });
    helpMenu_->add(QStringLiteral("-"));
    helpExitItem_ = add(helpMenu_, "helpExitItem", QStringLiteral("退出"), 1, [this] { exitGame(); });
    // Made after every item exists, from the whole tree under mainMenu_.
    menuBar_ = mainMenu_.createMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
}

void GameWindow::buildToolBar(QWidget* client)
{
    toolBar_ = new QToolBar(client);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setGeometry(0, 0, kClientWidth, 26);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const auto button = [this](const QString& name, int pictureIndex, const QString& hint,
                               void (GameWindow::*handler)()) {
        QAction* action = toolBar_->addAction(picture(pictureIndex), QString());
        action->setObjectName(name);
        action->setToolTip(hint);
        // The status tip reaches event() below and appears in status panel 0.
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this,
                [this, handler] { Application::instance().guard([this, handler] { (this->*handler)(); }); });
        if (QWidget* widget = toolBar_->widgetForAction(action))
            widget->setFixedSize(23, 22);
        return action;
    };
    startButton_ = button(QStringLiteral("startButton"), 0, QStringLiteral("开始！"), &GameWindow::startGame);
    randomButton_ = button(QStringLiteral("randomButton"), 6, QStringLiteral("随机算命！"), &GameWindow::drawAtRandom);
    fileExitButton_ =
        button(QStringLiteral("fileExitButton"), 1, QStringLiteral("退出本软件！"), &GameWindow::exitGame);
    toolBar_->addSeparator();
    helpButton_ = button(QStringLiteral("helpButton"), 4, QStringLiteral("软件帮助！"), &GameWindow::showHelp);
    aboutButton_ = button(QStringLiteral("aboutButton"), 2, QStringLiteral("关于本软件！"), &GameWindow::showAbout);
    toolBar_->addSeparator();
    helpExitButton_ =
        button(QStringLiteral("helpExitButton"), 1, QStringLiteral("退出本软件！"), &GameWindow::exitGame);
    toolBar_->addSeparator();
    mailButton_ = button(QStringLiteral("mailButton"), 3, QStringLiteral("欢迎给作者写信：") + mailAddress(),
                         &GameWindow::writeToAuthor);
    homePageButton_ = button(QStringLiteral("homePageButton"), 5, QStringLiteral("欢迎访问作者的主页：") + homePage(),
                             &GameWindow::visitHomePage);
}

void GameWindow::buildStatusBar(QWidget* client)
{
    statusBar_ = new QStatusBar(client);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(false);
    statusBar_->setGeometry(0, kClientHeight - 25, kClientWidth, 25);
    // Five widths for the five panels; panel 0 starts empty and receives the hints.
    const int widths[] = {80, 60, 80, 190, 100};
    const QString texts[] = {QString(), authorName(), QStringLiteral("QQ：000000"), mailAddress(),
                             QStringLiteral("版权所有©") + authorName()};
    // statusPanels_ holds 5 entries, matching both arrays.
    for (size_t i = 0; i < statusPanels_.size(); ++i) {
        auto* panel = new QLabel(texts[i], statusBar_);
        panel->setObjectName(QStringLiteral("statusPanels%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar_->addWidget(panel);
        statusPanels_[i] = panel;
    }
    statusBar_->raise();
}

void GameWindow::buildPanel(QWidget* client)
{
    gamePanel_ = new QFrame(client);
    gamePanel_->setObjectName(QStringLiteral("gamePanel"));
    // One pixel wider than the client on each side, so the raised frame's side edges fall outside
    // it.
    gamePanel_->setGeometry(-1, 25, 538, 281);
    gamePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The font is set before the parts are built, so the memo inherits it before setLines measures
    // its blanks.
    gamePanel_->setFont(panelFont());
    buildInstructions();
    buildModeSwitch();
    buildCodeEntry();
    buildButtons();

    // Tab moves from the edit to 手动算命, 确  定 and 取  消; 随机算命 is not in the chain.
    chainTabOrder({typingEdit_, manualModeButton_, confirmButton_, cancelButton_});
}

void GameWindow::buildInstructions()
{
    // A line height of 14 matches the 14-pixel panel font.
    instructionsMemo_ = new LinesMemo(14, gamePanel_);
    instructionsMemo_->setObjectName(QStringLiteral("instructionsMemo"));
    instructionsMemo_->setGeometry(0, 0, 537, 89);
    instructionsMemo_->setFrameShape(QFrame::NoFrame);
    // Silver text on the colour of tool-tip text (dark on most desktops).
    setColors(instructionsMemo_, systemColor(QPalette::ToolTipText), silver);
    // Each blank is half a Chinese character wide once setLines runs, so 23 blanks indent by 11.5
    // characters, and the heading's 30 blanks by 15.
    const QString line = QString(23, QLatin1Char(' '));
    instructionsMemo_->setLines(
        {QString(30, QLatin1Char(' ')) + QStringLiteral("提示："), line + QStringLiteral("请你将双手放到键盘上！"),
         line + QStringLiteral("请在你的心中许个心愿！"), line + QStringLiteral("请随意在键上敲击几次！"),
         line + QStringLiteral("然后用手慢慢敲击回车！ "), line + QStringLiteral("请重复这样的操作四次！"),
         QString(10, QLatin1Char(' ')), QString(14, QLatin1Char(' '))});
    // Disabled, so the player cannot focus or edit it; the Disabled colours set above keep its
    // look.
    instructionsMemo_->setEnabled(false);
}

void GameWindow::buildModeSwitch()
{
    modePanel_ = new QFrame(gamePanel_);
    modePanel_->setObjectName(QStringLiteral("modePanel"));
    modePanel_->setGeometry(0, 89, 537, 37);
    modePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setColors(modePanel_, systemColor(QPalette::WindowText), QColor());

    manualModeButton_ = new QRadioButton(QStringLiteral("手动算命"), modePanel_);
    manualModeButton_->setObjectName(QStringLiteral("manualModeButton"));
    manualModeButton_->setGeometry(41, 10, 113, 17);
    setColors(manualModeButton_, QColor(), silver);
    const QString manualHint = QStringLiteral("点击手动算命！你将需要自己动手操作！");
    manualModeButton_->setToolTip(manualHint);
    manualModeButton_->setStatusTip(manualHint);
    // Checked before the toggled handlers are connected, so chooseManualMode does not run now,
    // before typingEdit_ and codeLabel_ exist (buildCodeEntry runs after this).
    manualModeButton_->setChecked(true);

    randomModeButton_ = new QRadioButton(QStringLiteral("随机算命"), modePanel_);
    randomModeButton_->setObjectName(QStringLiteral("randomModeButton"));
    randomModeButton_->setGeometry(293, 11, 113, 16);
    setColors(randomModeButton_, systemColor(QPalette::ButtonText), silver);
    const QString randomHint = QStringLiteral("点击随机算命！你将不要做任何操作！只须点确定或回车即可！");
    randomModeButton_->setToolTip(randomHint);
    randomModeButton_->setStatusTip(randomHint);

    // A radio button's handler runs when it becomes selected, by a click or from code.
    connect(manualModeButton_, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires for the button that turns off, so a switch between modes runs only
        // the handler of the newly chosen mode.
        if (on)
            Application::instance().guard([this] { chooseManualMode(); });
    });
    connect(randomModeButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Application::instance().guard([this] { chooseRandomMode(); });
    });
}

void GameWindow::buildCodeEntry()
{
    typingEdit_ = new KeyPressEdit(gamePanel_);
    typingEdit_->setObjectName(QStringLiteral("typingEdit"));
    typingEdit_->setGeometry(77, 176, 359, 22);
    typingEdit_->setPasswordChar(QLatin1Char('|'));
    const QString editHint = QStringLiteral("请你随意在键盘上敲击几次！然后再重复这样操作四次！");
    typingEdit_->setToolTip(editHint);
    typingEdit_->setStatusTip(editHint);
    typingEdit_->onKeyPress = [this](QChar& key) { takeTypedKey(key); };

    codeLabel_ = new QLabel(gamePanel_);
    codeLabel_->setObjectName(QStringLiteral("codeLabel"));
    codeLabel_->move(440, 176);
    // Setting the empty text also sizes the label, which is only moved, never given a size.
    setCodeText(QString());
}

void GameWindow::buildButtons()
{
    // Enter and Space click the button that has the focus.
    confirmButton_ = new QPushButton(QStringLiteral("确  定"), gamePanel_);
    confirmButton_->setObjectName(QStringLiteral("confirmButton"));
    confirmButton_->setGeometry(105, 228, 75, 25);
    confirmButton_->setAutoDefault(true);
    onClick(confirmButton_, this, &GameWindow::drawRandomCode);

    cancelButton_ = new QPushButton(QStringLiteral("取  消"), gamePanel_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(323, 228, 75, 25);
    cancelButton_->setAutoDefault(true);
    onClick(cancelButton_, this, &GameWindow::exitGame);
}

void GameWindow::setCodeText(const QString& text)
{
    codeLabel_->setText(text);
    // The label grows with each digit and keeps its left edge at x 440.
    codeLabel_->adjustSize();
}

void GameWindow::takeTypedKey(QChar& key)
{
    // Random mode hides the label, so a typed key shows it again.
    codeLabel_->setVisible(true);
    if (key == QLatin1Char('\r')) {
        // Enter is swallowed, so the edit does not act on it.
        key = QChar();
        // The digit is the GBK byte count of the typed text modulo 3, with 0 read as 3: "abcd" has
        // 4 bytes and gives 1, "ab" gives 2, "abc" and an empty edit give 3.
        int n = gbkByteCount(typingEdit_->text()) % 3;
        typingEdit_->clear();
        if (n == 0)
            n = 3;
        appendDigit(drawnCode_, n);
        setCodeText(codeLabel_->text() + QString::number(n));
    }
    // This check runs on every key, not only on Enter. A match clears drawnCode_, so the next keys
    // start a new code. Without a match the code stays at four digits, and each further key beeps
    // and looks it up again.
    if (drawnCode_.size() == 4) {
        DesktopSeam::current().beep();
        // lookUpFortune reads the code again at each comparison, so clearing drawnCode_ in the
        // first match makes later records fail to match: only the first matching record is shown.
        lookUpFortune(drawnCode_, [this](const FortuneRecord& record) {
            showMatchMessage(record);
            drawnCode_.clear();
            setCodeText(QString());
        });
    }
}

void GameWindow::drawRandomCode()
{
    // In manual mode the code comes from typing, so 确  定 does nothing.
    if (manualModeButton_->isChecked())
        return;
    RandomNumbers& random = RandomNumbers::current();
    // Reseeded before every draw.
    random.reseed();
    QByteArray code;
    for (int i = 0; i < 4; ++i)
        appendDigit(code, random.below(3) + 1);
    // The code is a local that the steps never change, so every record with this code is shown, in
    // file order.
    lookUpFortune(code, [this](const FortuneRecord& record) {
        DesktopSeam::current().beep();
        typingEdit_->setEnabled(false);
        showMatchMessage(record);
    });
}

void GameWindow::drawAtRandom()
{
    typingEdit_->clear();
    setCodeText(QString());
    drawnCode_.clear();
    // The edit stays disabled while the code is looked up; only a match turns it back on.
    typingEdit_->setEnabled(false);
    RandomNumbers& random = RandomNumbers::current();
    random.reseed();
    for (int i = 0; i < 4; ++i)
        appendDigit(drawnCode_, random.below(3) + 1);
    // The steps clear drawnCode_, so only the first matching record is shown.
    lookUpFortune(drawnCode_, [this](const FortuneRecord& record) {
        DesktopSeam::current().beep();
        showMatchMessage(record);
        typingEdit_->setEnabled(true);
        typingEdit_->clear();
        setCodeText(QString());
        drawnCode_.clear();
        // From random mode this toggles and runs chooseManualMode as well, which repeats the
        // reset; in manual mode nothing fires.
        manualModeButton_->setChecked(true);
        confirmButton_->setEnabled(false);
        typingEdit_->setFocus();
        codeLabel_->setVisible(true);
    });
}

void GameWindow::startGame()
{
    typingEdit_->clear();
    setCodeText(QString());
    drawnCode_.clear();
    // From random mode this also runs chooseManualMode through its toggled handler.
    manualModeButton_->setChecked(true);
    typingEdit_->setEnabled(true);
    confirmButton_->setEnabled(false);
    typingEdit_->setFocus();
    codeLabel_->setVisible(true);
    messageDlg(QStringLiteral("现在不是已经开始了吗？怎么还不快在输入框中按键呀！"), MessageType::Information,
               {MessageButton::Ok});
}

void GameWindow::chooseManualMode()
{
    typingEdit_->clear();
    drawnCode_.clear();
    setCodeText(QString());
    typingEdit_->setEnabled(true);
    confirmButton_->setEnabled(false);
    typingEdit_->setFocus();
}

void GameWindow::chooseRandomMode()
{
    drawnCode_.clear();
    // The code comes from 确  定, not from typing, so the edit is off and any partial code is
    // dropped.
    typingEdit_->setEnabled(false);
    confirmButton_->setEnabled(true);
    // Hidden, because this mode does not show the digits; takeTypedKey, 开始 and a 随机 match show it
    // again.
    codeLabel_->setVisible(false);
    confirmButton_->setFocus();
}

void GameWindow::exitGame()
{
    // close() goes through closeEvent, so the player is asked before the game ends.
    close();
}

void GameWindow::showHelp()
{
    if (helpWindow_)
        helpWindow_->bringToFront();
}

void GameWindow::showAbout()
{
    if (aboutBox_)
        aboutBox_->bringToFront();
}

void GameWindow::writeToAuthor()
{
    // A mailto: URL opens a new message to the address from the build settings.
    DesktopSeam::current().open(QStringLiteral("mailto:") + mailAddress());
}

void GameWindow::visitHomePage()
{
    DesktopSeam::current().open(homePage());
}

bool GameWindow::closeAllowed()
{
    // A question that fails to be asked keeps the game open.
    bool allowed = false;
    Application::instance().guard([&] {
        allowed = messageDlg(QStringLiteral("你真的不想再玩会儿吗？"), MessageType::Information,
                             {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes;
    });
    return allowed;
}

void GameWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, and so the program as well.
    if (closeAllowed())
        event->accept();
    else
        event->ignore();
}

bool GameWindow::event(QEvent* event)
{
    // Hints of the controls under the mouse pointer (and the empty hint when it leaves them).
    if (event->type() == QEvent::StatusTip) {
        // Returning true marks the hint as handled here, so it is not passed to the base class.
        statusPanels_[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return Form::event(event);
}

} // namespace augurel
