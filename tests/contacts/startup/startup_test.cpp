/*
 * Tests the program's start-up. The pause before the program goes on ends three seconds on in the
 * clock's seconds field. A database that cannot be opened, or is not a regular file, ends the run
 * with code 1 and a single error box, before any login window exists and without changing any
 * file. Stray restore copies in lib/ are removed unless a lock holds them. Whole runs are driven
 * from the event loop: whenReady callbacks cancel, close or pass the login, and StartUpRun's
 * watchdog exits with 99 if a run hangs.
 */
#include "main_window_fixture.h"

#include "contacts/contacts_book.h"
#include "platform/os/window_title_registry.h"
#include "support/fifo.h"
#include "support/folder_snapshot.h"
#include "support/program_window.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace tolvane;

// ---- The start-up pause

struct PauseCase {
    QTime start;    // UTC
    QTime lastRead; // the reading that ends the pause
};

TEST(StartUpPause, EndsThreeSecondsOnInTheSecondsFieldAlsoPastTheMinute)
{
    // Take 8:00:10.900: the field reads 10, so the pause ends at the reading that shows 13, about
    // 2.1 s later. At 8:00:58 it ends at 8:01:01, because 58 + 3 wraps past the minute to 01.
    const PauseCase cases[] = {
        {QTime(8, 0, 10, 0), QTime(8, 0, 13, 0)},  {QTime(8, 0, 10, 900), QTime(8, 0, 13, 0)}, // about 2.1 seconds
        {QTime(8, 0, 57, 0), QTime(8, 1, 0, 0)},   {QTime(8, 0, 58, 0), QTime(8, 1, 1, 0)},
        {QTime(8, 0, 59, 500), QTime(8, 1, 2, 0)},
    };
    for (const PauseCase& c : cases) {
        // Each reading moves the clock on by 100 ms, so the pause's own polling makes time pass.
        FakeClock clock(QDateTime(QDate(2005, 3, 7), c.start, Qt::UTC), 100);
        startupPause();
        clock.setStepPerReading(0);
        // Once the clock is frozen it stands one 100 ms step past the last reading the pause took,
        // so stepping back recovers that reading.
        EXPECT_EQ(clock.nowUtc().addMSecs(-100).time(), c.lastRead) << c.start.toString("ss.zzz").toStdString();
    }
}

// ---- A database that cannot be opened

// Every file under the working folder with its bytes.
std::map<QString, QByteArray> filesIn(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Hidden and System entries are included, so dot-files and special files also count when the
    // folder is compared before and after a failed start.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files[it.filePath()] = file.readAll();
    }
    return files;
}

TEST(StartUp, ADatabaseThatCannotBeOpenedEndsTheProgramBeforeTheLogin)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"missing", [] {}, "Could not find file"},
        {"damaged",
         [] {
             QDir().mkpath("lib");
             QFile file("lib/user.mdb");
             file.open(QIODevice::WriteOnly);
             // The explicit length of 31 keeps the embedded NUL byte and the text after it, which
             // a plain C-string conversion would cut off; repeated 200 times this gives 6200
             // bytes.
             file.write(QByteArray("Standard Jet DB\0 but not really", 31).repeated(200));
         },
         "file is not a database"},
        {"a table missing",
         [] {
             createContactsDatabase("lib/user.mdb", "admin", "secret");
             // A complete database with one table dropped opens normally, so the failure comes
             // only when that table is read.
             execSql("lib/user.mdb", "DROP TABLE 数据库");
         },
         "no such table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        FakeClock clock(QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), 1000);
        c.prepare();
        const auto before = filesIn(dir.path());

        ScriptedMessages messages;
        bool splashUp = false;
        // loginMade starts true, so the test fails if the callback never runs while the box is
        // shown.
        bool loginMade = true;
        // The state is sampled while the box is up, because by the end of the run the splash has
        // already been freed.
        messages.whileShown([&](const MessageRequest&) {
            splashUp = programWindow<Splash>() && programWindow<Splash>()->isVisible();
            loginMade = programWindow<LoginWindow>() != nullptr;
        });
        EXPECT_EQ(Application::instance().run(runContactsBook), 1);

        ASSERT_EQ(messages.shown().size(), 1u);
        const MessageRequest& box = messages.shown()[0];
        EXPECT_EQ(box.kind, MessageKind::System);
        EXPECT_EQ(box.caption, "Application Error");
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.buttons, std::vector<MessageButton>{MessageButton::Ok});
        EXPECT_TRUE(box.text.startsWith("Exception EOleException in module ")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.message)) << box.text.toStdString();
        EXPECT_TRUE(splashUp);
        EXPECT_FALSE(loginMade);
        EXPECT_EQ(programWindow<MainWindow>(), nullptr);
        // An unchanged file map shows that the failed start created, removed and rewrote nothing,
        // including hidden files.
        EXPECT_EQ(filesIn(dir.path()), before);
        EXPECT_EQ(programWindow<Splash>(), nullptr);
    }
}

