#include "platform/error.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Form, ClosingOnlyHidesAndTheNextShowFindsItAsItWas)
{
    auto* form = new Form;
    QPointer<Form> alive(form);
    auto* edit = new QLineEdit(form);
    form->setCaption(QStringLiteral("浏览记录"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("浏览记录"));

    form->bringToFront();
    EXPECT_TRUE(form->isVisible());
    edit->setText(QStringLiteral("typed"));
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(form->isVisible());

    form->bringToFront();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
    delete form;
}

TEST(Form, ShowModalRunsUntilTheWindowHides)
{
    Form form;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        wasModal = form.isVisible() && QApplication::activeModalWidget() == &form;
        form.close();
    });
    form.showModal();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowModality(), Qt::NonModal);

    // Modal again after a modal show, and also when hidden from code.
    QTimer::singleShot(0, [&] { form.hide(); });
    form.showModal();
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, ModalShowOfAVisibleWindowIsRefusedAndChangesNothing)
{
    Form form;
    form.bringToFront();
    try {
        form.showModal();
        FAIL() << "a visible window was shown modally";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Cannot make a visible window modal");
        EXPECT_EQ(error.className(), "EInvalidOperation");
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowModality(), Qt::NonModal);

    // As a command meets it: the default error box, and the window stays open.
    ScriptedMessages messages;
    Application::instance().guard([&] { form.showModal(); });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Cannot make a visible window modal."));
    EXPECT_EQ(messages.shown()[0].caption, Application::instance().title());
    EXPECT_TRUE(form.isVisible());
}

} // namespace

namespace {

// Runs the program's main loop; false when a second passed without it ending.
bool mainLoopEnds(const std::function<void()>& meanwhile)
{
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(1000);
    QTimer::singleShot(0, meanwhile);
    QApplication::exec();
    return !timedOut;
}

TEST(Form, OnlyClosingTheMainFormEndsTheProgram)
{
    Form mainForm;
    Form login;
    Application::instance().setMainForm(&mainForm);
    bool survivedLogin = false;

    // The login closes while the main window is not up yet, as after a successful login.
    EXPECT_TRUE(mainLoopEnds([&] {
        login.bringToFront();
        login.close();
        QTimer::singleShot(20, [&] {
            survivedLogin = true;
            mainForm.bringToFront();
            login.bringToFront();
            mainForm.close();
        });
    }));
    EXPECT_TRUE(survivedLogin);
    EXPECT_FALSE(mainForm.isVisible());
    Application::instance().setMainForm(nullptr);
}

// The chain sets each widget's next in the given order, not the order they were made in.
TEST(Form, ChainTabOrderMovesThroughTheWidgetsAsGiven)
{
    Form form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    auto* third = new QLineEdit(&form);
    Form::chainTabOrder({first, third, second});
    EXPECT_EQ(first->nextInFocusChain(), third);
    EXPECT_EQ(third->nextInFocusChain(), second);
}

} // namespace
