#include "platform/ui/form.h"

#include "platform/error.h"
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt would end the program when its last window closes; here only the main form does that
    // (Application::setMainForm), so a dialog closing while the main window is not yet up, say
    // after the login, does not end the run.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form()
{
    if (modalLoop_)
        modalLoop_->quit();
}

void Form::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window coming onto the screen comes on top; one already there is brought forward.
    if (isVisible())
        raise();
    else
        show();
    activateWindow();
}

void Form::showModal()
{
    if (isVisible())
        throw Error("Cannot make a visible window modal", "EInvalidOperation");

    QEventLoop loop;
    modalLoop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    QPointer<Form> self(this);
    bringToFront();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self) {
        modalLoop_ = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

void Form::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!visible && modalLoop_)
        modalLoop_->quit();
}

bool Form::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Close && event->isAccepted() && Application::instance().mainForm() == this)
        QCoreApplication::quit();
    return handled;
}

void Form::chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}
