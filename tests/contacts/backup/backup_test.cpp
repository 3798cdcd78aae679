#include "contacts/contacts_book_fixture.h"
#include "contacts/main_window.h"
#include "support/damaged_database.h"
#include "support/folder_snapshot.h"
#include "support/sqlite_exec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using tolvane::MainWindow;

namespace {

const QString kBackedUp = QStringLiteral("恭喜您!数据库备份成功");

// What the engine says of a database file opened read-only: "ok" for a sound one.
std::string integrity(const char* path)
{
    try {
        return selectValue(path, "PRAGMA integrity_check").value_or("no answer");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

// The contacts book's working folder: a database of a few megabytes (more than the copy's
// buffer, so a copy can fail half way), the folder backup, and the main window on it.
class BackupTest : public ContactsBookTest {
protected:
    void SetUp() override
    {
        execSql("lib/user.mdb",
                "CREATE TABLE churn(data BLOB); INSERT INTO churn VALUES (randomblob(3 * 1024 * 1024));",
                SQLITE_OPEN_READWRITE);
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("backup")));
        openWindows();
    }

    // The main window after a backup: no transaction left open, its data readable.
    void expectMainWindowAsItWas()
    {
        EXPECT_NE(sqlite3_get_autocommit(data->connection.handle()), 0) << "a transaction was left open";
        data->contacts.refresh();
        EXPECT_TRUE(data->contacts.active());
    }

    // The page of the database's index or table name.
    static int pageOf(const char* name)
    {
        const auto page =
            selectValue("lib/user.mdb", "SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(name)});
        return std::stoi(page.value_or("0"));
    }

    QByteArray liveBytes;
};

TEST_F(BackupTest, CopiesTheDatabaseOverThePreviousBackupEachTime)
{
    const MessageRequest backedUp{
        MessageKind::Dialog, QStringLiteral("Information"), kBackedUp, MessageIcon::Information, {MessageButton::Ok}};
    mainWindow->backUp();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{backedUp});
    EXPECT_EQ(databaseContents("backup/back.mdb"), databaseContents("lib/user.mdb"));

    // The database changes; the next backup replaces the previous one, at once twice in a row.
    execSql("lib/user.mdb", "INSERT INTO churn VALUES (randomblob(70000));", SQLITE_OPEN_READWRITE);
    const std::string changed = databaseContents("lib/user.mdb");
    ASSERT_NE(changed, databaseContents("backup/back.mdb"));
    mainWindow->backUp();
    // A backup killed in between left its partial copy, which the next one removes.
    writeFile(QStringLiteral("backup/.back.mdb.Xq3Zr8"), fileContents(QStringLiteral("lib/user.mdb")).left(70000));
    mainWindow->backUp();
    EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{backedUp, backedUp, backedUp}));
    EXPECT_EQ(databaseContents("backup/back.mdb"), changed);
    EXPECT_EQ(folderEntries(QStringLiteral("backup")), QStringList{QStringLiteral("back.mdb")});
    EXPECT_EQ(integrity("backup/back.mdb"), "ok");
    expectMainWindowAsItWas();
}

TEST_F(BackupTest, NewBackupIsTheUsersAloneAsTheDatabaseIs)
{
    const mode_t savedMask = umask(022);
    mainWindow->backUp();
    umask(savedMask);
    EXPECT_EQ(messages.texts(), std::vector<QString>{kBackedUp});
    EXPECT_EQ(permissionsOf(QStringLiteral("lib/user.mdb")), 0600);
    EXPECT_EQ(permissionsOf(QStringLiteral("backup/back.mdb")), 0600);
}

