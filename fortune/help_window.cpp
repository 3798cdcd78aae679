/*
 * Builds the fixed-size help window: a black frame filling the form holds a disabled memo with the
 * help lines, in silver on the desktop's text colour. The lines come from helpLines, which adds
 * mailAddress() and homePage() to the fixed text.
 */
#include "fortune/help_window.h"

#include "fortune/game_controls.h"
#include "fortune/game_settings.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>

namespace augurel {

namespace {

// The terms of use, how to play and the maker's contact details, the maker's settings filled in.
QStringList helpLines()
{
    // Empty strings give the blank lines between contact entries; paragraphs open with four spaces
    // as their indent.
    return {
        QStringLiteral("    本软件为免费软件，你可以任意复制和传播，但不得用于商业用途。"),
        QStringLiteral("本软件是作者业余时间的练习之作，难免有不足之处。"),
        QStringLiteral("如果你发现了错误，欢迎写信告诉作者。"),
        QStringLiteral("    本软件操作简单，你只要打开主程序后点开始即可，再将手放置在键盘"),
        QStringLiteral("上，轻轻地在心中许个心愿，再敲击键盘几次，然后回车在输入框后就会出"),
        QStringLiteral("现一个数字，请重复这样的操作四次就会得到一组数字编码。最后软件会自"),
        QStringLiteral("动找出该数字编码所对应的值。如果你不想手动输入，你可以点击开始中的"),
        QStringLiteral("随机项本软件会自动为你产生一组数字和所对应的结果。或者你在主程序界"),
        QStringLiteral("面上点击随机产生，然后回车或点确定也同样会产生一组数字和所对应的值"),
        QStringLiteral("。好了说了这么多，你还不想试试吗？那就来吧！"),
        QString(),
        QStringLiteral("作者联系方式："),
        QStringLiteral("地址：Velmi工作室"),
        QString(),
        QStringLiteral("邮编：000000"),
        QString(),
        QStringLiteral("电话：000-00000000"),
        QString(),
        QStringLiteral("QQ：000000"),
        QString(),
        QStringLiteral("E-mail：") + mailAddress(),
        QString(),
        QStringLiteral("主页：") + homePage(),
    };
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : Form(parent)
{
    setCaption(QStringLiteral("Quillet算命器帮助软件！"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // With CustomizeWindowHint only the hints listed show, so there is no maximize button on the
    // fixed-size window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(484, 365);
    move(147, 107);

    framePanel_ = new QFrame(this);
    framePanel_->setObjectName(QStringLiteral("framePanel"));
    // From (-1, -1), 488×370 reaches 3 pixels past the right and 4 past the bottom of the 484×365
    // form, so no edge of it shows.
    framePanel_->setGeometry(-1, -1, 488, 370);
    QPalette panelPalette = framePanel_->palette();
    panelPalette.setColor(QPalette::Window, Qt::black); // a black frame on every desktop
    framePanel_->setPalette(panelPalette);
    // Without this the frame does not paint its Window colour.
    framePanel_->setAutoFillBackground(true);

    // The stand-in for 宋体 at a character height of 14 pixels.
    QFont memoFont(QStringLiteral("WenQuanYi Micro Hei"));
    memoFont.setPixelSize(14);
    helpText_ = new LinesMemo(14, framePanel_);
    helpText_->setObjectName(QStringLiteral("helpText"));
    // At (10, 11), 467×343 leaves black margins of 10, 11, 7 and 11 pixels inside the 484×365
    // form.
    helpText_->setGeometry(10, 11, 467, 343);
    helpText_->setFrameShape(QFrame::NoFrame);
    helpText_->setFont(memoFont);
    QPalette memoPalette = helpText_->palette();
    // Silver text on the desktop's text colour (dark on most desktops).
    const QColor background = QApplication::palette().color(QPalette::WindowText);
    const QColor silver(192, 192, 192);
    // All three groups are set, so the colours hold when the window loses focus and after the memo
    // is disabled below.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memoPalette.setColor(group, QPalette::Base, background);
        memoPalette.setColor(group, QPalette::Text, silver);
    }
    helpText_->setPalette(memoPalette);
    helpText_->setLines(helpLines());
    // Disabled, the memo takes no focus or input; the Disabled group above keeps its colours.
    helpText_->setEnabled(false);
}

HelpWindow::~HelpWindow() = default;

} // namespace augurel
