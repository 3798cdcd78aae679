#include "contacts/splash.h"

#include "platform/image/picture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPixmap>
#include <QThread>
#include <QWindow>

namespace tolvane {

Splash::Splash(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(535, 352);
    move(178, 135);

    // The picture at its natural size, clipped by the window.
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setGeometry(0, 0, 537, 353);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture_->setPixmap(QPixmap::fromImage(decodeJpegFile(QStringLiteral(":/pictures/splash.jpg"))));
}

void Splash::showAndPaint()
{
    bringToFront();
    // The window system maps the window a moment after the request; a paint before that would
    // draw nothing. Only the splash exists yet, and no input is taken while it waits.
    const QDeadlineTimer deadline(1000);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
}

} // namespace tolvane
