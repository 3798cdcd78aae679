/*
 * Checks how a Connection opens the contacts database lib/user.mdb, what it refuses at once, and
 * how it shares the file with other programs and with its own queries. Most cases build a fresh
 * WorkDir, make the file with createContactsDatabase or damage it on purpose, then open through
 * openError, which turns a thrown Error into its text so the message can be compared. Special
 * files are made with Fifo or with a symlink to /dev/zero, and a Fifo's released() shows whether
 * the opening blocked on it. Two tests use a second thread to hold a write lock, or the exclusive
 * DatabaseFileLock, while a connection opens, so the order of sleep, commit or rename, unlock and
 * join matters.
 */
#include "data_fixture.h"
#include "platform/data/database_file_lock.h"
#include "platform/error.h"
#include "support/fifo.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

// Returns the message of the Error that setConnectionString or open throws, or an empty string
// when both succeed; an exception of any other type is not caught here and reaches the test.
std::string openError(const std::string& connectionString)
{
    Connection c;
    try {
        c.setConnectionString(connectionString);
        c.open();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

} // namespace

// A failed opening must leave the disk as it found it: neither lib/user.mdb nor its folder lib may
// exist afterwards.
TEST(ConnectionOpen, MissingFileIsAnErrorAndIsNotCreated)
{
    WorkDir dir;
    const std::string message = openError(kContactsConnectionString);
    EXPECT_NE(message.find("Could not find file 'lib/user.mdb'"), std::string::npos) << message;
    EXPECT_FALSE(QFile::exists(QStringLiteral("lib/user.mdb")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("lib")));
}

TEST(ConnectionOpen, UnknownProviderIsAnError)
{
    WorkDir dir;
    // The database file exists and is valid, so the error can come only from the provider named in
    // the connection string.
    createContactsDatabase("lib/user.mdb", "a", "b");
    EXPECT_NE(openError("Provider=SQLOLEDB;Data Source=lib\\user.mdb").find("Provider cannot be found"),
              std::string::npos);
}

TEST(ConnectionOpen, FileThatIsNotADatabaseFailsWithTheEngineMessage)
{
    WorkDir dir;
    QDir().mkdir(QStringLiteral("lib"));
    QFile f(QStringLiteral("lib/user.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no valid database header, and the expected text is the engine's own
    // message, passed through unchanged.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(openError(kContactsConnectionString), "file is not a database");
}

// A FIFO or a device where the database or its journal should be would hang the opening (in
// the lock's open() or in the engine's first read); it is refused at once instead.
TEST(ConnectionOpen, ASpecialFileForTheDatabaseOrItsJournalIsRefusedAtOnce)
{
    struct Case {
        const char* name;
        const char* special;
        bool fifo; // else a link to a device
        std::string message;
    };
    const Case cases[] = {
        {"database as a FIFO", "lib/user.mdb", true, "Could not use 'lib/user.mdb'; it is not a regular file"},
        {"database as a device", "lib/user.mdb", false, "Could not use 'lib/user.mdb'; it is not a regular file"},
        {"journal as a FIFO", "lib/user.mdb-journal", true,
         "Could not use 'lib/user.mdb-journal'; it is not a regular file"},
        {"write-ahead log as a device", "lib/user.mdb-wal", false,
         "Could not use 'lib/user.mdb-wal'; it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        // For the database itself only the folder is made, so the special file takes the
        // database's own place; for a journal or write-ahead log the real database is made first,
        // so the opening gets as far as those companion files.
        if (std::string(c.special) == "lib/user.mdb")
            QDir().mkdir(QStringLiteral("lib"));
        else
            createContactsDatabase("lib/user.mdb", "a", "b");
        // The Fifo lives until the end of the loop body, after the check below, so released() can
        // still report whether the opening reached its other end.
        std::optional<Fifo> fifo;
        if (c.fifo) {
            fifo.emplace(QString::fromUtf8(c.special));
        } else {
            // /dev/zero is a character device that is never at an end; the link makes the path
            // resolve to it.
            ASSERT_EQ(::symlink("/dev/zero", c.special), 0);
        }
        EXPECT_EQ(openError(kContactsConnectionString), c.message);
        // For the device cases fifo stays empty and this expectation holds without checking
        // anything.
        EXPECT_FALSE(fifo && fifo->released()) << "the opening waited on the FIFO";
    }
}

TEST(ConnectionOpen, TruncatedFileOrMissingTableFailsWhenTheDatasetOpens)
{
    // Two kinds of damage: a file cut short, and a valid file whose contacts table is gone; both
    // must fail while ContactsBook opens, not later.
    for (const bool truncate : {true, false}) {
        WorkDir dir;
        createContactsDatabase("lib/user.mdb", "a", "b");
        if (truncate) {
            QFile f(QStringLiteral("lib/user.mdb"));
            ASSERT_TRUE(f.resize(1024 + 100)); // page 1 only, cut mid-page 2
        } else {
            execSql("lib/user.mdb", "DROP TABLE 数据库", SQLITE_OPEN_READWRITE);
        }
        std::string message;
        try {
            ContactsBook book;
        } catch (const Error& e) {
            message = e.what();
        }
        EXPECT_FALSE(message.empty()) << "truncate=" << truncate;
        // The truncated file's message depends on where the engine first meets the cut, so only
        // its presence is checked.
        if (!truncate) {
            EXPECT_EQ(message, "no such table: 数据库");
        }
    }
}

// Another program writing (an exclusive lock, as while it commits) when the book starts: the
// opening waits for it as every later statement does, instead of failing at once.
TEST(ConnectionOpen, WaitsForAnotherProgramsWriteLockFromTheFirstStatementOn)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "a", "b");
    SqliteFile other("lib/user.mdb", SQLITE_OPEN_READWRITE);
    // BEGIN EXCLUSIVE holds the write lock from here until the thread's COMMIT, so the open below
    // starts while the file is locked.
    other.exec("BEGIN EXCLUSIVE; INSERT INTO 系统库 VALUES ('c', 'd');");
    std::thread writer([&other] {
        // The delay makes open() begin while the lock is held; the test passes only if the opening
        // waits past it instead of failing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });

    Connection c;
    c.setConnectionString(kContactsConnectionString);
    std::string message;
    try {
        c.open();
    } catch (const Error& e) {
        message = e.what();
    }
    // Joined before the checks so the commit has happened whatever open() did.
    writer.join();
    EXPECT_EQ(message, "");
    ASSERT_TRUE(c.connected());
    Query q("mylibsys", &c);
    q.sql().add("select * from 系统库");
    q.open();
    // Two rows: the account written by createContactsDatabase, plus the 'c' row the other program
    // committed.
    EXPECT_EQ(q.recordCount(), 2); // the other program's row, committed while the book waited
}

// Destroying the connection first must leave the query detached: inactive, with a null connection,
// and throwing on a reopen.
TEST(ConnectionLifetime, QueriesOutlivingTheConnectionLetGoOfIt)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "a", "b");
    auto connection = std::make_unique<Connection>();
    connection->setConnectionString(kContactsConnectionString);
    connection->open();
    Query q("system", connection.get());
    q.sql().add("select  *  from 数据库 ");
    q.open();
    connection.reset();
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.connection(), nullptr);
    EXPECT_THROW(q.open(), Error);
}

// Neither code nor code addresses reach a statement: extension loading and the two-argument
// fts3_tokenizer are off on the connection itself, whoever prepares the statement.
TEST(ConnectionOpen, LoadsNoCodeAndHandsOutNoTokenizerAddress)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "a", "b");
    Connection c;
    c.setConnectionString(kContactsConnectionString);
    c.open();
    // Prepares and steps one statement on the connection's raw handle, without Query, and reports
    // "null", "a value" or the engine's error text.
    const auto run = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(c.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            result = sqlite3_errmsg(c.handle());
        else if (sqlite3_step(st) == SQLITE_ROW)
            result = sqlite3_column_type(st, 0) == SQLITE_NULL ? "null" : "a value";
        else
            result = sqlite3_errmsg(c.handle());
        sqlite3_finalize(st);
        return result;
    };
    // The one-argument form only looks up a tokenizer and is still allowed; here it yields null.
    EXPECT_EQ(run("select fts3_tokenizer('simple')"), "null");
    // The two-argument form would register a tokenizer from a blob given as its address; the
    // connection has this form disabled.
    EXPECT_EQ(run("select fts3_tokenizer('evil', x'4141414141414141')"), "fts3tokenize disabled");
    EXPECT_EQ(run("select load_extension('libm.so.6')"), "not authorized");
}

