/*
 * Tests copyDatabase(source, target, requireContents), which puts a complete copy of a database in
 * place of a target file or throws an EInOutError. DatabaseCopyTest builds a 3 MB database in lib
 * and an empty backup folder inside a WorkDir. Each case checks the result text, and on failure
 * checks with folderSnapshot, folderEntries and fileContents that the target and its folder are
 * unchanged. Failures that need limits the test process cannot put on itself, such as no root
 * rights or a file-size limit, run in a forked child through copyErrorInChild. The remaining cases
 * cover removing leftovers of interrupted copies and choosing the copy's file mode.
 */
#include "platform/data/database_copy.h"
#include "platform/error.h"
#include "support/fifo.h"
#include "support/folder_snapshot.h"
#include "support/sqlite_exec.h"
#include "support/work_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Any database will do for the copy itself; what it must hold is the caller's check.
const auto anyContents = [](sqlite3*) {};

// Returns "copied" on success, or else the error text; every error must also be of class
// EInOutError, which is checked right here.
std::string copyError(const std::string& source, const std::string& target,
                      const std::function<void(sqlite3*)>& requireContents = anyContents)
{
    try {
        copyDatabase(source, target, requireContents);
    } catch (const Error& error) {
        EXPECT_EQ(error.className(), "EInOutError");
        return error.what();
    }
    return "copied";
}

// Runs the copy in a child process, limited as given (no root rights; a file-size limit), and
// returns its error text: root could write to any folder, and a full disk cannot be made on
// demand.
std::string copyErrorInChild(const std::string& source, const std::string& target, const std::function<void()>& limit)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    // The child applies limit to itself only, so the test process keeps its own rights and limits.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        limit();
        const std::string text = copyError(source, target);
        (void)!::write(pipeEnds[1], text.data(), text.size());
        // _exit leaves without running exit handlers or static destructors copied from the parent,
        // such as the test framework's.
        _exit(0);
    }
    // The parent must close its write end, or read would never return 0 when the child exits and
    // the loop would not end.
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    // Reaps the child, so no finished process is left behind.
    waitpid(child, nullptr, 0);
    return text;
}

// lib/user.mdb, a database of a few megabytes (more than a write may take under the limit
// below), and the folder backup.
class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("lib")));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("backup")));
        // 3 MB of random data makes the file larger than the 1 MB file-size limit used below, so
        // that copy fails partway through.
        execSql("lib/user.mdb", "CREATE TABLE rows(data BLOB); INSERT INTO rows VALUES (randomblob(3 * 1024 * 1024));");
        // A fixed source mode of 0600 is the starting point for the permission cases.
        ASSERT_EQ(chmod("lib/user.mdb", 0600), 0);
        // The raw bytes show the source is never changed; the contents are what each copy is
        // compared with.
        database = fileContents(QStringLiteral("lib/user.mdb"));
        contents = databaseContents("lib/user.mdb");
    }

    WorkDir work;
    QByteArray database;
    std::string contents;
    const QByteArray oldBackup = "the previous backup";
};

TEST_F(DatabaseCopyTest, ReplacesTheTargetByACompleteCopy)
{
    writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
    ASSERT_EQ(chmod("backup/back.mdb", 0640), 0);

    copyDatabase("lib/user.mdb", "backup/back.mdb", anyContents);

    EXPECT_EQ(databaseContents("backup/back.mdb"), contents);
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), database);
    EXPECT_EQ(folderEntries(QStringLiteral("backup")), QStringList{QStringLiteral("back.mdb")});
    EXPECT_EQ(permissionsOf(QStringLiteral("backup/back.mdb")), 0640) << "the replaced file keeps its mode";
}

