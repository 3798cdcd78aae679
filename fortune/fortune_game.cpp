#include "fortune/fortune_game.h"

#include "fortune/about_box.h"
#include "fortune/game_settings.h"
#include "fortune/game_window.h"
#include "fortune/help_window.h"
#include "platform/ui/application.h"

#include <QApplication>

// Outside any namespace: the macro declares the resource's registration function. The pictures
// live in the program's static library, which nothing else pulls them in from.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace augurel {

int runFortuneGame()
{
    initPictures();
    Application& app = Application::instance();
    app.setTitle(gameTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // The windows are made for the whole run: closing the main form ends the program.
    auto* game = new GameWindow;
    app.setMainForm(game);
    if (game->dataFileMissing())
        return 1;
    auto* about = new AboutBox;
    auto* help = new HelpWindow;
    game->setCompanions(help, about);
    game->bringToFront();
    return QApplication::exec();
}

} // namespace augurel
