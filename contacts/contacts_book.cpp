#include "contacts/contacts_book.h"

#include "contacts/main_add.h"
#include "contacts/main_brow.h"
#include "contacts/main_find.h"
#include "contacts/main_find2.h"
#include "contacts/main_login.h"
#include "contacts/splash.h"
#include "contacts/main_pass.h"
#include "contacts/main_qrct.h"
#include "contacts/main_user.h"
#include "contacts/main_window.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <exception>

// The pictures are compiled into the program's library; its start-up registers them.
// Q_INIT_RESOURCE must stand outside any namespace.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace tolvane {

namespace {

template <typename Window>
void destroy(Window*& window)
{
    delete window;
    window = nullptr;
}

} // namespace

int runContactsBook()
{
    initPictures();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    Application& app = Application::instance();

    new Splash;
    splash->showAndPaint();
    app.setHelpFile(QStringLiteral("tolvane.chm"));
    app.setTitle(QStringLiteral("Velmi通讯录"));

    // The order matters: the main window opens the database that the others read while they
    // are created.
    new MainWindow;
    app.setMainForm(mainWindow);
    new Tmain_login;
    new Tmain_user;
    new Tmain_pass;
    new Tmain_add;
    new Tmain_brow;
    new Tmain_find;
    new Tmain_qrct;
    new Tmain_find2;

    splash->hide();
    destroy(splash);

    // The loop's first act shows the main window, which runs the login before it appears. An
    // error there ends the run as one during the creation does: the window never comes up
    // without a login.
    QTimer::singleShot(0, mainWindow, [&app] {
        try {
            mainWindow->bringToFront();
        } catch (const std::exception& error) {
            app.showLastChanceError(error);
            QCoreApplication::exit(1);
        }
    });
    const int exitCode = QApplication::exec();

    // The windows go with the application, the main window and its connection last.
    destroy(main_find2);
    destroy(main_qrct);
    destroy(main_find);
    destroy(main_brow);
    destroy(main_add);
    destroy(main_pass);
    destroy(main_user);
    destroy(main_login);
    destroy(mainWindow);
    return exitCode;
}

} // namespace tolvane