TEST_F(BackupTest, FailedBackupLeavesEverythingAndSaysWhy)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> undo;
        QString reason;
    };
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const Case cases[] = {
        {"no folder backup", [] { QDir().rmdir(QStringLiteral("backup")); },
         [] { QDir().mkdir(QStringLiteral("backup")); }, QStringLiteral("the folder \"backup\" does not exist")},
        {"read-only previous backup",
         [] {
             writeFile(QStringLiteral("backup/back.mdb"), "the previous backup");
             QFile::setPermissions(QStringLiteral("backup/back.mdb"), QFile::ReadOwner | QFile::ReadGroup);
         },
         [] {
             QFile::setPermissions(QStringLiteral("backup/back.mdb"), QFile::ReadOwner | QFile::WriteOwner);
             QFile::remove(QStringLiteral("backup/back.mdb"));
         },
         QStringLiteral("Cannot replace \"backup/back.mdb\": the file is read-only")},
        // A file-size limit makes the write fail after the first megabyte, as a full disk would;
        // the program is not killed for it.
        {"write failing half way",
         [saved] {
             writeFile(QStringLiteral("backup/back.mdb"), "the previous backup");
             rlimit small = saved;
             small.rlim_cur = 1024 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [saved] {
             setrlimit(RLIMIT_FSIZE, &saved);
             QFile::remove(QStringLiteral("backup/back.mdb"));
         },
         QStringLiteral("Cannot copy \"lib/user.mdb\" to \"backup/back.mdb\"")},
        // The database still opens and logs in, but one of its index pages is garbage.
        {"damaged database",
         [this] {
             writeFile(QStringLiteral("backup/back.mdb"), "the previous backup");
             liveBytes = fileContents(QStringLiteral("lib/user.mdb"));
             const int page = pageOf("数据库_OICQ");
             QByteArray damaged = liveBytes;
             damaged.replace(qsizetype(page - 1) * 4096, 4096, QByteArray(4096, '\xa5'));
             writeFile(QStringLiteral("lib/user.mdb"), damaged);
         },
         [this] {
             writeFile(QStringLiteral("lib/user.mdb"), liveBytes);
             QFile::remove(QStringLiteral("backup/back.mdb"));
         },
         QStringLiteral("Cannot copy \"lib/user.mdb\" to \"backup/back.mdb\": the copy is damaged (")},
        // Sound databases that are no contacts book, or whose index no longer matches its table.
        {"no account left",
         [this] {
             writeFile(QStringLiteral("backup/back.mdb"), "the previous backup");
             liveBytes = fileContents(QStringLiteral("lib/user.mdb"));
             execSql("lib/user.mdb", "DELETE FROM 系统库", SQLITE_OPEN_READWRITE);
         },
         [this] {
             writeFile(QStringLiteral("lib/user.mdb"), liveBytes);
             QFile::remove(QStringLiteral("backup/back.mdb"));
         },
         QStringLiteral("it is not a contacts book (the table 系统库 holds no account)")},
        {"an index entry changed",
         [this] {
             writeFile(QStringLiteral("backup/back.mdb"), "the previous backup");
             execSql("lib/user.mdb",
                     "INSERT INTO 数据库 (姓名, 手机) VALUES ('甲', '13900000001'), ('乙', '13900000002')",
                     SQLITE_OPEN_READWRITE);
             liveBytes = fileContents(QStringLiteral("lib/user.mdb"));
             changeSmallestIndexEntry("lib/user.mdb", "数据库_手机", "数据库", "手机");
         },
         [this] {
             writeFile(QStringLiteral("lib/user.mdb"), liveBytes);
             QFile::remove(QStringLiteral("backup/back.mdb"));
         },
         QStringLiteral("Cannot copy \"lib/user.mdb\" to \"backup/back.mdb\": the copy is damaged (")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const auto before = folderSnapshot();
        messages.clear();

        mainWindow->backUp();
        const auto after = folderSnapshot();
        c.undo();

        ASSERT_EQ(messages.shown().size(), 1u);
        const MessageRequest& shown = messages.shown().front();
        EXPECT_EQ(shown.caption, QStringLiteral("Error"));
        EXPECT_EQ(shown.buttons, std::vector<MessageButton>{MessageButton::Ok});
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("数据库备份失败: "))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(c.reason)) << shown.text.toStdString();
        EXPECT_EQ(after, before) << "nothing created, nothing replaced, nothing left behind";
        expectMainWindowAsItWas();
    }
}

// Another program switches the book to write-ahead mode and keeps its connection: what is posted
// from then on lies in lib/user.mdb-wal until a checkpoint, and the backup must hold it too.
TEST_F(BackupTest, BackupHoldsWhatLiesInTheWriteAheadLogOfAnotherProgram)
{
    SqliteFile other("lib/user.mdb", SQLITE_OPEN_READWRITE);
    other.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
               "INSERT INTO 数据库 (姓名) VALUES ('posted in the log');");
    ASSERT_GT(QFileInfo(QStringLiteral("lib/user.mdb-wal")).size(), 0);

    mainWindow->backUp();

    EXPECT_EQ(messages.texts(), std::vector<QString>{kBackedUp});
    EXPECT_EQ(selectRows("backup/back.mdb", "SELECT 姓名 FROM 数据库"), (SqlRows{{"posted in the log"}}));
    EXPECT_EQ(folderEntries(QStringLiteral("backup")), QStringList{QStringLiteral("back.mdb")})
        << "a rollback-journal database, with no log of its own";
    EXPECT_EQ(integrity("backup/back.mdb"), "ok");
}

TEST_F(BackupTest, BackupTakenWhileAnotherProgramWritesIsASoundDatabase)
{
    // The writer must not inherit an open connection to the file, so it starts before the main
    // window opens, and it waits for the window before it writes on.
    closeWindows();
    int ready[2];
    int go[2];
    int stop[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(stop), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(ready[0]);
        close(go[1]);
        close(stop[1]);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2("lib/user.mdb", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(2);
        sqlite3_busy_timeout(db, 20000);
        // Its own durability is not what is tested; its locks and writes stay as they are.
        sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
        int commits = 0;
        pollfd stopped{stop[0], POLLIN, 0};
        while (poll(&stopped, 1, 0) == 0) {
            const int rc = sqlite3_exec(db,
                                        "BEGIN IMMEDIATE;"
                                        "INSERT INTO churn SELECT randomblob(30000) FROM (SELECT 1 UNION SELECT 2 "
                                        "UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6);"
                                        "DELETE FROM churn WHERE rowid IN (SELECT rowid FROM churn WHERE "
                                        "length(data) < 100000 ORDER BY random() LIMIT 5);"
                                        "COMMIT;",
                                        nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                _exit(3);
            if (++commits == 1) {
                char byte = 0;
                (void)!::write(ready[1], "1", 1);
                if (read(go[0], &byte, 1) != 1)
                    _exit(4);
            }
        }
        sqlite3_close(db);
        _exit(0);
    }
    close(ready[1]);
    close(go[0]);
    close(stop[0]);
    char byte = 0;
    const bool writing = read(ready[0], &byte, 1) == 1;
    close(ready[0]);

    if (writing) {
        openWindows();
        (void)!::write(go[1], "1", 1);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            mainWindow->backUp();
            EXPECT_EQ(integrity("backup/back.mdb"), "ok");
        }
    }
    close(go[1]);
    close(stop[1]);
    int status = -1;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(writing);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed: " << status;
    EXPECT_EQ(messages.texts(), std::vector<QString>(10, kBackedUp));
}

} // namespace
