#include "contacts/contacts_book.h"

#include "contacts/account_window.h"
#include "contacts/contact_editor.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/login_window.h"
#include "contacts/main_window.h"
#include "contacts/password_window.h"
#include "contacts/report_window.h"
#include "contacts/splash.h"
#include "contacts/table_view.h"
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
    new LoginWindow;
    new AccountWindow;
    new PasswordWindow;
    new ContactEditor;
    new FieldView;
    new FindWindow;
    new ReportWindow;
    new TableView;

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
    destroy(tableView);
    destroy(reportWindow);
    destroy(findWindow);
    destroy(fieldView);
    destroy(contactEditor);
    destroy(passwordWindow);
    destroy(accountWindow);
    destroy(loginWindow);
    destroy(mainWindow);
    return exitCode;
}

} // namespace tolvane
