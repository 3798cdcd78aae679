/*
 * Starts the fortune game by running runFortuneGame inside a guarded application.
 */
#include "fortune/fortune_game.h"
#include "platform/ui/application.h"
#include "platform/ui/guarded_application.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    return Application::instance().run(augurel::runFortuneGame);
}
