/*
 * Builds the fixed-size about dialog: a bevelled panel holding a picture and four text labels, and
 * an OK button below it. Enter and OK both call dismiss, which closes the box. placed_ makes
 * showEvent centre the box on its screen only the first time it is shown; after that it reopens
 * wherever it was left.
 */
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

AboutBox::AboutBox(QWidget* parent) : Form(parent)
{
    setCaption(QStringLiteral("关于"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // A dialog border: fixed size, close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The size is fixed, so the user cannot resize the box; this matches the window flags, which
    // give no maximise button.
    setFixedSize(364, 261);
    QFont formFont(QStringLiteral("WenQuanYi Micro Hei"));
    formFont.setPixelSize(12);
    setFont(formFont);

    framePanel_ = new QFrame(this);
    framePanel_->setObjectName(QStringLiteral("framePanel"));
    framePanel_->setGeometry(8, 8, 345, 201);
    // Lowered outer and raised inner bevel.
    framePanel_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    pictureLabel_ = new QLabel(framePanel_);
    pictureLabel_->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel_->setGeometry(8, 8, 217, 185);
    pictureLabel_->setScaledContents(true);
    pictureLabel_->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));

    // The stand-in for 宋体 at a character height of 12 pixels.
    QFont labelFont(QStringLiteral("WenQuanYi Micro Hei"));
    labelFont.setPixelSize(12);
    // Each label is placed at x 240, to the right of the picture (which spans 8 to 225), and
    // adjustSize fits the label to its text; the y values step by 48.
    const auto label = [&](const QString& name, const QString& text, int y) {
        auto* result = new QLabel(text, framePanel_);
        result->setObjectName(name);
        result->setFont(labelFont);
        result->move(240, y);
        result->adjustSize();
        return result;
    };
    productLabel_ = label(QStringLiteral("productLabel"), QStringLiteral("Quillet算命器"), 16);
    versionLabel_ = label(QStringLiteral("versionLabel"), QStringLiteral("版本：V 1.0"), 64);
    copyrightLabel_ = label(QStringLiteral("copyrightLabel"), QStringLiteral("版权所有(C)") + authorName(), 112);
    commentsLabel_ = label(QStringLiteral("commentsLabel"), QStringLiteral("免费软件！"), 160);
    commentsLabel_->setWordWrap(true);
    // 345 − 240 − 8 = 97: the panel width, less the labels' left edge and an 8-pixel right margin,
    // so the wrapped comment stays inside the panel.
    commentsLabel_->setFixedWidth(345 - 240 - 8);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(135, 228, 75, 25);
    // Default and auto-default make OK the button that is drawn as default.
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    onClick(okButton_, this, &AboutBox::dismiss);
}

AboutBox::~AboutBox() = default;

void AboutBox::dismiss()
{
    // close() hides the box; the object stays, so a later show reuses it with the same place.
    close();
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    // OK is the default button: Enter clicks it wherever the focus is in the box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okButton_->click();
        return;
    }
    Form::keyPressEvent(event);
}

void AboutBox::showEvent(QShowEvent* event)
{
    // placed_ is set before the screen check, so a first show with no screen leaves the box where
    // it is and never tries again.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            // Centres the whole frame, title bar included, on the screen's available area (without
            // the task bar), not on its full geometry.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // Runs after the move so the base class handles the show with the box already in place.
    Form::showEvent(event);
}

} // namespace augurel
