#include "platform/ui/guarded_application.h"

#include "platform/os/file_size_limit.h"
#include "platform/ui/application.h"

// Made first thing by every program's main(), so a write past the file-size limit fails with an
// error from there on.
GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    letWritesPastTheFileSizeLimitFail();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Application::instance().guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
