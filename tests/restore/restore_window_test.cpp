/*
 * Tests RestoreWindow's restore against a temporary working folder holding lib/user.mdb and
 * backup/back.mdb, both real contacts books copied from one slowly made template. The fixture
 * gives each test a private title registry, a cleared DISPLAY and a window; click() calls
 * restoreDatabase() directly, ScriptedMessages records every box shown, and folderSnapshot()
 * proves a refused or failed restore left the folder as it was. OtherProgram forks a child that
 * holds a title or an open database until it is killed, standing in for a contacts book on the
 * same or another desktop. Further tests cover the backup checks, write-ahead backups, a failing
 * rename in a private mount namespace, the window's layout and the start-up.
 */
#include "contacts/database/contacts_database.h"
#include "contacts/database/contacts_files.h"
#include "platform/data/connection.h"
#include "platform/os/window_title_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"
#include "restore/restore_settings.h"
#include "restore/restore_utility.h"
#include "restore/restore_window.h"
#include "support/damaged_database.h"
#include "support/find_control.h"
#include "support/folder_snapshot.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/sqlite_exec.h"
#include "support/work_dir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brimvale;

namespace {

// The title by which the restore utility knows the contacts book is running.
const QString kContacts = QString::fromUtf8(kContactsBookTitle);
const QString kRunning = QStringLiteral("错误!主程序运行中不能恢复.请关闭主程序后再试!");
const QString kRestored = QStringLiteral("恭喜您!数据库恢复成功");
// Expected failure texts are built from this prefix, so the message must name both paths in
// exactly this form.
const QString kCannotCopy = QStringLiteral("Cannot copy \"backup/back.mdb\" to \"lib/user.mdb\": ");
const QString kNoDatabase = kCannotCopy + QStringLiteral("it is not a database");
// Ends at the opening parenthesis; each case appends its specific reason and the closing one.
const QString kNotABook = kCannotCopy + QStringLiteral("it is not a contacts book (");

// Makes a contacts book at path whose one contact is named marker, with a photo of photoSize
// bytes. The account's password hash is slow on purpose, so the book is made once and copied.
void makeContactsBook(const std::string& path, const std::string& marker, int photoSize)
{
    // The template is made once per test process in function-local statics and removed with its
    // folder at exit; each call only copies it.
    static QTemporaryDir folder;
    static const QString made = [] {
        const QString file = folder.filePath(QStringLiteral("made.mdb"));
        createContactsDatabase(file.toStdString(), "admin", "secret");
        return file;
    }();
    QFile::remove(QString::fromStdString(path));
    ASSERT_TRUE(QFile::copy(made, QString::fromStdString(path)));
    // Every copy gets mode 0644, so permission tests start from a known value whatever mode the
    // copy carried.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    // The marker is bound as a parameter, and randomblob fills the photo with photoSize random
    // bytes, so the file grows by about that much: 3 MiB + 5 for the backup, 1000 for the live
    // book.
    execSql(path,
            "INSERT INTO 数据库 (姓名, 手机, 照片) VALUES (?, '13900000001', randomblob(" + std::to_string(photoSize) +
                "))",
            {marker});
}

// The bytes of such a contacts book.
QByteArray contactsBookBytes(const std::string& marker, int photoSize)
{
    // The scratch folder and the book in it go away on return; only the bytes are kept.
    QTemporaryDir scratch;
    const std::string path = (scratch.path() + QStringLiteral("/book.mdb")).toStdString();
    makeContactsBook(path, marker, photoSize);
    return fileContents(QString::fromStdString(path));
}

// A backup larger than the copy's buffer, so a copy can fail half way.
QByteArray backupBytes()
{
    // A photo of 3,145,733 bytes makes the backup over three times the 1 MiB file-size limit of
    // the failing-write case.
    return contactsBookBytes("backup", 3 * 1024 * 1024 + 5);
}

// The database in the file at path, whatever the counters in its header.
std::string contentsOf(const char* path)
{
    return databaseContents(path);
}

// Another program, in a process of its own until it is killed: start() sets it up, and what it
// makes lives until the end; ready() says whether it got that far.
class OtherProgram {
public:
    // The child runs start(), writes one byte to the pipe and waits in pause() until the
    // destructor's SIGKILL. An exception from start() ends the child with status 2 before the byte
    // is written, so ready() is false.
    explicit OtherProgram(const std::function<void()>& start)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            try {
                start();
            } catch (...) {
                // _exit, here and below, skips the static destructors the child shares with the
                // test, such as makeContactsBook's template folder, which exit() would delete.
                _exit(2);
            }
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            pause();
            _exit(0);
        }
        // Closing the parent's write end first lets read() see end of file when the child dies
        // without writing, instead of blocking.
        close(ready[1]);
        char byte = 0;
        ready_ = pid_ > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~OtherProgram()
    {
        // Killing ends whatever the child held, a title entry or an open connection; waitpid then
        // reaps it.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Holds the title until it is killed.
std::unique_ptr<OtherProgram> titleHolder(const QString& title)
{
    // The entry is allocated and never deleted, so it stays registered after start() returns,
    // until the process is killed.
    return std::make_unique<OtherProgram>([title] { new WindowTitleEntry(title); });
}

// A contacts book started in folder with the given runtime folder and display: it takes its
// title as the start-up does and opens the database.
std::unique_ptr<OtherProgram> contactsBook(const QString& folder, const QByteArray& runtimeDir,
                                           const QByteArray& display)
{
    return std::make_unique<OtherProgram>([=] {
        // A failing chdir throws, which the child turns into ready() being false.
        if (chdir(QFile::encodeName(folder).constData()) != 0)
            throw std::runtime_error("no folder");
        setenv("XDG_RUNTIME_DIR", runtimeDir.constData(), 1);
        setenv("DISPLAY", display.constData(), 1);
        Application::instance().setTitle(kContacts);
        // The connection is never closed or freed, so the database stays open in that process
        // until it is killed.
        auto* connection = new Connection;
        connection->setConnectionString(kContactsConnectionString);
        connection->open();
    });
}

// The contacts book's working folder with a live database and a backup, the title registry of
// this test alone, no X display, and the restore window.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareFolder();
        window = std::make_unique<RestoreWindow>();
    }

