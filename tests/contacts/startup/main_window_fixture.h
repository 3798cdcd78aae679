#pragma once
#include "contacts/account_window.h"
#include "contacts/contact_editor.h"
#include "contacts/contacts_book_fixture.h"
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
#include "support/find_control.h"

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

// The contacts book with its windows made at set-up, after the rows of prepareDatabase(); then
// the clock stands still unless a test moves it.
class MainWindowFixture : public ContactsBookTest {
protected:
    void SetUp() override
    {
        prepareDatabase();
        openWindows();
        clock.setStepPerReading(0);
    }

    // Rows a test needs before the windows read the database.
    virtual void prepareDatabase() {}

    // Shows the main window as the loop does: the login comes first and is passed.
    void showMainAfterLogin()
    {
        QTimer::singleShot(0, [this] {
            control<SkinEdit>(loginWindow, "nameEdit")->setText("admin");
            control<SkinEdit>(loginWindow, "passwordEdit")->setText("secret");
            loginWindow->logIn();
        });
        mainWindow->bringToFront();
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
};
