#include "contacts/main_logo.h"

#include "platform/image/picture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPixmap>
#include <QThread>
#include <QWindow>

namespace tolvane {

Tmain_logo* main_logo = nullptr;

Tmain_logo::Tmain_logo(QWidget* parent) : Form(parent)
{
    main_logo = this;
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(535, 352);
    move(178, 135);

    // The picture at its natural size, clipped by the window.
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 537, 353);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(decodeJpegFile(QStringLiteral(":/pictures/splash.jpg"))));
}

Tmain_logo::~Tmain_logo()
{
    if (main_logo == this)
        main_logo = nullptr;
}

void Tmain_logo::ShowAndPaint()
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