    // Relative paths follow the current folder; the failure cases call this again inside a fresh
    // WorkDir, and the running-check cases call it before each case to put back the live database
    // a restore replaced.
    void prepareFolder()
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("lib")));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("backup")));
        writeFile(QStringLiteral("lib/user.mdb"), live);
        writeFile(QStringLiteral("backup/back.mdb"), backup);
    }

    // Calls the handler directly, without widgets or an event loop.
    void click() { window->restoreDatabase(); }

    // Member order matters: runtime must exist before runtimeDir reads its path, backup before
    // backupContents uses it, and window, declared last, is destroyed first while messages and the
    // environment still exist.
    QTemporaryDir runtime;
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
    ScopedEnv noDisplay{"DISPLAY", QByteArray()};
    WorkDir work;
    ScriptedMessages messages;
    const QByteArray live = contactsBookBytes("live, changed since", 1000);
    const QByteArray backup = backupBytes();
    // The backup's database contents, read once from a scratch copy, so a restored file can be
    // compared with them even where its header counters differ from the backup's.
    const std::string backupContents = [this] {
        QTemporaryDir scratch;
        writeFile(scratch.filePath(QStringLiteral("back.mdb")), backup);
        return databaseContents(scratch.filePath(QStringLiteral("back.mdb")).toStdString());
    }();
    std::unique_ptr<RestoreWindow> window;
};

