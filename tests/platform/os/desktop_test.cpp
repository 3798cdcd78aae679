/*
 * Tests SystemDesktop, which starts programs and opens files or addresses, and the DesktopSeam
 * through which code reaches the current desktop. A RecordingDesktop installed for a scope becomes
 * DesktopSeam::current and records what is asked of it, and it also catches the URLs handed to
 * QDesktopServices for the schemes it is given. Each test runs inside a WorkDir, so relative paths
 * such as files/tool resolve against its working directory.
 */
#include "platform/error.h"
#include "platform/os/desktop.h"
#include "support/recording_desktop.h"
#include "support/work_dir.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Gives an empty array while the file cannot be opened, so a poll made before the script has
// written anything reads as not started yet.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SystemDesktop, StartsAProgramByRelativePathInTheWorkingDirectoryWithoutWaiting)
{
    WorkDir work;
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("files")));
    QFile script(QStringLiteral("files/tool"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Tells where it runs and with how many arguments, then waits for the test's word to end.
    script.write("#!/bin/sh\necho \"$(pwd) $#\" > started\n"
                 "while [ ! -e go ]; do sleep 0.01; done\necho > finished\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);

    // The script blocks until go exists, so this call returning at all shows that startProgram
    // does not wait for the program to end.
    SystemDesktop().startProgram(QStringLiteral("files/tool"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("finished")));
    ASSERT_TRUE(QTest::qWaitFor([] { return contents(QStringLiteral("started")).endsWith('\n'); }, 5000));
    // The script reports the test's own working directory and zero arguments, so it was started
    // there with no arguments added.
    EXPECT_EQ(contents(QStringLiteral("started")), QDir::currentPath().toUtf8() + " 0\n");

    // Creating go lets the script run on to its end, and seeing finished appear shows it kept
    // running after startProgram returned.
    QFile(QStringLiteral("go")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists(QStringLiteral("finished")); }, 5000));
}

TEST(SystemDesktop, MissingProgramIsIgnored)
{
    WorkDir work;
    // A program that does not exist must not throw.
    EXPECT_NO_THROW(SystemDesktop().startProgram(QStringLiteral("files/winmine")));
}

TEST(SystemDesktop, OpensFilesByNameInTheWorkingDirectoryAndAddressesAsGiven)
{
    WorkDir work;
    RecordingDesktop recorder;
    recorder.catchUrls({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("mailto")});

    SystemDesktop desktop;
    desktop.open(QStringLiteral("tolvane.chm"));
    desktop.open(QStringLiteral("http://www.example.org/velmi"));
    desktop.open(QStringLiteral("mailto:maker@example.org"));

    // A bare file name becomes a file URL under the working directory, while addresses that carry
    // a scheme pass through unchanged.
    const QList<QUrl> expected{QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("tolvane.chm"))),
                               QUrl(QStringLiteral("http://www.example.org/velmi")),
                               QUrl(QStringLiteral("mailto:maker@example.org"))};
    EXPECT_EQ(recorder.urls, expected);
    EXPECT_TRUE(recorder.opened.isEmpty()) << "the real desktop was asked, not the seam";
}

// Without widgets there is no dialog, about box or sound to give: asking is an error, not a
// silent cancel.
TEST(SystemDesktop, DialogsAndTheBeepAreErrorsWithoutTheWidgetDesktop)
{
    SystemDesktop desktop;
    EXPECT_THROW(desktop.chooseFile({}), Error);
    EXPECT_THROW(desktop.showAbout(QStringLiteral("Velmi"), QString(), QIcon()), Error);
    EXPECT_THROW(desktop.beep(), Error);
}

TEST(DesktopSeam, AnInstalledDesktopAnswersUntilItIsTakenAway)
{
    // Kept so the end of the test can check that the desktop in place before any recorder is back.
    DesktopSeam& real = DesktopSeam::current();
    {
        RecordingDesktop outer;
        {
            RecordingDesktop inner;
            EXPECT_EQ(&DesktopSeam::current(), &inner);
            // Only the innermost desktop answers: this beep reaches inner, so outer's beep count
            // stays zero below.
            DesktopSeam::current().beep();
        }
        EXPECT_EQ(&DesktopSeam::current(), &outer);
        DesktopSeam::current().startProgram(QStringLiteral("files/calc"));
        EXPECT_EQ(outer.beeps, 0);
        EXPECT_EQ(outer.started, QStringList{QStringLiteral("files/calc")});
    }
    // Removing both recorders restores, in reverse order, the desktop that was current before
    // them.
    EXPECT_EQ(&DesktopSeam::current(), &real);
}

} // namespace