TEST_F(DatabaseCopyTest, FailureLeavesTheTargetAsItWasAndNothingBehind)
{
    struct Case {
        const char* name;
        std::string source;
        std::string target;
        std::string reason;
    };
    // A folder stands where a target file named backup/folder.mdb would go.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("backup/folder.mdb")));
    // A pipe where the backup should be: opening it must not wait for a writer that never comes.
    ASSERT_EQ(::mkfifo("backup/pipe.mdb", 0600), 0);
    // A pipe in place of the source's journal: the engine would read it at the first statement.
    ASSERT_TRUE(QFile::copy(QStringLiteral("lib/user.mdb"), QStringLiteral("backup/journal.mdb")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("lib/user.mdb"), QStringLiteral("backup/wal.mdb")));
    // The two copied databases get FIFOs as their journal and log; released() at the end shows
    // whether the copy opened either of them.
    const Fifo journal(QStringLiteral("backup/journal.mdb-journal"));
    const Fifo wal(QStringLiteral("backup/wal.mdb-wal"));
    const Case cases[] = {
        {"missing source", "backup/none.mdb", "lib/user.mdb", "the file \"backup/none.mdb\" does not exist"},
        {"source is a folder", "backup", "lib/user.mdb", "\"backup\" is not a file"},
        {"source is a pipe", "backup/pipe.mdb", "lib/user.mdb", "\"backup/pipe.mdb\" is not a file"},
        {"source's journal is a pipe", "backup/journal.mdb", "lib/user.mdb",
         "\"backup/journal.mdb-journal\" is not a file"},
        {"source's log is a pipe", "backup/wal.mdb", "lib/user.mdb", "\"backup/wal.mdb-wal\" is not a file"},
        {"missing target folder", "lib/user.mdb", "nowhere/back.mdb", "the folder \"nowhere\" does not exist"},
        {"target is a folder", "lib/user.mdb", "backup/folder.mdb",
         "Cannot replace \"backup/folder.mdb\": it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole working folder before and after, so no partial or temporary
        // file may be left behind.
        const auto before = folderSnapshot();
        EXPECT_NE(copyError(c.source, c.target).find(c.reason), std::string::npos) << copyError(c.source, c.target);
        EXPECT_EQ(folderSnapshot(), before);
    }
    EXPECT_FALSE(journal.released());
    EXPECT_FALSE(wal.released());
}

TEST_F(DatabaseCopyTest, RefusalOfTheContentsStopsTheCopyWithItsReason)
{
    writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
    const auto before = folderSnapshot();
    // The check's own Error text is wrapped in "Cannot copy ... : ", and the target stays as it
    // was.
    EXPECT_EQ(copyError("lib/user.mdb", "backup/back.mdb", [](sqlite3*) { throw Error("it lacks something"); }),
              "Cannot copy \"lib/user.mdb\" to \"backup/back.mdb\": it lacks something");
    EXPECT_EQ(folderSnapshot(), before);
}

TEST_F(DatabaseCopyTest, ReadOnlyTargetFileStays)
{
    writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
    // With the target file read-only, the copy refuses instead of replacing it through the
    // writable folder.
    ASSERT_EQ(chmod("backup/back.mdb", 0444), 0);
    EXPECT_EQ(copyError("lib/user.mdb", "backup/back.mdb"),
              "Cannot replace \"backup/back.mdb\": the file is read-only");
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb")), oldBackup);
    EXPECT_EQ(folderEntries(QStringLiteral("backup")), QStringList{QStringLiteral("back.mdb")});
}

TEST_F(DatabaseCopyTest, ReadOnlyTargetFolderLeavesTheTargetAndNoTemporaryFile)
{
    writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
    // Everything readable, the target's folder not writable, for a user without root's rights.
    for (const char* path : {".", "lib", "backup"})
        ASSERT_EQ(chmod(path, 0755), 0);
    ASSERT_EQ(chmod("lib/user.mdb", 0644), 0);
    ASSERT_EQ(chmod("backup/back.mdb", 0666), 0);
    ASSERT_EQ(chmod("backup", 0555), 0);

    // Under root the child drops to user and group 65534, so the folder's 0555 mode applies to it;
    // if that fails the child exits without text and the check below fails.
    const std::string text =
        copyErrorInChild(work.file(QStringLiteral("lib/user.mdb")), work.file(QStringLiteral("backup/back.mdb")), [] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(1);
        });
    // Made writable again as soon as the child ends, before any expectation, so a failed check
    // does not leave the folder read-only.
    chmod("backup", 0755);

    EXPECT_NE(text.find("Cannot replace"), std::string::npos) << text;
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb")), oldBackup);
    EXPECT_EQ(folderEntries(QStringLiteral("backup")), QStringList{QStringLiteral("back.mdb")});
}