TEST_F(RestoreTest, RunningContactsBookRefusesAndTouchesNothing)
{
    // A journal beside the live database must survive a refused restore, though a restore that
    // went ahead would remove it as stale.
    writeFile(QStringLiteral("lib/user.mdb-journal"), "its journal");
    const auto before = folderSnapshot();

    {
        SCOPED_TRACE("the title held in this process");
        WindowTitleEntry entry(kContacts);
        click();
    }
    {
        SCOPED_TRACE("the title held by another program");
        const auto holder = titleHolder(kContacts);
        // If the child never took the title, a click here would pass for the wrong reason.
        ASSERT_TRUE(holder->ready());
        click();
    }
    const MessageRequest refused{
        MessageKind::Dialog, QStringLiteral("Error"), kRunning, MessageIcon::Error, {MessageButton::Ok}};
    EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{refused, refused}));
    EXPECT_EQ(folderSnapshot(), before);
}

// Whatever the environments, a contacts book that has this database open stops the restore; one
// with another database stops it only on the same desktop (same runtime folder and display).
TEST_F(RestoreTest, RunningCheckFollowsTheDatabaseAndTheDesktop)
{
    QTemporaryDir otherRuntime;
    QTemporaryDir squatted; // its registry folder is not a folder: no program can use it
    ASSERT_TRUE(QFile(squatted.path() + QStringLiteral("/velmi-titles")).open(QIODevice::WriteOnly));
    QTemporaryDir otherFolder;
    ASSERT_TRUE(QDir(otherFolder.path()).mkpath(QStringLiteral("lib")));
    const QByteArray otherDatabase = contactsBookBytes("another book", 1000);
    writeFile(otherFolder.path() + QStringLiteral("/lib/user.mdb"), otherDatabase);

    const QByteArray here = runtime.path().toLocal8Bit();
    const QByteArray elsewhere = otherRuntime.path().toLocal8Bit();
    const QByteArray unusable = squatted.path().toLocal8Bit();
    const QString thisFolder = work.path();
    struct Case {
        const char* name;
        QByteArray bookRuntime;
        const char* bookDisplay;
        QString bookFolder;
        QByteArray restoreRuntime;
        bool refused;
    };
    // The book opens its database in bookFolder under its own runtime folder and display; the
    // restore always runs with DISPLAY :91 and restoreRuntime. A book in this folder refuses in
    // every case, and a book in another folder refuses only when both runtime folder and display
    // match. The squatted rows show the open-database check alone still refuses when no registry
    // works.
    const Case cases[] = {
        {"same runtime folder, display and working folder", here, ":91", thisFolder, here, true},
        {"other runtime folder", elsewhere, ":91", thisFolder, here, true},
        {"other display", here, ":92", thisFolder, here, true},
        {"other runtime folder and display", elsewhere, ":92", thisFolder, here, true},
        {"same desktop, another working folder", here, ":91", otherFolder.path(), here, true},
        {"other display, another working folder", here, ":92", otherFolder.path(), here, false},
        {"other runtime folder, another working folder", elsewhere, ":91", otherFolder.path(), here, false},
        {"other runtime folder and display, another working folder", elsewhere, ":92", otherFolder.path(), here, false},
        {"squatted registry, same working folder", unusable, ":91", thisFolder, unusable, true},
        {"squatted registry, another working folder", unusable, ":91", otherFolder.path(), unusable, false},
    };
    const MessageRequest refused{
        MessageKind::Dialog, QStringLiteral("Error"), kRunning, MessageIcon::Error, {MessageButton::Ok}};
    const MessageRequest restored{
        MessageKind::Dialog, QStringLiteral("Information"), kRestored, MessageIcon::Information, {MessageButton::Ok}};
    // The restore's display for every case; a book on :92 counts as another desktop.
    ScopedEnv display("DISPLAY", ":91");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareFolder();
        messages.clear();
        // A new book process per iteration, killed when book goes out of scope at the end of it.
        const auto book = contactsBook(c.bookFolder, c.bookRuntime, c.bookDisplay);
        ASSERT_TRUE(book->ready());
        ScopedEnv restoreRuntime("XDG_RUNTIME_DIR", c.restoreRuntime);

        click();

        EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{c.refused ? refused : restored});
        // A refused restore leaves the live bytes; an allowed one is compared by database contents
        // with the backup.
        if (c.refused)
            EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), live);
        else
            EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);
        // The other folder's database is never touched, whether a restore ran or not.
        EXPECT_EQ(fileContents(otherFolder.path() + QStringLiteral("/lib/user.mdb")), otherDatabase);
    }
}

