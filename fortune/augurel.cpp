#include "fortune/fortune_game.h"
#include "platform/ui/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Application::instance().run(augurel::runFortuneGame);
}
