/*
 * Checks how Application shows errors and keeps its title. guard catches what its function throws
 * and shows it in a box whose text ends in a full stop. run turns an exception that escapes into a
 * last-chance box and exit code 1. setTitle holds an entry in the title registry. Making the
 * application object turns a write past the file-size limit into an error. ScriptedMessages
 * collects the requested boxes for comparison through shown(). The instance is shared by all
 * tests, so a title set by one test remains for the next.
 */
#include "platform/error.h"
#include "platform/os/window_title_registry.h"
#include "platform/ui/application.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(ErrorBox, FullStopIsAddedWhenTheLastCharacterSortsAfterIt)
{
    // Text that already ends in '.' is left alone, and empty text stays empty instead of becoming
    // '.'.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("abc"), QStringLiteral("abc.")},
        {QStringLiteral("abc."), QStringLiteral("abc.")},
        {QStringLiteral("x!"), QStringLiteral("x!")}, // '!' sorts before '.'
        {QStringLiteral("a)"), QStringLiteral("a)")},
        {QStringLiteral("a-"), QStringLiteral("a-")},
        {QStringLiteral("a/"), QStringLiteral("a/.")}, // '/' sorts after '.'
        {QStringLiteral("1"), QStringLiteral("1.")},
        {QStringLiteral("文件"), QStringLiteral("文件.")},
        {QStringLiteral("对不起！"), QStringLiteral("对不起！.")}, // the full-width mark is far beyond '.'
        {QStringLiteral("😀"), QStringLiteral("😀.")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("Cannot make a visible window modal"), QStringLiteral("Cannot make a visible window modal.")},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(Application::withFullStop(text), shown) << text.toStdString();
}

TEST(ErrorBox, GuardShowsTheErrorAndTheProgramGoesOn)
{
    ScriptedMessages messages;
    const QString title = Application::instance().title();
    bool after = false;

    // after is never set, showing that guard does not resume the function after the throw.
    Application::instance().guard([&] {
        throw Error("system: Dataset not in edit or insert mode", "EDatabaseError");
        after = true;
    });
    Application::instance().guard([] { throw std::runtime_error("File not found"); });
    // A thrown value that is not an exception shows as "Unknown error."; the empty function shows
    // nothing, so three boxes are expected.
    Application::instance().guard([] { throw 42; });
    Application::instance().guard([] {});

    EXPECT_FALSE(after);
    // The caption of each box is the application's current title.
    const std::vector<MessageRequest> expected{
        {MessageKind::System,
         title,
         QStringLiteral("system: Dataset not in edit or insert mode."),
         MessageIcon::Error,
         {MessageButton::Ok}},
        {MessageKind::System, title, QStringLiteral("File not found."), MessageIcon::Error, {MessageButton::Ok}},
        {MessageKind::System, title, QStringLiteral("Unknown error."), MessageIcon::Error, {MessageButton::Ok}},
    };
    EXPECT_EQ(messages.shown(), expected);
}

TEST(LastChanceErrorBox, NamesTheClassAndModuleAndGivesExitCodeOne)
{
    ScriptedMessages messages;
    // run catches the exception that escapes its function and returns 1 instead of ending the
    // program.
    const int code =
        Application::instance().run([]() -> int { throw Error("Could not find file lib/user.mdb", "EOleException"); });
    EXPECT_EQ(code, 1);
    // The module is the running executable's file name, the last segment of its path.
    const QString module = QCoreApplication::applicationFilePath().section(u'/', -1);
    const std::vector<MessageRequest> expected{
        {MessageKind::System,
         QStringLiteral("Application Error"),
         QStringLiteral("Exception EOleException in module ") + module +
             QStringLiteral(".\nCould not find file lib/user.mdb."),
         MessageIcon::Error,
         {MessageButton::Ok}},
    };
    EXPECT_EQ(messages.shown(), expected);

    messages.clear();
    EXPECT_EQ(Application::instance().run([] { return 0; }), 0);
    EXPECT_TRUE(messages.shown().empty());
    // A standard exception without a class name of its own is named "Exception".
    EXPECT_EQ(Application::lastChanceText(std::runtime_error("bad")),
              QStringLiteral("Exception Exception in module ") + module + QStringLiteral(".\nbad."));
}

TEST(ApplicationTitle, SettingItHoldsTheTitlesEntryAndANewOneGivesTheOldUp)
{
    QTemporaryDir runtime;
    // The registry's runtime folder becomes a fresh temporary one, and DISPLAY is emptied.
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ScopedEnv noDisplay("DISPLAY", QByteArray());
    Application& application = Application::instance();
    const QString first = QStringLiteral("Velmi通讯录");
    const QString second = QStringLiteral("数据库恢复系统");

    application.setTitle(first);
    EXPECT_EQ(application.title(), first);
    EXPECT_TRUE(WindowTitleRegistry::exists(first));

    application.setTitle(second);
    EXPECT_EQ(application.title(), second);
    EXPECT_TRUE(WindowTitleRegistry::exists(second));
    // The second title takes the first one's place, so the first entry is gone.
    EXPECT_FALSE(WindowTitleRegistry::exists(first));

    ScriptedMessages messages;
    Application::instance().guard([] { throw Error("x"); });
    ASSERT_EQ(messages.shown().size(), 1u);
    // Errors shown after the change carry the new title.
    EXPECT_EQ(messages.shown()[0].caption, second);
}

TEST(ApplicationTitle, RegistryThatCannotBeUsedIsNoReasonToFail)
{
    QTemporaryDir runtime;
    // An ordinary file already at velmi-titles in the runtime folder keeps the registry from using
    // that path; setTitle still must not throw.
    ASSERT_TRUE(QFile(runtime.path() + QStringLiteral("/velmi-titles")).open(QIODevice::WriteOnly));
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    Application& application = Application::instance();
    const QString title = QStringLiteral("数据库恢复系统");

    EXPECT_NO_THROW(application.setTitle(QStringLiteral("Velmi通讯录")));
    EXPECT_NO_THROW(application.setTitle(title));
    EXPECT_EQ(application.title(), title);
}

// The application object is made first by every program: from then on a write past the
// file-size limit (ulimit -f) fails with EFBIG, which the program reports, instead of the
// kernel ending the program on the spot.
TEST(ApplicationObject, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    // The object must exist before the limit is lowered, since it is what changes how the limit is
    // handled.
    Application::instance();
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("big")));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // A 4096-byte soft limit: the first 8192-byte write is cut short to 4096 bytes, and the second
    // gets -1.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray bytes(8192, 'x');
    const ssize_t first = ::write(fd, bytes.constData(), size_t(bytes.size()));
    const ssize_t second = ::write(fd, bytes.constData(), size_t(bytes.size()));
    // errno is read straight after the second write, before close or setrlimit can change it.
    const int error = errno;
    ::close(fd);
    // The limit is restored before any expectation, so a failing check does not leave the process
    // limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(first, 4096);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(error, EFBIG);
}

} // namespace