TEST_F(RestoreTest, TitleThatOnlyBeginsWithTheContactsBooksDoesNotBlock)
{
    // Only an exact title match counts: the contacts book's title followed by more text lets the
    // restore go ahead.
    WindowTitleEntry entry(kContacts + QStringLiteral("！欢迎你的使用！"));
    click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);
}

TEST_F(RestoreTest, CopiesTheBackupByteForByteAndAgainOnTheNextClick)
{
    click();
    const MessageRequest restored{
        MessageKind::Dialog, QStringLiteral("Information"), kRestored, MessageIcon::Information, {MessageButton::Ok}};
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{restored});
    EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb")), backup) << "copied, not moved";

    // The contacts book changed the database again in between, and a restore killed meanwhile
    // left its partial copy, which this one removes. The live file keeps its permissions.
    writeFile(QStringLiteral("lib/user.mdb"), live);
    // A live file with mode 0640 and a partial copy left hidden in lib, made of the backup's first
    // 70000 bytes; the restore must remove the leftover and keep the mode.
    ASSERT_EQ(chmod("lib/user.mdb", 0640), 0);
    writeFile(QStringLiteral("lib/.user.mdb.Xq3Zr8"), backup.left(70000));
    click();
    EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{restored, restored}));
    EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);
    // Only user.mdb remains in lib: no leftover, temporary or journal file.
    EXPECT_EQ(folderEntries(QStringLiteral("lib")), QStringList{QStringLiteral("user.mdb")});
    EXPECT_EQ(permissionsOf(QStringLiteral("lib/user.mdb")), 0640);
}

TEST_F(RestoreTest, MissingDatabaseIsCreatedInItsFolderWithTheBackupsPermissions)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("lib/user.mdb")));
    // With no live file to take a mode from, the new file must get the backup's 0600.
    ASSERT_EQ(chmod("backup/back.mdb", 0600), 0);
    click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);
    EXPECT_EQ(permissionsOf(QStringLiteral("lib/user.mdb")), 0600);
}

TEST_F(RestoreTest, StaleJournalsBesideTheDatabaseAreRemoved)
{
    // One stale side file for each of the three SQLite suffixes; all must be gone afterwards.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        writeFile(QStringLiteral("lib/user.mdb") + QLatin1String(suffix), "left by the old database");
    click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);
    EXPECT_EQ(folderEntries(QStringLiteral("lib")), QStringList{QStringLiteral("user.mdb")});
}

