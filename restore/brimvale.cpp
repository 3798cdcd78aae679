#include "platform/ui/application.h"
#include "restore/restore_utility.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Application::instance().run(brimvale::runRestoreUtility);
}
