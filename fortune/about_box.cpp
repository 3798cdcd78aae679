#include "fortune/about_box.h"

#include "fortune/game_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_click.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace augurel {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : Form(parent)
{
    AboutBox = this;
    setCaption(QStringLiteral("关于"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // A dialog border: fixed size, close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(364, 261);
    QFont formFont(QStringLiteral("WenQuanYi Micro Hei"));
    formFont.setPixelSize(12);
    setFont(formFont);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 8, 345, 201);
    // Lowered outer and raised inner bevel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 217, 185);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));

    // The stand-in for 宋体 at a character height of 12 pixels.
    QFont labelFont(QStringLiteral("WenQuanYi Micro Hei"));
    labelFont.setPixelSize(12);
    const auto label = [&](const QString& text, int y) {
        auto* result = new QLabel(text, Panel1);
        result->setFont(labelFont);
        result->move(240, y);
        result->adjustSize();
        return result;
    };
    ProductName = label(QStringLiteral("Quillet算命器"), 16);
    Version = label(QStringLiteral("版本：V 1.0"), 64);
    Copyright = label(QStringLiteral("版权所有(C)") + AuthorName(), 112);
    Comments = label(QStringLiteral("免费软件！"), 160);
    Comments->setWordWrap(true);
    Comments->setFixedWidth(345 - 240 - 8);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(135, 228, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    onClick(OKButton, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox()
{
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::OKButtonClick()
{
    close();
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // OK is the default button: Enter clicks it wherever the focus is in the box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OKButton->click();
        return;
    }
    Form::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    Form::showEvent(event);
}

} // namespace augurel
