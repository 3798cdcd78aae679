#include "restore/restore_utility.h"

#include "platform/ui/application.h"
#include "restore/restore_window.h"

#include <QApplication>
#include <QIcon>

// The pictures are compiled into the program's library, which nothing else pulls in.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace brimvale {

int runRestoreUtility()
{
    initPictures();
    Application& app = Application::instance();
    app.setTitle(QStringLiteral("数据库恢复系统"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    // Made for the whole run: closing the main form ends the program.
    auto* window = new RestoreWindow;
    app.setMainForm(window);
    window->bringToFront();
    return QApplication::exec();
}

} // namespace brimvale
