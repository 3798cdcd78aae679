#include "contacts/contacts_book.h"

#include "contacts/account_window.h"
#include "contacts/contact_editor.h"
#include "contacts/contacts_data.h"
#include "contacts/database/contacts_files.h"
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

// The pictures are compiled into the program's library. Q_INIT_RESOURCE must stand outside any
// namespace.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace tolvane {

void registerContactsPictures()
{
    static const bool registered = (initPictures(), true);
    Q_UNUSED(registered);
}

template <typename Window> ContactsBook::SelfFreeing<Window>::~SelfFreeing()
{
    delete window.data();
}

namespace {

// Makes the window into its owner; the window for the others to reach.
template <typename Window, typename... Needs> Window* make(std::unique_ptr<Window>& owner, Needs&... needs)
{
    owner = std::make_unique<Window>(needs...);
    return owner.get();
}

} // namespace

ContactsBook::ContactsBook()
{
    registerContactsPictures();
    // The order matters: the main window opens the database that the others read while they
    // are created.
    data_ = std::make_unique<ContactsData>();
    ContactsData& data = *data_;
    MainWindow& mainWindow = *(windows_.mainWindow = make(mainWindow_, data, windows_));
    Application::instance().setMainForm(&mainWindow);
    loginWindow_.window = windows_.loginWindow = new LoginWindow(data, mainWindow);
    windows_.accountWindow = make(accountWindow_, data);
    windows_.passwordWindow = make(passwordWindow_, data);
    windows_.contactEditor = make(contactEditor_, data);
    windows_.fieldView = make(fieldView_, data, windows_);
    windows_.findWindow = make(findWindow_, data);
    windows_.reportWindow = make(reportWindow_, data);
    windows_.tableView = make(tableView_, data, windows_);
}

// The members go in the reverse order of their making, the main window and then the data last.
ContactsBook::~ContactsBook() = default;

int runContactsBook()
{
    registerContactsPictures();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app.png")));
    Application& app = Application::instance();

    auto splash = std::make_unique<Splash>();
    splash->showAndPaint();
    app.setHelpFile(QStringLiteral("tolvane.chm"));
    app.setTitle(QString::fromUtf8(kContactsBookTitle));

    // An error while the windows are made ends the run with the last-chance box, shown while the
    // splash is still up.
    std::unique_ptr<ContactsBook> book;
    try {
        book = std::make_unique<ContactsBook>();
    } catch (const std::exception& error) {
        app.showLastChanceError(error);
        return 1;
    }

    splash->hide();
    splash.reset();

    // The loop's first act shows the main window, which runs the login before it appears. An
    // error there ends the run as one during the creation does: the window never comes up
    // without a login.
    MainWindow* mainWindow = book->windows().mainWindow;
    QTimer::singleShot(0, mainWindow, [&app, mainWindow] {
        try {
            mainWindow->bringToFront();
        } catch (const std::exception& error) {
            app.showLastChanceError(error);
            QCoreApplication::exit(1);
        }
    });
    const int exitCode = QApplication::exec();
    // The book takes its windows with it as it goes, then the data and its connection.
    return exitCode;
}

} // namespace tolvane