TEST_F(RestoreTest, FailedRestoreLeavesTheDatabaseAndSaysWhy)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> undo;
        QString reason;
    };
    // Saved so the last case can lower the file-size limit and put it back.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const Case cases[] = {
        {"backup missing", [] { QFile::remove(QStringLiteral("backup/back.mdb")); }, [] {},
         QStringLiteral("\"backup/back.mdb\" does not exist")},
        {"folder lib missing", [] { QDir(QStringLiteral("lib")).removeRecursively(); }, [] {},
         QStringLiteral("the folder \"lib\" does not exist")},
        {"database read-only", [] { QFile::setPermissions(QStringLiteral("lib/user.mdb"), QFile::ReadOwner); },
         [] { QFile::setPermissions(QStringLiteral("lib/user.mdb"), QFile::ReadOwner | QFile::WriteOwner); },
         QStringLiteral("read-only")},
        {"stale journal that is a folder", [] { QDir().mkdir(QStringLiteral("lib/user.mdb-wal")); }, [] {},
         QStringLiteral("Cannot remove the stale file \"lib/user.mdb-wal\": it is a folder")},
        {"truncated backup", [this] { writeFile(QStringLiteral("backup/back.mdb"), backup.left(backup.size() / 2)); },
         [] {}, kCannotCopy + QStringLiteral("database disk image is malformed")},
        {"backup cut to its first page", [this] { writeFile(QStringLiteral("backup/back.mdb"), backup.left(4096)); },
         [] {}, kCannotCopy + QStringLiteral("database disk image is malformed")},
        {"empty backup", [] { writeFile(QStringLiteral("backup/back.mdb"), QByteArray()); }, [] {}, kNoDatabase},
        {"backup that is no database", [] { writeFile(QStringLiteral("backup/back.mdb"), QByteArray(8192, 'x')); },
         [] {}, kNoDatabase},
        // Sound databases, but no contacts book: the next start could not read them.
        {"another program's database",
         [] {
             QFile::remove(QStringLiteral("backup/back.mdb"));
             execSql("backup/back.mdb", "CREATE TABLE foo(x)");
         },
         [] {}, kNotABook + QStringLiteral("the table 系统库 is missing)")},
        {"no contacts table", [] { execSql("backup/back.mdb", "DROP TABLE 数据库"); }, [] {},
         kNotABook + QStringLiteral("the table 数据库 is missing)")},
        {"a contacts column missing", [] { execSql("backup/back.mdb", "ALTER TABLE 数据库 DROP COLUMN 照片"); }, [] {},
         kNotABook + QStringLiteral("the table 数据库 has no column 照片)")},
        {"accounts emptied", [] { execSql("backup/back.mdb", "DELETE FROM 系统库"); }, [] {},
         kNotABook + QStringLiteral("the table 系统库 holds no account)")},
        // Each page sound, but the index no longer matches its table.
        {"an index entry changed", [] { changeSmallestIndexEntry("backup/back.mdb", "数据库_手机", "数据库", "手机"); },
         [] {}, kCannotCopy + QStringLiteral("the copy is damaged (")},
        // A file-size limit makes the write fail after the first megabyte, as a full disk would;
        // the program is not killed for it.
        {"write failing half way",
         [saved] {
             // Only the soft limit drops, to 1 MiB, below the backup's size; the hard limit stays,
             // so undo may raise it again. No SIGXFSZ handler is set in this case.
             rlimit small = saved;
             small.rlim_cur = 1024 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [saved] { setrlimit(RLIMIT_FSIZE, &saved); },
         QStringLiteral("Cannot copy \"backup/back.mdb\" to \"lib/user.mdb\"")},
    };
    // Each case gets a fresh WorkDir, a prepared folder and a journal, then its prepare step; the
    // snapshot follows prepare, so it measures only what the click did.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir fresh;
        prepareFolder();
        writeFile(QStringLiteral("lib/user.mdb-journal"), "its journal");
        c.prepare();
        const auto before = folderSnapshot();
        messages.clear();

        click();
        // Undo runs before the checks, so a lowered size limit or a read-only file does not carry
        // into later cases or the WorkDir cleanup.
        c.undo();

        // Exactly one box, an error with only OK, whose text carries the case's reason after the
        // common prefix.
        ASSERT_EQ(messages.shown().size(), 1u);
        const MessageRequest& shown = messages.shown().front();
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_EQ(shown.buttons, std::vector<MessageButton>{MessageButton::Ok});
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("数据库恢复失败: "))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(c.reason)) << shown.text.toStdString();
        EXPECT_EQ(folderSnapshot(), before) << "nothing written, nothing removed, nothing left behind";
    }
}

