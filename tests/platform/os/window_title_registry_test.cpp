/*
 * Tests WindowTitleRegistry, which records that a window title is in use: a WindowTitleEntry holds
 * its title for as long as it lives, and isHeld and exists look titles up by the exact whole
 * title. Entries are kept in a private folder under XDG_RUNTIME_DIR, or a per-user fallback
 * folder, in files whose names begin with the title's UTF-8 in hex. Each fixture test gets its own
 * temporary runtime folder, so tests never see each other's entries. The cases cover several
 * holders, a killed holder, programs a holder starts, the display a title belongs to, and folders
 * that are links, plain files or another user's.
 */
#include "platform/error.h"
#include "platform/os/window_title_registry.h"
#include "support/scoped_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class WindowTitleRegistryTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    // Declared after runtime, and members are built in declaration order, so the temporary folder
    // exists before the variable points at it.
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
    const QString title = QStringLiteral("Velmi通讯录");
};

TEST_F(WindowTitleRegistryTest, TitleExistsExactlyWhileItsEntryIsHeld)
{
    EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
    {
        WindowTitleEntry entry(title);
        EXPECT_TRUE(WindowTitleRegistry::isHeld(title));
        EXPECT_TRUE(WindowTitleRegistry::exists(title));
        // Whole titles only: neither a prefix nor a longer title counts.
        EXPECT_FALSE(WindowTitleRegistry::exists(QStringLiteral("Velmi")));
        EXPECT_FALSE(WindowTitleRegistry::exists(title + QStringLiteral("！欢迎你的使用！")));
        // The entry's file name begins with the hex of the title's UTF-8 bytes.
        EXPECT_TRUE(QFileInfo(WindowTitleRegistry::entryPath(title))
                        .fileName()
                        .startsWith(QString::fromLatin1(title.toUtf8().toHex())));
    }
    EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
    EXPECT_FALSE(WindowTitleRegistry::exists(title));
}

TEST_F(WindowTitleRegistryTest, TitleLastsUntilItsLastHolderEnds)
{
    // Two entries for one title: the title stays held until both are gone, not just the first.
    auto first = std::make_unique<WindowTitleEntry>(title);
    auto second = std::make_unique<WindowTitleEntry>(title);
    first.reset();
    EXPECT_TRUE(WindowTitleRegistry::isHeld(title));
    second.reset();
    EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
}

TEST_F(WindowTitleRegistryTest, TitleGoesWithAHolderThatIsKilled)
{
    int ready[2];
    // The pipe lets the parent wait until the child really holds the entry before it checks.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WindowTitleEntry entry(title);
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_TRUE(WindowTitleRegistry::isHeld(title));

    // SIGKILL gives the child no chance to run the entry's destructor, so the title must go with
    // the process itself; waitpid makes the check come after the death.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
}

TEST_F(WindowTitleRegistryTest, ProgramsStartedByTheHolderDoNotKeepTheTitle)
{
    auto entry = std::make_unique<WindowTitleEntry>(title);
    QProcess child;
    // The sleep child is started while the entry is held, yet once the entry is released the title
    // must be free although the child still runs.
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    entry.reset();
    EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
    child.kill();
    child.waitForFinished();
}

TEST_F(WindowTitleRegistryTest, FolderIsMadePrivateAndAnUntrustedOneIsRefused)
{
    const QString folder = runtime.path() + QStringLiteral("/velmi-titles");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Loosened to 0755 first, so folder() must tighten an existing folder to 0700 and return its
    // path.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(WindowTitleRegistry::folder(), folder);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A symbolic link could lead anywhere, another user's folder included.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    // The folder is replaced by a link to another temporary folder, which folder() must refuse
    // with an Error.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_THROW(WindowTitleRegistry::folder(), Error);
}

TEST_F(WindowTitleRegistryTest, TitleCountsOnItsOwnDisplayOnly)
{
    ScopedEnv display("DISPLAY", ":91");
    WindowTitleEntry entry(title);
    struct Case {
        const char* display;
        bool held;
    };
    // The entry is made on display :91; the same display written with a screen number or a unix:
    // host still matches, while another display or an empty DISPLAY does not.
    const Case cases[] = {{":91", true}, {":91.0", true}, {"unix:91", true}, {":92", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        ScopedEnv lookingFrom("DISPLAY", c.display);
        EXPECT_EQ(WindowTitleRegistry::isHeld(title), c.held);
    }
}

// A folder that someone else controls is never fatal: nobody can hold a title in it, and the
// search finds nothing there.
TEST_F(WindowTitleRegistryTest, FolderSomeoneElseControlsHoldsNoTitle)
{
    const QString folder = runtime.path() + QStringLiteral("/velmi-titles");
    QTemporaryDir elsewhere;
    struct Case {
        const char* name;
        std::function<bool()> squat;
    };
    const Case cases[] = {
        {"a link to another folder", [&] { return QFile::link(elsewhere.path(), folder); }},
        {"a file", [&] { return QFile(folder).open(QIODevice::WriteOnly); }},
        // Only root can give a folder to another user.
        {"another user's open folder",
         [&] {
             return geteuid() != 0 ||
                    (QDir().mkdir(folder) && chmod(QFile::encodeName(folder).constData(), 0777) == 0 &&
                     chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals clear whatever the previous case left behind, whether a file, a link or a
        // folder.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(c.squat());
        // Making an entry must throw, while the lookups stay false and do not throw.
        EXPECT_THROW(WindowTitleEntry{title}, Error);
        EXPECT_FALSE(WindowTitleRegistry::isHeld(title));
        EXPECT_FALSE(WindowTitleRegistry::exists(title));
    }
}

TEST(WindowTitleRegistryFallback, WithoutRuntimeDirTheFolderIsAPrivateOneOfTheUser)
{
    QTemporaryDir home;
    ScopedEnv noRuntimeDir("XDG_RUNTIME_DIR", QByteArray());
    ScopedEnv homeDir("HOME", home.path().toLocal8Bit());
    // With XDG_RUNTIME_DIR emptied and HOME moved to a temporary folder, the folder must be either
    // the user's /run/user one or .cache/velmi-titles under that home.
    const QString folder = WindowTitleRegistry::folder();
    const QString userRuntime = QStringLiteral("/run/user/%1/velmi-titles").arg(geteuid());
    if (folder != userRuntime) {
        EXPECT_EQ(folder, home.path() + QStringLiteral("/.cache/velmi-titles"));
    }
    struct stat st {};
    // lstat rather than stat, so a link at that path would not pass as a directory.
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    WindowTitleEntry entry(QStringLiteral("Velmi通讯录"));
    EXPECT_TRUE(WindowTitleRegistry::isHeld(QStringLiteral("Velmi通讯录")));
}

} // namespace