TEST_F(DatabaseCopyTest, WriteFailingMidwayLeavesTheTargetAndNoTemporaryFile)
{
    writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
    const std::string text = copyErrorInChild("lib/user.mdb", "backup/back.mdb", [] {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so an error text comes back.
        signal(SIGXFSZ, SIG_IGN);
        // A 1 MB soft and hard limit, below the 3 MB database.
        const rlimit limit{1024 * 1024, 1024 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_NE(text.find("Cannot copy \"lib/user.mdb\" to \"backup/back.mdb\": "), std::string::npos) << text;
    EXPECT_NE(text.find("File too large"), std::string::npos) << "the system's reason, not only the engine's: " << text;
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb")), oldBackup);
    EXPECT_EQ(folderEntries(QStringLiteral("backup")), QStringList{QStringLiteral("back.mdb")});
}

TEST_F(DatabaseCopyTest, LeftoversOfAnInterruptedCopyAreRemovedAndNothingElse)
{
    writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
    // Temporary names are a dot, the target's name, a dot and six letters or digits; only regular
    // files with such a name that no copy holds are removed, as the kept list shows case by case.
    const QStringList leftovers{QStringLiteral(".back.mdb.AbC123"), QStringLiteral(".back.mdb.000000")};
    const QStringList kept{
        QStringLiteral(".back.mdb.InUse9"), // a copy in progress holds its file
        QStringLiteral(".back.mdb.Link00"), // not a file of ours
        QStringLiteral(".back.mdb.abc"),    // not the pattern
        QStringLiteral(".back.mdb.abcdefg"), QStringLiteral(".back.mdb.Ab-123"), QStringLiteral("back.mdb.AbC123"),
        QStringLiteral(".user.mdb.AbC123"), // another file's copy
        QStringLiteral("notes.txt"),
    };
    for (const QString& name : leftovers + kept)
        if (name != QLatin1String(".back.mdb.Link00"))
            writeFile(QStringLiteral("backup/") + name, "partial");
    ASSERT_TRUE(QFile::link(QStringLiteral("notes.txt"), QStringLiteral("backup/.back.mdb.Link00")));
    // An exclusive flock, as a copy in progress holds on its file, keeps this file from being
    // removed.
    const int inUse = open("backup/.back.mdb.InUse9", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(flock(inUse, LOCK_EX), 0);

    copyDatabase("lib/user.mdb", "backup/back.mdb", anyContents);
    // Closed only after the copy, so the lock is held all through it.
    close(inUse);

    QStringList expected = kept + QStringList{QStringLiteral("back.mdb")};
    QStringList left = folderEntries(QStringLiteral("backup"));
    expected.sort();
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(databaseContents("backup/back.mdb"), contents);
}

TEST_F(DatabaseCopyTest, CopyTakesThePermissionsOfTheFileItReplacesElseOfItsSource)
{
    struct Case {
        const char* name;
        mode_t source;
        int target; // -1: no target yet
        mode_t expected;
    };
    // The umask is fixed so a new file's mode depends only on the source; it is restored at the
    // end.
    const mode_t savedMask = umask(022);
    // A new copy takes the source's mode, and a replacement keeps the replaced file's mode: source
    // 0644 over a 0600 target stays 0600.
    const Case cases[] = {
        {"new copy of a private file", 0600, -1, 0600},
        {"new copy of a readable file", 0644, -1, 0644},
        {"replacing a private file", 0644, 0600, 0600},
        {"replacing a group-readable file", 0600, 0640, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the cases with target -1 really create a new file.
        QFile::remove(QStringLiteral("backup/back.mdb"));
        ASSERT_EQ(chmod("lib/user.mdb", c.source), 0);
        if (c.target >= 0) {
            writeFile(QStringLiteral("backup/back.mdb"), oldBackup);
            ASSERT_EQ(chmod("backup/back.mdb", static_cast<mode_t>(c.target)), 0);
        }
        copyDatabase("lib/user.mdb", "backup/back.mdb", anyContents);
        EXPECT_EQ(permissionsOf(QStringLiteral("backup/back.mdb")), int(c.expected));
    }
    umask(savedMask);
}

} // namespace
