#include "platform/ui/guarded_application.h"

#include "platform/ui/application.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Application::instance().guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
