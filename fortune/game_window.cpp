#include "fortune/game_window.h"

#include "fortune/about_box.h"
#include "fortune/fortune_file.h"
#include "fortune/game_controls.h"
#include "fortune/game_settings.h"
#include "fortune/gbk_text.h"
#include "fortune/help_window.h"
#include "fortune/message_beep.h"
#include "fortune/random_numbers.h"
#include "platform/os/shell.h"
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

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 536;
constexpr int kClientHeight = 329;

const QColor clSilver(192, 192, 192);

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
    if (background.isValid() && !scrolls)
        widget->setAutoFillBackground(true);
}

// Appends a digit to a code, keeping at most its first four characters.
void appendDigit(QByteArray& code, int digit)
{
    if (code.size() < 4)
        code.append(static_cast<char>('0' + digit));
}

} // namespace

TForm1::TForm1(QWidget* parent) : Form(parent)
{
    Form1 = this;
    setCaption(GameTitle() + QStringLiteral("  作者：") + AuthorName() + QStringLiteral("  版权所有(C)"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // Single border: no maximize button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont formFont(QStringLiteral("WenQuanYi Micro Hei"));
    formFont.setPixelSize(12);
    setFont(formFont);

    buildMenus();
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    buildPanel(client);
    buildToolBar(client);
    buildStatusBar(client);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MenuBar);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    move(200, 116);

    XPMenu1.addMenu(F1->menu());
    XPMenu1.addMenu(H1->menu());
    XPMenu1.setActive(true);

#if QT_CONFIG(sessionmanager)
    // Logging off asks the close question too; No keeps the session going.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!isVisible() || !manager.allowsInteraction())
            return;
        const bool canClose = closeAllowed();
        manager.release();
        if (!canClose)
            manager.cancel();
    });
#endif

    Edit1->setFocus();
    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildMenus()
{
    const auto add = [](MenuItem* parent, const QString& caption, int pictureIndex, std::function<void()> onClick) {
        MenuItem* item = parent->add(caption);
        if (pictureIndex >= 0)
            item->action()->setIcon(picture(pictureIndex));
        item->onClick = std::move(onClick);
        return item;
    };
    F1 = MainMenu1.add(QStringLiteral("文件(&F)"));
    N1 = add(F1, QStringLiteral("开始"), 0, [this] { N1Click(); });
    N7 = add(F1, QStringLiteral("随机"), 6, [this] { N7Click(); });
    N8 = F1->add(QStringLiteral("-"));
    N2 = add(F1, QStringLiteral("退出"), 1, [this] { N2Click(); });
    H1 = MainMenu1.add(QStringLiteral("帮助(&H)"));
    N3 = add(H1, QStringLiteral("帮助"), 4, [this] { N3Click(); });
    N4 = add(H1, QStringLiteral("关于"), 2, [this] { N4Click(); });
    N5 = H1->add(QStringLiteral("-"));
    N6 = add(H1, QStringLiteral("退出"), 1, [this] { N6Click(); });
    MenuBar = MainMenu1.createMenuBar(this);
}

void TForm1::buildToolBar(QWidget* client)
{
    ToolBar1 = new QToolBar(client);
    ToolBar1->setGeometry(0, 0, kClientWidth, 26);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const auto button = [this](int pictureIndex, const QString& hint, void (TForm1::*handler)()) {
        QAction* action = ToolBar1->addAction(picture(pictureIndex), QString());
        action->setToolTip(hint);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this,
                [this, handler] { Application::instance().guard([this, handler] { (this->*handler)(); }); });
        if (QWidget* widget = ToolBar1->widgetForAction(action))
            widget->setFixedSize(23, 22);
        return action;
    };
    ToolButton1 = button(0, QStringLiteral("开始！"), &TForm1::N1Click);
    ToolButton11 = button(6, QStringLiteral("随机算命！"), &TForm1::N7Click);
    ToolButton2 = button(1, QStringLiteral("退出本软件！"), &TForm1::N2Click);
    ToolButton3 = ToolBar1->addSeparator();
    ToolButton4 = button(4, QStringLiteral("软件帮助！"), &TForm1::N3Click);
    ToolButton5 = button(2, QStringLiteral("关于本软件！"), &TForm1::N4Click);
    ToolButton6 = ToolBar1->addSeparator();
    ToolButton7 = button(1, QStringLiteral("退出本软件！"), &TForm1::N6Click);
    ToolButton8 = ToolBar1->addSeparator();
    ToolButton9 = button(3, QStringLiteral("欢迎给作者写信：") + MailAddress(), &TForm1::ToolButton9Click);
    ToolButton10 = button(5, QStringLiteral("欢迎访问作者的主页：") + HomePage(), &TForm1::ToolButton10Click);
}

