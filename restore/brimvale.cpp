#include "platform/ui/application.h"
#include "restore/start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Application::instance().run(brimvale::MainBlock);
}