// A FIFO in the database's place used to hang the start-up for ever, splash up and title held.
TEST(StartUp, ASpecialFileInPlaceOfTheDatabaseEndsTheProgramAtOnce)
{
    WorkDir dir;
    FakeClock clock(QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), 1000);
    QDir().mkpath("lib");
    Fifo fifo("lib/user.mdb");
    ScriptedMessages messages;
    EXPECT_EQ(Application::instance().run(runContactsBook), 1);
    EXPECT_FALSE(fifo.released()) << "the start-up waited on the FIFO";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Application Error");
    EXPECT_TRUE(messages.shown()[0].text.contains("Could not use 'lib/user.mdb'; it is not a regular file."))
        << messages.shown()[0].text.toStdString();
}

// ---- Copies that a killed restore or backup left

using ContactsBookStart = ContactsBookTest;

// The book writes in lib/, so its start removes the temporary copies that a killed restore left
// there; a copy in progress holds its file locked and stays, and so does everything else.
TEST_F(ContactsBookStart, RemovesTheCopiesThatAKilledRestoreLeftInItsFolder)
{
    // Both dot-names follow the pattern of a restore's temporary copy; only the one held under
    // flock(LOCK_EX) must survive, next to the unrelated notes.txt and the database itself.
    writeFile(QStringLiteral("lib/.user.mdb.Xq3Zr8"), QByteArray(200000, 'p'));
    writeFile(QStringLiteral("lib/.user.mdb.InUse9"), "a restore copying now");
    writeFile(QStringLiteral("lib/notes.txt"), "the user's");
    const int inUse = open("lib/.user.mdb.InUse9", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(flock(inUse, LOCK_EX), 0);

    // The start-up runs while the lock is still held; the descriptor is closed only afterwards.
    openWindows();
    close(inUse);

    EXPECT_EQ(
        folderEntries(QStringLiteral("lib")),
        (QStringList{QStringLiteral(".user.mdb.InUse9"), QStringLiteral("notes.txt"), QStringLiteral("user.mdb")}));
}

// ---- The whole start-up, driven from its own loop

// Notes whether the main window ever came onto the screen.
class ShowWatcher : public QObject {
public:
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    bool mainShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on qApp, the filter sees the events of every object, so a Show reaching any
        // MainWindow is caught whichever code shows it.
        if (event->type() == QEvent::Show && qobject_cast<MainWindow*>(watched))
            mainShown = true;
        return false;
    }
};

// The whole program run from its start-up in the contacts book's working folder (its windows
// are the program's own, not the fixture's).
class StartUpRun : public ContactsBookTest {
protected:
    void SetUp() override
    {
        // A run that hangs fails instead of waiting for ever.
        watchdog.setSingleShot(true);
        // Exit code 99 differs from the 0 and 1 the tests expect, so a hung run fails its
        // return-value check instead of blocking.
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
    }

    static bool loginUp()
    {
        const LoginWindow* loginWindow = programWindow<LoginWindow>();
        return loginWindow && loginWindow->isVisible();
    }

    ShowWatcher watcher;
    QTimer watchdog;
};