void TForm1::buildStatusBar(QWidget* client)
{
    StatusBar1 = new QStatusBar(client);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, kClientHeight - 25, kClientWidth, 25);
    const int widths[] = {80, 60, 80, 190, 100};
    const QString texts[] = {QString(), AuthorName(), QStringLiteral("QQ：000000"), MailAddress(),
                             QStringLiteral("版权所有©") + AuthorName()};
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* panel = new QLabel(texts[i], StatusBar1);
        panel->setFixedWidth(widths[i]);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(panel);
        StatusPanels[i] = panel;
    }
    StatusBar1->raise();
}

void TForm1::buildPanel(QWidget* client)
{
    Panel1 = new QFrame(client);
    Panel1->setGeometry(-1, 25, 538, 281);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFont(panelFont());

    Memo1 = new LinesMemo(14, Panel1);
    Memo1->setGeometry(0, 0, 537, 89);
    Memo1->setFrameShape(QFrame::NoFrame);
    setColors(Memo1, systemColor(QPalette::ToolTipText), clSilver);  // clInfoText, clSilver
    const QString line = QString(23, QLatin1Char(' '));
    Memo1->setLines({QString(30, QLatin1Char(' ')) + QStringLiteral("提示："),
                     line + QStringLiteral("请你将双手放到键盘上！"),
                     line + QStringLiteral("请在你的心中许个心愿！"),
                     line + QStringLiteral("请随意在键上敲击几次！"),
                     line + QStringLiteral("然后用手慢慢敲击回车！ "),
                     line + QStringLiteral("请重复这样的操作四次！"),
                     QString(10, QLatin1Char(' ')),
                     QString(14, QLatin1Char(' '))});
    Memo1->setEnabled(false);

    Panel2 = new QFrame(Panel1);
    Panel2->setGeometry(0, 89, 537, 37);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setColors(Panel2, systemColor(QPalette::WindowText), QColor());  // clWindowText

    RadioButton1 = new QRadioButton(QStringLiteral("手动算命"), Panel2);
    RadioButton1->setGeometry(41, 10, 113, 17);
    setColors(RadioButton1, QColor(), clSilver);
    const QString manualHint = QStringLiteral("点击手动算命！你将需要自己动手操作！");
    RadioButton1->setToolTip(manualHint);
    RadioButton1->setStatusTip(manualHint);
    RadioButton1->setChecked(true);

    RadioButton2 = new QRadioButton(QStringLiteral("随机算命"), Panel2);
    RadioButton2->setGeometry(293, 11, 113, 16);
    setColors(RadioButton2, systemColor(QPalette::ButtonText), clSilver);  // clBtnText, clSilver
    const QString randomHint = QStringLiteral("点击随机算命！你将不要做任何操作！只须点确定或回车即可！");
    RadioButton2->setToolTip(randomHint);
    RadioButton2->setStatusTip(randomHint);

    // A radio button's handler runs when it becomes selected, by a click or from code.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Application::instance().guard([this] { RadioButton1Click(); });
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Application::instance().guard([this] { RadioButton2Click(); });
    });

    Edit1 = new KeyPressEdit(Panel1);
    Edit1->setGeometry(77, 176, 359, 22);
    Edit1->setPasswordChar(QLatin1Char('|'));
    const QString editHint = QStringLiteral("请你随意在键盘上敲击几次！然后再重复这样操作四次！");
    Edit1->setToolTip(editHint);
    Edit1->setStatusTip(editHint);
    Edit1->OnKeyPress = [this](QChar& key) { Edit1KeyPress(key); };

    Label1 = new QLabel(Panel1);
    Label1->move(440, 176);
    setLabel1Caption(QString());

    // Enter and Space click the button that has the focus.
    Button1 = new QPushButton(QStringLiteral("确  定"), Panel1);
    Button1->setGeometry(105, 228, 75, 25);
    Button1->setAutoDefault(true);
    onClick(Button1, this, &TForm1::Button1Click);

    Button2 = new QPushButton(QStringLiteral("取  消"), Panel1);
    Button2->setGeometry(323, 228, 75, 25);
    Button2->setAutoDefault(true);
    onClick(Button2, this, &TForm1::Button2Click);

    QWidget::setTabOrder(Edit1, RadioButton1);
    QWidget::setTabOrder(RadioButton1, Button1);
    QWidget::setTabOrder(Button1, Button2);
}

