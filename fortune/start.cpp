#include "fortune/start.h"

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

int MainBlock()
{
    initPictures();
    Application& app = Application::instance();
    app.setTitle(GameTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    new TForm1;
    app.setMainForm(Form1);
    if (Form1->DataFileMissing())
        return 1;
    new TAboutBox;
    new TForm3;
    Form1->bringToFront();
    return QApplication::exec();
}

} // namespace augurel
