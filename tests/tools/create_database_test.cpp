#include "support/work_dir.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Outcome {
    int exitCode;
    QString errors;
};

// Runs the database creation program in the working folder, as ./run does, with the given
// first account (nullopt: the variable is not set) and no terminal to ask on. memoryKb, when
// given, caps the program's address space.
Outcome createDatabase(const std::optional<QString>& user, const std::optional<QString>& password,
                       std::optional<int> memoryKb = std::nullopt)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("VELMI_FIRST_USER");
    environment.remove("VELMI_FIRST_PASSWORD");
    if (user)
        environment.insert("VELMI_FIRST_USER", *user);
    if (password)
        environment.insert("VELMI_FIRST_PASSWORD", *password);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardInputFile(QProcess::nullDevice());
    const QString limit = memoryKb ? QStringLiteral("ulimit -v %1 && ").arg(*memoryKb) : QString();
    program.start("/bin/sh", {"-c", limit + "exec \"$0\" lib/user.mdb", CREATE_DATABASE_PROGRAM});
    EXPECT_TRUE(program.waitForFinished(60000));
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(CreateDatabaseProgram, CreatesTheBookWithItsFirstAccount)
{
    WorkDir dir;
    const Outcome run = createDatabase("admin", "secret");
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(filesIn("lib").join(" ").toStdString(), "user.mdb");
}

TEST(CreateDatabaseProgram, AnEmptyNameOrPasswordIsRefusedAndNothingIsCreated)
{
    struct Case {
        std::optional<QString> user, password;
        QString message;
    };
    const Case cases[] = {
        {"", "secret", "create-database: VELMI_FIRST_USER is empty: the first account needs a name\n"},
        {"admin", "", "create-database: VELMI_FIRST_PASSWORD is empty: the first account needs a password\n"},
        {"", "", "create-database: VELMI_FIRST_USER is empty: the first account needs a name\n"},
        {"", std::nullopt, "create-database: VELMI_FIRST_USER is empty: the first account needs a name\n"},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        const Outcome run = createDatabase(c.user, c.password);
        SCOPED_TRACE(run.errors.toStdString());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors.toStdString(), c.message.toStdString());
        EXPECT_FALSE(QDir("lib").exists());
    }
}

TEST(CreateDatabaseProgram, AFailureWhileHashingLeavesNothingBehind)
{
    WorkDir dir;
    QDir().mkdir("lib");
    // Hashing takes 64 MB; the program gets less.
    const Outcome run = createDatabase("admin", "secret", 32000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.toStdString(), "create-database: Out of memory while protecting the password\n");
    EXPECT_EQ(filesIn("lib").join(" ").toStdString(), "");
}