void TForm1::setLabel1Caption(const QString& caption)
{
    Label1->setText(caption);
    Label1->adjustSize();
}

void TForm1::FormCreate()
{
    Button1->setEnabled(false);
    dataFileMissing_ = !CheckDataFile();
}

void TForm1::Edit1KeyPress(QChar& Key)
{
    Label1->setVisible(true);
    if (Key == QLatin1Char('\r')) {
        Key = QChar();
        int n = gbkByteCount(Edit1->text()) % 3;
        Edit1->clear();
        if (n == 0)
            n = 3;
        appendDigit(DrawnCode, n);
        setLabel1Caption(Label1->text() + QString::number(n));
    }
    if (DrawnCode.size() == 4) {
        MessageBeep(0);
        LookUpFortune(DrawnCode, [this](const TFortuneRec& record) {
            ShowMatchMessage(record);
            DrawnCode.clear();
            setLabel1Caption(QString());
        });
    }
}

void TForm1::Button1Click()
{
    if (RadioButton1->isChecked())
        return;
    RandomNumbers& random = RandomNumbers::current();
    random.Randomize();
    QByteArray code;
    for (int i = 0; i < 4; ++i)
        appendDigit(code, random.Random(3) + 1);
    LookUpFortune(code, [this](const TFortuneRec& record) {
        MessageBeep(0);
        Edit1->setEnabled(false);
        ShowMatchMessage(record);
    });
}

void TForm1::N7Click()
{
    Edit1->clear();
    setLabel1Caption(QString());
    DrawnCode.clear();
    Edit1->setEnabled(false);
    RandomNumbers& random = RandomNumbers::current();
    random.Randomize();
    for (int i = 0; i < 4; ++i)
        appendDigit(DrawnCode, random.Random(3) + 1);
    LookUpFortune(DrawnCode, [this](const TFortuneRec& record) {
        MessageBeep(0);
        ShowMatchMessage(record);
        Edit1->setEnabled(true);
        Edit1->clear();
        setLabel1Caption(QString());
        DrawnCode.clear();
        RadioButton1->setChecked(true);
        Button1->setEnabled(false);
        Edit1->setFocus();
        Label1->setVisible(true);
    });
}

void TForm1::N1Click()
{
    Edit1->clear();
    setLabel1Caption(QString());
    DrawnCode.clear();
    RadioButton1->setChecked(true);
    Edit1->setEnabled(true);
    Button1->setEnabled(false);
    Edit1->setFocus();
    Label1->setVisible(true);
    messageDlg(QStringLiteral("现在不是已经开始了吗？怎么还不快在输入框中按键呀！"), mtInformation, {mbOK}, 0);
}

void TForm1::RadioButton1Click()
{
    Edit1->clear();
    DrawnCode.clear();
    setLabel1Caption(QString());
    Edit1->setEnabled(true);
    Button1->setEnabled(false);
    Edit1->setFocus();
}

void TForm1::RadioButton2Click()
{
    DrawnCode.clear();
    Edit1->setEnabled(false);
    Button1->setEnabled(true);
    Label1->setVisible(false);
    Button1->setFocus();
}

void TForm1::N2Click()
{
    close();
}

void TForm1::N6Click()
{
    close();
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::N3Click()
{
    if (Form3)
        Form3->bringToFront();
}

void TForm1::N4Click()
{
    if (AboutBox)
        AboutBox->bringToFront();
}

void TForm1::ToolButton9Click()
{
    shellOpen(QStringLiteral("mailto:") + MailAddress());
}

void TForm1::ToolButton10Click()
{
    shellOpen(HomePage());
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    CanClose = messageDlg(QStringLiteral("你真的不想再玩会儿吗？"), mtInformation, {mbYes, mbNo}, 0) == mbYes;
}

bool TForm1::closeAllowed()
{
    // A question that fails to be asked keeps the game open.
    bool allowed = false;
    Application::instance().guard([&] {
        bool canClose = true;
        FormCloseQuery(canClose);
        allowed = canClose;
    });
    return allowed;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (closeAllowed())
        event->accept();
    else
        event->ignore();
}

bool TForm1::event(QEvent* event)
{
    // Hints of the controls under the mouse pointer (and the empty hint when it leaves them).
    if (event->type() == QEvent::StatusTip) {
        StatusPanels[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return Form::event(event);
}

} // namespace augurel
