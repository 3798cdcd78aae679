#pragma once
#include "contacts/contacts_pictures.h"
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
#include "contacts/database/contacts_database.h"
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
        new tolvane::Tmain_login;
        new tolvane::Tmain_user;
        new tolvane::Tmain_pass;
        new tolvane::Tmain_add;
        new tolvane::Tmain_brow;
        new tolvane::Tmain_find;
        new tolvane::Tmain_qrct;
        new tolvane::Tmain_find2;
        clock.setStepPerReading(0);
    }

    void TearDown() override
    {
        destroy(tolvane::main_find2);
        destroy(tolvane::main_qrct);
        destroy(tolvane::main_find);
        destroy(tolvane::main_brow);
        destroy(tolvane::main_add);
        destroy(tolvane::main_pass);
        destroy(tolvane::main_user);
        destroy(tolvane::main_login);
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
            tolvane::main_login->suiEdit1->setText("admin");
            tolvane::main_login->suiEdit2->setText("secret");
            tolvane::main_login->suiButton1Click();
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