TEST_F(StartUpRun, CancellingTheLoginEndsTheProgramAndTheMainWindowNeverAppears)
{
    bool splashGone = false;
    bool titleHeld = false;
    // whenReady polls every 10 ms; at the first tick that finds the login visible, this records
    // whether the splash has gone and the title is held, and then cancels.
    whenReady(loginUp, [&] {
        splashGone = programWindow<Splash>() == nullptr;
        titleHeld = WindowTitleRegistry::isHeld("Velmi通讯录");
        QTest::mouseClick(control<SkinButton>(programWindow<LoginWindow>(), "cancelButton"), Qt::LeftButton);
    });
    // Cancelling returns 0, unlike the 1 returned when the database cannot be opened.
    EXPECT_EQ(runContactsBook(), 0);
    EXPECT_TRUE(splashGone);
    EXPECT_TRUE(titleHeld);
    EXPECT_FALSE(watcher.mainShown);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(programWindow<MainWindow>(), nullptr);
    EXPECT_EQ(programWindow<LoginWindow>(), nullptr);
}

TEST_F(StartUpRun, ClosingTheLoginWindowEndsTheProgram)
{
    whenReady(loginUp, [] { programWindow<LoginWindow>()->close(); });
    EXPECT_EQ(runContactsBook(), 0);
    EXPECT_FALSE(watcher.mainShown);
}

TEST_F(StartUpRun, AfterALoginTheMainWindowRunsAndEndsAlsoWithAModelessWindowOpen)
{
    bool mainHiddenDuringLogin = false;
    QSize size;
    QPoint place;
    QString clockText;
    QString caption;
    bool fieldViewOpen = false;

    // The clock ticks in the login's loop already; then a wrong password, then the right one.
    whenReady([] { return loginUp() && !programWindow<MainWindow>()->clockPanel->text().isEmpty(); },
              [&] {
                  MainWindow* mainWindow = programWindow<MainWindow>();
                  LoginWindow* loginWindow = programWindow<LoginWindow>();
                  mainHiddenDuringLogin = !mainWindow->isVisible();
                  control<SkinEdit>(loginWindow, "nameEdit")->setText("admin");
                  control<SkinEdit>(loginWindow, "passwordEdit")->setText("wrong");
                  // The refused attempt produces the one 登录错误 box counted after the run; the
                  // fields are typed in again for the second attempt.
                  QTest::mouseClick(control<SkinButton>(loginWindow, "okButton"), Qt::LeftButton);
                  control<SkinEdit>(loginWindow, "nameEdit")->setText("admin");
                  control<SkinEdit>(loginWindow, "passwordEdit")->setText("secret");
                  QTest::mouseClick(control<SkinButton>(loginWindow, "okButton"), Qt::LeftButton);
                  // The main window is shown only after a successful login, so a second poll waits
                  // for it before it is measured and driven.
                  whenReady([mainWindow] { return mainWindow->isVisible(); },
                            [&, mainWindow] {
                                size = mainWindow->size();
                                place = mainWindow->pos();
                                clockText = mainWindow->clockPanel->text();
                                caption = mainWindow->windowTitle();
                                QTest::mouseClick(mainWindow->browsePicture, Qt::LeftButton);
                                // The field view is modeless and still open when exit is clicked;
                                // the run still returns 0 and leaves neither window behind.
                                fieldViewOpen = programWindow<FieldView>()->isVisible();
                                QTest::mouseClick(mainWindow->exitPicture, Qt::LeftButton);
                            });
              });
    EXPECT_EQ(runContactsBook(), 0);

    EXPECT_TRUE(mainHiddenDuringLogin);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "登录错误");
    EXPECT_EQ(size, QSize(800, 600));
    EXPECT_EQ(place, QPoint(0, 0));
    EXPECT_EQ(caption, "Velmi通讯录！欢迎你的使用！");
    EXPECT_TRUE(clockText.startsWith("2005年3月7日 星期一09:")) << clockText.toStdString();
    EXPECT_TRUE(fieldViewOpen);
    EXPECT_EQ(programWindow<MainWindow>(), nullptr);
    EXPECT_EQ(programWindow<FieldView>(), nullptr);
}

} // namespace