// A 4 GB file with the pages of a small database at its start: refused before anything is copied.
TEST_F(RestoreTest, BackupLargerThanItsPagesIsRefusedBeforeItIsCopied)
{
    // Extends the backup to 4 << 30 = 4,294,967,296 bytes while its header still counts only the
    // pages of the small book.
    ASSERT_EQ(truncate("backup/back.mdb", off_t(4) << 30), 0);
    click();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(
        messages.texts().front().contains(kCannotCopy + QStringLiteral("its size does not match its page count")))
        << messages.texts().front().toStdString();
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), live);
    EXPECT_EQ(folderEntries(QStringLiteral("lib")), QStringList{QStringLiteral("user.mdb")});
}

// Another program kept the backup in write-ahead mode: its last contact is only in back.mdb-wal.
TEST_F(RestoreTest, BackupInWriteAheadModeIsRestoredWithWhatItsLogHolds)
{
    {
        QTemporaryDir scratch;
        const QString other = scratch.filePath(QStringLiteral("back.mdb"));
        writeFile(other, backup);
        // The writer stays open while both files are copied, since closing the last connection
        // normally checkpoints the log into the main file and deletes it; autocheckpoint off keeps
        // the insert only in the -wal file.
        SqliteFile writer(other.toStdString());
        writer.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                    "INSERT INTO 数据库 (姓名) VALUES ('only in the log');");
        writeFile(QStringLiteral("backup/back.mdb"), fileContents(other));
        writeFile(QStringLiteral("backup/back.mdb-wal"), fileContents(other + QStringLiteral("-wal")));
    }
    const QByteArray backupFile = fileContents(QStringLiteral("backup/back.mdb"));
    const QByteArray backupLog = fileContents(QStringLiteral("backup/back.mdb-wal"));

    click();

    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    // A rollback-journal database like those the contacts book writes: no log of its own.
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")).mid(18, 2), QByteArray("\x01\x01", 2));
    EXPECT_EQ(folderEntries(QStringLiteral("lib")), QStringList{QStringLiteral("user.mdb")});
    // The row held only in the backup's log reached the restored file.
    EXPECT_EQ(selectRows("lib/user.mdb", "SELECT 姓名 FROM 数据库 ORDER BY rowid"),
              (SqlRows{{"backup"}, {"only in the log"}}));
    // Restoring must leave both backup files unchanged, log included.
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb")), backupFile);
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb-wal")), backupLog);
}

