#include "contacts/mervik.h"

#include "contacts/main_add.h"
#include "contacts/main_brow.h"
#include "contacts/main_find.h"
#include "contacts/main_find2.h"
#include "contacts/main_login.h"
#include "contacts/main_logo.h"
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

int MainBlock()
{
    initPictures();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    Application& app = Application::instance();

    new Tmain_logo;
    main_logo->ShowAndPaint();
    app.setHelpFile(QStringLiteral("tolvane.chm"));
    app.setTitle(QStringLiteral("Velmi通讯录"));

    // The order matters: main opens the database that the others read while they are created.
    new Tmain;
    app.setMainForm(main);
    new Tmain_login;
    new Tmain_user;
    new Tmain_pass;
    new Tmain_add;
    new Tmain_brow;
    new Tmain_find;
    new Tmain_qrct;
    new Tmain_find2;

    main_logo->hide();
    destroy(main_logo);

    // The loop's first act shows the main window, which runs the login before it appears. An
    // error there ends the run as one during the creation does: the window never comes up
    // without a login.
    QTimer::singleShot(0, main, [&app] {
        try {
            main->bringToFront();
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
    destroy(main);
    return exitCode;
}

} // namespace tolvane
