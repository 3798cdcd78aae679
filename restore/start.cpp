#include "restore/start.h"

#include "platform/ui/application.h"
#include "restore/restor.h"

#include <QApplication>
#include <QIcon>

// The pictures are compiled into the program's library, which nothing else pulls in.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace brimvale {

int MainBlock()
{
    initPictures();
    Application& app = Application::instance();
    app.setTitle(QStringLiteral("数据库恢复系统"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    new TForm1;
    app.setMainForm(Form1);
    Form1->bringToFront();
    return QApplication::exec();
}

} // namespace brimvale
