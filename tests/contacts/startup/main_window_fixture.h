#pragma once
#include "contacts/account_window.h"
#include "contacts/contact_editor.h"
#include "contacts/contacts_pictures.h"
#include "contacts/database/contacts_database.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/login_window.h"
#include "contacts/main_window.h"
#include "contacts/password_window.h"
#include "contacts/report_window.h"
#include "contacts/splash.h"
#include "contacts/table_view.h"
#include "platform/ui/application.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "support/fake_clock.h"
#include "support/scripted_messages.h"
#include "support/sqlite_exec.h"
#include "support/work_dir.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Counts the close events that reach a window.
class CloseCounter : public QObject {
public:
    explicit CloseCounter(QObject* target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

// Runs action once, from the event loop, as soon as ready() holds.
inline void whenReady(std::function<bool()> ready, std::function<void()> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, ready = std::move(ready), action = std::move(action)] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

// A working folder with lib/user.mdb (account admin / secret) and the nine windows of the
// contacts book but the splash, created in their order as the start-up creates them, with a
// clock that makes the start-up pause short.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerContactsPictures();
        // As at the program's start; an earlier test's ticks set them.
        tolvane::clockDateText.clear();
        tolvane::clockTimeText.clear();
        createContactsDatabase("lib/user.mdb", "admin", "secret");
        prepareDatabase();
        new tolvane::MainWindow;
        Application::instance().setMainForm(tolvane::mainWindow);
        new tolvane::LoginWindow;
        new tolvane::AccountWindow;
        new tolvane::PasswordWindow;
        new tolvane::ContactEditor;
        new tolvane::FieldView;
        new tolvane::FindWindow;
        new tolvane::ReportWindow;
        new tolvane::TableView;
        clock.setStepPerReading(0);
    }

    void TearDown() override
    {
        destroy(tolvane::tableView);
        destroy(tolvane::reportWindow);
        destroy(tolvane::findWindow);
        destroy(tolvane::fieldView);
        destroy(tolvane::contactEditor);
        destroy(tolvane::passwordWindow);
        destroy(tolvane::accountWindow);
        destroy(tolvane::loginWindow);
        destroy(tolvane::mainWindow);
    }

    // Rows a test needs before the windows read the database.
    virtual void prepareDatabase() {}

    template <typename Window>
    static void destroy(Window*& window)
    {
        delete window;
        window = nullptr;
    }

    // Shows the main window as the loop does: the login comes first and is passed.
    void showMainAfterLogin()
    {
        QTimer::singleShot(0, [] {
            tolvane::loginWindow->nameEdit->setText("admin");
            tolvane::loginWindow->passwordEdit->setText("secret");
            tolvane::loginWindow->logIn();
        });
        tolvane::mainWindow->bringToFront();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs action while window is up modally (shown by open), then closes it.
    static void whileModal(Form* window, const std::function<void()>& open, const std::function<void()>& action)
    {
        QTimer::singleShot(0, [window, action] {
            action();
            window->close();
        });
        open();
    }

    WorkDir dir;
    // Each reading moves one second on, so the start-up pause of the main window takes a few
    // readings; the tests then set the step they need.
    FakeClock clock{QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), 1000};
    ScriptedMessages messages;
};