// Renaming over a file that is a mount point fails with "Device or resource busy". The restore
// runs in a child process with a mount namespace of its own, where lib/user.mdb is bound onto
// itself; the child's message comes back through a pipe, or "skip" where no namespace can be had.
TEST_F(RestoreTest, RestoreWhoseRenameFailsLeavesTheDatabaseAndItsJournal)
{
    // A hot journal beside the database must survive, because a failed rename leaves the old
    // database in place.
    writeFile(QStringLiteral("lib/user.mdb-journal"), "its hot journal");
    const auto before = folderSnapshot();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // In the child every path ends in answer(), which writes its text to the pipe and leaves with
    // _exit, so the forked copy's test state and statics are never torn down there.
    if (child == 0) {
        close(pipeEnds[0]);
        auto answer = [&](const std::string& text) {
            (void)!::write(pipeEnds[1], text.data(), text.size());
            _exit(0);
        };
        // A plain mount namespace needs CAP_SYS_ADMIN; without it, a new user namespace that maps
        // only this user and group grants it inside. setgroups must be denied before an
        // unprivileged process may write gid_map.
        if (unshare(CLONE_NEWNS) != 0) {
            const uid_t uid = geteuid();
            const gid_t gid = getegid();
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                answer("skip");
            auto put = [](const char* file, const std::string& text) {
                const int fd = open(file, O_WRONLY | O_CLOEXEC);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
                if (fd >= 0)
                    close(fd);
                return ok;
            };
            put("/proc/self/setgroups", "deny");
            if (!put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
                !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
                answer("skip");
        }
        // Making all mounts private keeps the bind mount from reaching the parent's namespace;
        // binding user.mdb onto itself makes it a mount point, so renaming over it fails with
        // EBUSY.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("lib/user.mdb", "lib/user.mdb", nullptr, MS_BIND, nullptr) != 0)
            answer("skip");
        click();
        // The child's copy of the fixture recorded the box; only its first text is sent back.
        answer(messages.texts().empty() ? "no message" : messages.texts().front().toStdString());
    }
    // Closing the parent's write end lets the read loop stop at end of file once the child exits.
    close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    if (text == "skip")
        GTEST_SKIP() << "no mount namespace for this test";

    EXPECT_NE(text.find("数据库恢复失败: Cannot replace \"lib/user.mdb\": Device or resource busy"), std::string::npos)
        << text;
    EXPECT_EQ(folderSnapshot(), before) << "the database, its journal and the backup as they were";
}

TEST_F(RestoreTest, WindowShowsTheWarningWithTheMakersAddressesAndTheTwoButtons)
{
    // Shows the window and lets pending events run so geometry is final before it is read.
    window->bringToFront();
    QCoreApplication::processEvents();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("数据库恢复系统!"));
    EXPECT_EQ(window->geometry(), QRect(285, 126, 347, 290));
    EXPECT_EQ(window->minimumSize(), QSize(150, 50));
    EXPECT_EQ(window->maximumSize(), QSize(800, 572));

    SkinFrame* frame = control<SkinFrame>(window.get(), "skinFrame");
    EXPECT_EQ(frame->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(frame->caption(), QStringLiteral("数据库恢复系统!"));
    EXPECT_EQ(frame->borderColor(), QColor(0, 44, 200));
    EXPECT_EQ(frame->borderWidth(), 3);
    EXPECT_EQ(frame->color(), QColor(239, 235, 222));
    EXPECT_EQ(frame->titleTextColor(), QColor(Qt::white));
    EXPECT_FALSE(frame->titleBarDrawAppIcon());
    EXPECT_EQ(frame->titleBarButtons(), (std::vector<TitleButton>{TitleButton::ControlBox, TitleButton::Close,
                                                                  TitleButton::Custom, TitleButton::Minimize}));
    EXPECT_EQ(frame->menuBar(), nullptr);

    const auto* warningBox = control<QGroupBox>(window.get(), "warningBox");
    auto* warningMemo = control<SkinMemo>(window.get(), "warningMemo");
    const auto* restoreButton = control<SkinButton>(window.get(), "restoreButton");
    const auto* exitButton = control<SkinButton>(window.get(), "exitButton");
    EXPECT_EQ(warningBox->title(), QString());
    EXPECT_EQ(warningBox->mapTo(window.get(), QPoint()), QPoint(16, 40));
    EXPECT_EQ(warningBox->size(), QSize(305, 153));
    EXPECT_EQ(warningMemo->parentWidget(), warningBox);
    EXPECT_EQ(warningMemo->geometry(), QRect(0, 6, 305, 146));
    EXPECT_EQ(warningMemo->borderColor(), QColor(104, 104, 104));
    EXPECT_TRUE(warningMemo->isReadOnly());
    EXPECT_TRUE(warningMemo->wordWrap());
    EXPECT_EQ(window->font().pointSize(), 8);
    EXPECT_EQ(warningMemo->font(), window->font()) << "the warning in the window's font";
    EXPECT_EQ(restoreButton->text(), QStringLiteral("开始恢复"));
    EXPECT_EQ(QRect(restoreButton->mapTo(window.get(), QPoint()), restoreButton->size()), QRect(48, 208, 80, 27));
    EXPECT_EQ(exitButton->text(), QStringLiteral("退出程序"));
    EXPECT_EQ(QRect(exitButton->mapTo(window.get(), QPoint()), exitButton->size()), QRect(200, 208, 80, 27));

    // Ten lines: five fixed warning lines, the mail address, the home page, two empty lines and an
    // indented signature.
    const QStringList lines = warningMemo->lines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{QStringLiteral("警告: "),
                                            QStringLiteral("   恢复数据库时请不要运行主程序!否则将导致系统数据库"),
                                            QStringLiteral("损坏!一切后果自"), QStringLiteral("付!"),
                                            QStringLiteral("   如有什么问题请与作者联系!")}));
    EXPECT_TRUE(lines[5].contains(mailAddress())) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].contains(homePage())) << lines[6].toStdString();
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[8], QString());
    // The signature gives the maker's name and home town.
    EXPECT_EQ(lines[9], QString(46, QLatin1Char(' ')) + QString::fromUtf8(VELMI_AUTHOR) + QStringLiteral("，来自") +
                            QString::fromUtf8(VELMI_HOME_TOWN));
    // Keeps the contains() checks above from passing on empty strings.
    EXPECT_FALSE(mailAddress().isEmpty() || homePage().isEmpty() || signature().isEmpty());

    // Typing changes nothing in the warning.
    warningMemo->setFocus();
    QTest::keyClicks(warningMemo, QStringLiteral("x"));
    EXPECT_EQ(warningMemo->lines(), lines);
}