// A program that replaces the whole file (the restore) takes the lock exclusively: it cannot
// while a connection has the file open, and a connection opening meanwhile waits for it and
// then opens the file put in place, never the one it replaced.
TEST(ConnectionFileLock, HeldWhileOpenAndAnOpeningWaitsForAReplacement)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "live", "x");
    createContactsDatabase("restored.mdb", "restored", "x");
    {
        Connection c;
        c.setConnectionString(kContactsConnectionString);
        c.open();
        DatabaseFileLock restore;
        // While c has the file open, the exclusive attempt returns Busy at once rather than
        // waiting.
        EXPECT_EQ(restore.lockExclusive("lib/user.mdb"), DatabaseFileLock::Outcome::Busy);
        c.close();
        // After close the exclusive lock succeeds; the lockExclusive below succeeding again shows
        // that leaving the block let this one go.
        EXPECT_EQ(restore.lockExclusive("lib/user.mdb"), DatabaseFileLock::Outcome::Locked);
    }

    DatabaseFileLock restore;
    ASSERT_EQ(restore.lockExclusive("lib/user.mdb"), DatabaseFileLock::Outcome::Locked);
    std::atomic<bool> opened = false;
    std::string account;
    // This connection must block in open() until unlock, so opened stays false during the sleep.
    std::thread book([&] {
        Connection c;
        c.setConnectionString(kContactsConnectionString);
        c.open();
        opened = true;
        Query accounts("mylibsys", &c);
        accounts.sql().add("select name from 系统库");
        accounts.open();
        account = accounts.fieldByName("name").asString();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(opened) << "opened while the file was being replaced";
    // The restored file is renamed into place while the lock is still held and is unlocked only
    // afterwards, so the waiting opening can only see the new file.
    EXPECT_EQ(std::rename("restored.mdb", "lib/user.mdb"), 0);
    restore.unlock();
    book.join();
    // "restored" shows the connection read the replacement, not the file it was waiting on.
    EXPECT_EQ(account, "restored");
}

// Both lockShared with a one-second wait and lockExclusive must throw the same message for a FIFO,
// without blocking on it and without ending up locked.
TEST(ConnectionFileLock, ASpecialFileIsRefusedAtOnceByEitherLock)
{
    WorkDir dir;
    QDir().mkdir(QStringLiteral("lib"));
    Fifo fifo(QStringLiteral("lib/user.mdb"));
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "shared");
        DatabaseFileLock lock;
        try {
            if (exclusive)
                lock.lockExclusive("lib/user.mdb");
            else
                lock.lockShared("lib/user.mdb", std::chrono::seconds(1));
            ADD_FAILURE() << "locked";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "Cannot lock the database file \"lib/user.mdb\": it is not a regular file");
        }
        EXPECT_FALSE(lock.locked());
    }
    EXPECT_FALSE(fifo.released()) << "the lock waited on the FIFO";
}
