/*
 * Checks the main menu's launcher items, tool buttons, help, link and about entries. LauncherCalls
 * adds a RecordingDesktop to the fixture, which records program starts, opened targets and about
 * boxes in lists that the tests compare. The Launcher tests have no recorder and so go through to
 * the real desktop. There, a timer reads and accepts the modal about box, and a shell script
 * written to files/augurel shows that starting a program neither waits for it nor passes it
 * arguments.
 */
#include "contacts/contacts_book_fixture.h"
#include "contacts/main_window.h"
#include "platform/ui/application.h"
#include "support/find_control.h"
#include "support/recording_desktop.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

QString contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so waitFor can poll before the script has
    // written anything.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The main window on a fresh database, in a working folder of its own.
class Launcher : public ContactsBookTest {
protected:
    void SetUp() override { openWindows(); }
    // The main menu's item of that name.
    MenuItem* itemNamed(const char* name) const { return menuItem(mainWindow->mainMenu(), name); }
};

// What the launcher asks of the desktop, recorded instead of done.
class LauncherCalls : public Launcher {
protected:
    // The recorder lives as long as the fixture, so every call made during a test is in its lists.
    RecordingDesktop desktop;
};

TEST_F(LauncherCalls, EachItemStartsItsProgramFromFilesEveryTimeItIsChosen)
{
    const struct {
        const char* item;
        const char* path;
    } items[] = {
        {"notepadItem", "files/Notepad"}, {"calculatorItem", "files/calc"},       {"minesweeperItem", "files/winmine"},
        {"solitaireItem", "files/sol"},   {"gomokuItem", "files/tessen"},         {"flowerElfItem", "files/lirra"},
        {"petItem", "files/pommet"},      {"fortuneTellerItem", "files/augurel"},
    };
    for (const auto& entry : items) {
        SCOPED_TRACE(entry.path);
        desktop.started.clear();
        // Each item is clicked twice and must record two starts with the same relative path under
        // files/, so every choice starts a new program.
        itemNamed(entry.item)->click();
        itemNamed(entry.item)->click();
        const QString path = QString::fromUtf8(entry.path);
        EXPECT_EQ(desktop.started, QStringList({path, path}));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(LauncherCalls, ToolButtonsStartTheEditorAndTheCalculator)
{
    control<QToolButton>(mainWindow, "notepadButton")->click();
    control<QToolButton>(mainWindow, "calculatorButton")->click();
    EXPECT_EQ(desktop.started, QStringList({QStringLiteral("files/Notepad"), QStringLiteral("files/calc")}));
}

TEST_F(LauncherCalls, HelpAndLinksOpenTheirTargetsThroughTheDesktop)
{
    itemNamed("helpItem")->click();
    itemNamed("homePageItem")->click();
    itemNamed("mailItem")->click();
    EXPECT_EQ(desktop.opened, QStringList({QStringLiteral("tolvane.chm"), QString::fromUtf8(VELMI_HOME_PAGE),
                                           QStringLiteral("mailto:") + QString::fromUtf8(VELMI_MAIL)}));
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(LauncherCalls, F1OpensTheHelpFileFromTheMainWindow)
{
    QTest::keyClick(mainWindow, Qt::Key_F1);
    EXPECT_EQ(desktop.opened, QStringList({QStringLiteral("tolvane.chm")}));
}

TEST_F(LauncherCalls, AboutBoxNamesTheProgramTheMakerAndShowsItsIcon)
{
    // The application icon is replaced by a red square only for the click. The recorded about
    // request must carry that icon, which shows that the about box takes the application's icon at
    // the time it is chosen.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(picture));

    itemNamed("aboutItem")->click();
    QApplication::setWindowIcon(previous);

    ASSERT_EQ(desktop.abouts.size(), 1u);
    const RecordingDesktop::About& about = desktop.abouts.front();
    EXPECT_EQ(about.title, Application::instance().title());
    // The author line names the maker and the maker's home town, both settings of the installation.
    EXPECT_EQ(about.otherText, QStringLiteral("\r作者：") + QString::fromUtf8(VELMI_AUTHOR) + QStringLiteral("，来自") +
                                   QString::fromUtf8(VELMI_HOME_TOWN));
    EXPECT_EQ(about.icon.pixmap(16, 16).toImage(), picture.toImage());
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The real about box, closed again as soon as it is up.
TEST_F(Launcher, AboutBoxIsAModalBoxWithTitleAuthorLineAndIcon)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::blue);
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(picture));

    QString caption, text, informative;
    bool hasIcon = false;
    bool wasModal = false;
    // A zero-delay timer runs once showAbout's modal box is running its own event loop, since
    // showAbout returns only after the box closes. If the active modal widget is not a message
    // box, wasModal stays false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        wasModal = true;
        caption = box->windowTitle();
        text = box->text();
        informative = box->informativeText();
        hasIcon = !box->iconPixmap().isNull();
        box->accept();
    });
    mainWindow->showAbout();
    QApplication::setWindowIcon(previous);

    ASSERT_TRUE(wasModal);
    const QString title = Application::instance().title();
    EXPECT_EQ(caption, QStringLiteral("About ") + title);
    EXPECT_EQ(text, title);
    EXPECT_EQ(informative, QStringLiteral("\n作者：") + QString::fromUtf8(VELMI_AUTHOR) + QStringLiteral("，来自") +
                               QString::fromUtf8(VELMI_HOME_TOWN));
    EXPECT_TRUE(hasIcon);
}

// The real start: a stand-in game in files/ that notes its arguments and working directory
// after a pause, so the note shows that the command did not wait and that the game outlives
// the contacts book.
TEST_F(Launcher, GameStartsDetachedInTheWorkingDirectoryWithoutArguments)
{
    // The script waits one second before appending its argument count and working directory. Two
    // clicks that finish within 900 ms with no started.txt yet show that neither click waited for
    // the script.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("files")));
    {
        QFile game(QStringLiteral("files/augurel"));
        ASSERT_TRUE(game.open(QIODevice::WriteOnly));
        game.write("#!/bin/sh\nsleep 1\necho \"args=$#\" >> started.txt\npwd >> started.txt\n");
    }
    // Only the owner may run the script, which is enough for the start to execute it.
    QFile::setPermissions(QStringLiteral("files/augurel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const auto before = std::chrono::steady_clock::now();
    itemNamed("fortuneTellerItem")->click();
    itemNamed("fortuneTellerItem")->click();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
    EXPECT_FALSE(QFile::exists(QStringLiteral("started.txt")));
    closeWindows(); // the contacts book ends; the games run on

    // The script is started twice and writes after closeWindows. Both pairs of lines must appear,
    // each showing zero arguments and the test's working directory.
    ASSERT_TRUE(waitFor([] { return contents(QStringLiteral("started.txt")).count(QStringLiteral("args=")) == 2; }));
    const QString expected = QStringLiteral("args=0\n") + QDir::current().canonicalPath() + QStringLiteral("\n");
    EXPECT_EQ(contents(QStringLiteral("started.txt")), expected + expected);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Launcher, MissingProgramsDoNothingVisible)
{
    // No files/ folder here at all.
    for (const char* item : {"notepadItem", "calculatorItem", "minesweeperItem", "solitaireItem", "gomokuItem",
                             "flowerElfItem", "petItem", "fortuneTellerItem"})
        itemNamed(item)->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(itemNamed("notepadItem")->enabled());
}

} // namespace