TEST_F(RestoreTest, ButtonsRunTheirHandlersUnderTheErrorBox)
{
    window->bringToFront();
    // A real mouse click on the restore button, not a direct handler call.
    QTest::mouseClick(control<SkinButton>(window.get(), "restoreButton"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(contentsOf("lib/user.mdb"), backupContents);

    QTest::mouseClick(control<SkinButton>(window.get(), "exitButton"), Qt::LeftButton);
    // The exit button hides the window.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RestoreTest, TitleBarControlBoxAndCustomButtonDoNothing)
{
    window->bringToFront();
    QCoreApplication::processEvents();
    SkinFrame* frame = control<SkinFrame>(window.get(), "skinFrame");
    const auto& buttons = frame->titleBarButtons();
    for (TitleButton button : {TitleButton::ControlBox, TitleButton::Custom}) {
        // Each button's position in the title bar's list selects the rectangle whose centre is
        // clicked.
        const int index = int(std::find(buttons.begin(), buttons.end(), button) - buttons.begin());
        QTest::mouseClick(frame, Qt::LeftButton, {}, frame->titleButtonRect(index).center());
        QCoreApplication::processEvents();
        // Neither button may open a popup or a window menu, hide or minimise the window, or show a
        // message.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opens";
        EXPECT_EQ(frame->windowMenu(), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(messages.shown().empty());
    }
}

TEST_F(RestoreTest, StartUpShowsTheWindowAsMainFormUnderTheApplicationTitle)
{
    // Drops the fixture's window so only the one runRestoreUtility creates is alive.
    window.reset();
    QPointer<RestoreWindow> started;
    bool shown = false;
    QString title;
    // runRestoreUtility runs the event loop; this zero-delay timer fires once inside it, records
    // what start-up did and calls exitProgram() so runRestoreUtility can return.
    QTimer::singleShot(0, [&] {
        // QPointer becomes null if the window is destroyed, so the checks after the loop can tell.
        started = qobject_cast<RestoreWindow*>(Application::instance().mainForm());
        shown = started && started->isVisible();
        title = Application::instance().title();
        // A running restore utility does not count as the contacts book.
        EXPECT_FALSE(WindowTitleRegistry::exists(kContacts));
        EXPECT_TRUE(WindowTitleRegistry::exists(QStringLiteral("数据库恢复系统")));
        if (started)
            started->exitProgram();
    });
    EXPECT_EQ(runRestoreUtility(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, QStringLiteral("数据库恢复系统"));
    ASSERT_TRUE(started);
    EXPECT_FALSE(started->isVisible());
    // The main form is cleared before the window is deleted so the application keeps no dangling
    // pointer.
    Application::instance().setMainForm(nullptr);
    delete started;
}

} // namespace
