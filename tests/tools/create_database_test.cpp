/*
 * Runs the database creation program as a child process in a fresh working folder and checks its
 * exit code, its messages and what lib holds afterwards. createDatabase starts it through /bin/sh
 * with the first account in the environment and no terminal on its input, optionally under a
 * ulimit. createDatabaseOnTerminal starts it on a pseudo-terminal with those variables removed,
 * and types answers as prompts appear. Both return an Outcome that the tests compare against the
 * program's exact refusal messages.
 */
#include "support/work_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// exitCode is -1 when the program did not exit normally; errors holds its standard error, or, for
// a terminal run, everything the terminal showed, prompts and echo included.
struct Outcome {
    int exitCode;
    QString errors;
};

// Runs the database creation program in the working folder, as ./run does, with the given
// first account (nullopt: the variable is not set) and no terminal to ask on. limit, when
// given, is a ulimit option and value for the program ("-v 32000": its address space in kB).
Outcome createDatabase(const std::optional<QString>& user, const std::optional<QString>& password,
                       const QString& limit = QString())
{
    // The inherited variables are removed first so that a value from the runner's own environment
    // cannot leak in; nullopt then leaves a variable unset, while an empty QString sets it to
    // empty, which the program refuses instead of asking.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VELMI_FIRST_USER"));
    environment.remove(QStringLiteral("VELMI_FIRST_PASSWORD"));
    if (user)
        environment.insert(QStringLiteral("VELMI_FIRST_USER"), *user);
    if (password)
        environment.insert(QStringLiteral("VELMI_FIRST_PASSWORD"), *password);
    QProcess program;
    program.setProcessEnvironment(environment);
    // With the null device as input, the program sees no terminal, so a missing variable makes it
    // fail instead of waiting for an answer.
    program.setStandardInputFile(QProcess::nullDevice());
    // With limit "-f 8" the shell runs "ulimit -f 8 && exec "$0" lib/user.mdb"; exec replaces the
    // shell, so the limit and the exit code belong to the program, and $0 is the program path
    // passed as the next argument.
    const QString ulimit = limit.isEmpty() ? QString() : QStringLiteral("ulimit ") + limit + QStringLiteral(" && ");
    program.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), ulimit + QStringLiteral("exec \"$0\" lib/user.mdb"),
                                              QStringLiteral(CREATE_DATABASE_PROGRAM)});
    EXPECT_TRUE(program.waitForFinished(60000));
    // A crash or kill counts as -1, so it never matches an expected code.
    const int exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    return {exitCode, QString::fromUtf8(program.readAllStandardError())};
}

// Runs the program on a terminal of its own, with no first account in the environment, and
// types each answer (a line, without its end) when the program asks for the next one.
Outcome createDatabaseOnTerminal(const std::vector<std::string>& answers)
{
    int terminal = -1;
    // The child's standard input, output and error become the pseudo-terminal's other side, so
    // isatty holds in the program and it prompts.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ::unsetenv("VELMI_FIRST_USER");
        ::unsetenv("VELMI_FIRST_PASSWORD");
        ::execl(CREATE_DATABASE_PROGRAM, CREATE_DATABASE_PROGRAM, "lib/user.mdb", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    EXPECT_GT(pid, 0);
    std::string output;
    size_t answered = 0;
    // Counts every prompt shown so far by its tail. Each time the count passes the number of
    // answers given, the next answer is typed, so answers go out one per prompt and in order.
    const auto asked = [&] {
        size_t prompts = 0;
        for (const char* prompt : {"name: ", "password: ", "again: "})
            for (size_t at = output.find(prompt); at != std::string::npos; at = output.find(prompt, at + 1))
                ++prompts;
        return prompts;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 100) > 0) {
            char bytes[4096];
            const ssize_t got = ::read(terminal, bytes, sizeof bytes);
            // Once the child has ended, read on the pseudo-terminal returns 0 or an error, and
            // that ends the loop before the deadline.
            if (got <= 0)
                break; // the program has ended
            output.append(bytes, size_t(got));
        }
        if (answered < answers.size() && asked() > answered) {
            const std::string line = answers[answered++] + "\n";
            EXPECT_EQ(::write(terminal, line.data(), line.size()), ssize_t(line.size()));
        }
    }
    ::close(terminal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The terminal output serves as errors, since the program writes its messages to the same
    // terminal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromStdString(output)};
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries count too, so any stray file makes the listing differ.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(CreateDatabaseProgram, CreatesTheBookWithItsFirstAccount)
{
    WorkDir dir;
    const Outcome run = createDatabase(QStringLiteral("admin"), QStringLiteral("secret"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Only user.mdb may remain, because any other file in lib changes the joined listing.
    EXPECT_EQ(filesIn(QStringLiteral("lib")).join(u' ').toStdString(), "user.mdb");
}

TEST(CreateDatabaseProgram, AnEmptyNameOrPasswordIsRefusedAndNothingIsCreated)
{
    struct Case {
        std::optional<QString> user, password;
        QString message;
    };
    // The name is checked before the password, so both-empty and empty-name-with-unset-password
    // report the name; the last case also has no terminal to ask on.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("secret"),
         QStringLiteral("create-database: VELMI_FIRST_USER is empty: the first account needs a name\n")},
        {QStringLiteral("admin"), QStringLiteral(""),
         QStringLiteral("create-database: VELMI_FIRST_PASSWORD is empty: the first account needs a password\n")},
        {QStringLiteral(""), QStringLiteral(""),
         QStringLiteral("create-database: VELMI_FIRST_USER is empty: the first account needs a name\n")},
        {QStringLiteral(""), std::nullopt,
         QStringLiteral("create-database: VELMI_FIRST_USER is empty: the first account needs a name\n")},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        const Outcome run = createDatabase(c.user, c.password);
        SCOPED_TRACE(run.errors.toStdString());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors.toStdString(), c.message.toStdString());
        EXPECT_FALSE(QDir(QStringLiteral("lib")).exists());
    }
}

TEST(CreateDatabaseProgram, AFailureWhileHashingLeavesNothingBehind)
{
    WorkDir dir;
    // lib exists beforehand, so what is checked is that no file is left in it.
    QDir().mkdir(QStringLiteral("lib"));
    // Hashing takes 64 MB; the program gets less.
    const Outcome run = createDatabase(QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("-v 32000"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.toStdString(), "create-database: Out of memory while protecting the password\n");
    EXPECT_EQ(filesIn(QStringLiteral("lib")).join(u' ').toStdString(), "");
}

// Under a file-size limit the kernel used to end the program half way, its folder left behind.
TEST(CreateDatabaseProgram, AFailingWriteIsReportedAndTheFoldersItMadeAreRemoved)
{
    WorkDir dir;
    const Outcome run = createDatabase(QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("-f 8"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("create-database: Cannot create lib/user.mdb: ")))
        << run.errors.toStdString();
    EXPECT_FALSE(QDir(QStringLiteral("lib")).exists());
}

// The login window takes what a keyboard types into one line: an account it could never match
// would lock everybody out.
TEST(CreateDatabaseProgram, AnAccountTheLoginCouldNeverTakeIsRefused)
{
    struct Case {
        const char* name;
        std::function<Outcome()> run;
        std::string message;
    };
    // The first three cases go through a terminal to reach ask(): 5000 bytes exceeds 4094, a NUL
    // byte is a control character below 0x20, and 0xff matches no UTF-8 lead pattern. The last two
    // come through the environment: the byte 0x01 is a control character, and 32768 UTF-16 units
    // exceed 32767.
    const Case cases[] = {
        {"password longer than a terminal line",
         [] {
             return createDatabaseOnTerminal({"admin", std::string(5000, 'p')});
         },
         "create-database: The password is too long for the terminal, which passes at most 4094 bytes a line; "
         "give it in VELMI_FIRST_PASSWORD instead\n"},
        {"password with a NUL byte",
         [] {
             return createDatabaseOnTerminal({"admin", std::string("pa\0ss", 5)});
         },
         "create-database: The password holds a control character, which the login window cannot take\n"},
        {"password that is not UTF-8",
         [] {
             return createDatabaseOnTerminal({"admin", "pa\xff\xfess"});
         },
         "create-database: The password is not UTF-8 text, which the login window types\n"},
        {"name with a control character",
         [] { return createDatabase(QStringLiteral("ad\x01min"), QStringLiteral("secret")); },
         "create-database: The name holds a control character, which the login window cannot take\n"},
        {"password longer than the login window takes",
         [] { return createDatabase(QStringLiteral("admin"), QString(32768, u'p')); },
         "create-database: The password is longer than the 32767 characters that the login window takes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        const Outcome run = c.run();
        EXPECT_EQ(run.exitCode, 1);
        // On a terminal each newline reaches the test as a carriage return plus newline, and the
        // message follows the prompts and echo, hence endsWith and both line ends.
        EXPECT_TRUE(run.errors.endsWith(QString::fromStdString(c.message).replace(u'\n', QStringLiteral("\r\n"))) ||
                    run.errors.endsWith(QString::fromStdString(c.message)))
            << run.errors.toStdString();
        EXPECT_FALSE(QDir(QStringLiteral("lib")).exists());
    }
}

TEST(CreateDatabaseProgram, APasswordThatFillsATerminalLineButOneIsTakenWhole)
{
    WorkDir dir;
    // ask() refuses a line when its size plus one reaches 4096, so 4094 bytes is the longest line
    // it takes; the password is typed twice for the check that both copies match.
    const std::string password(4094, 'p');
    const Outcome run = createDatabaseOnTerminal({"admin", password, password});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral("lib/user.mdb")));
}
