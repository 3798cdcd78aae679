/*
 * Checks the free functions startProgram and shellOpen: a program given by relative path starts in
 * the working directory and runs on without being waited for, a missing program is ignored, and
 * file names become file URLs while addresses pass as given. URL opens are caught by registering a
 * UrlRecorder as the QDesktopServices handler for each scheme and removing it before the
 * comparison.
 */
#include "platform/os/shell.h"
#include "support/url_recorder.h"
#include "support/work_dir.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Gives an empty array while the file cannot be opened, so polling before the script writes reads
// as not started.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StartProgram, StartsByRelativePathInTheWorkingDirectoryWithoutWaiting)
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

    // Returns although the script waits for go, so the start does not block on the program.
    startProgram(QStringLiteral("files/tool"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("finished")));
    ASSERT_TRUE(QTest::qWaitFor([] { return contents(QStringLiteral("started")).endsWith('\n'); }, 5000));
    // The working directory and a count of zero arguments show where and how the program was
    // started.
    EXPECT_EQ(contents(QStringLiteral("started")), QDir::currentPath().toUtf8() + " 0\n");

    QFile(QStringLiteral("go")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists(QStringLiteral("finished")); }, 5000));
}

TEST(StartProgram, MissingProgramIsIgnored)
{
    WorkDir work;
    EXPECT_NO_THROW(startProgram(QStringLiteral("files/winmine")));
}

TEST(ShellOpen, OpensFilesByNameInTheWorkingDirectoryAndAddressesAsGiven)
{
    WorkDir work;
    UrlRecorder recorder;
    // Sends each scheme to the recorder's open slot, so nothing reaches the real desktop.
    for (const char* scheme : {"file", "http", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");

    shellOpen(QStringLiteral("tolvane.chm"));
    shellOpen(QStringLiteral("http://www.example.org/velmi"));
    shellOpen(QStringLiteral("mailto:maker@example.org"));

    // The handlers are removed before the comparison, so later tests see the normal desktop again.
    for (const char* scheme : {"file", "http", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // A bare name becomes an absolute file URL under the working directory; addresses with a
    // scheme are kept as given.
    const QList<QUrl> expected{QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("tolvane.chm"))),
                               QUrl(QStringLiteral("http://www.example.org/velmi")),
                               QUrl(QStringLiteral("mailto:maker@example.org"))};
    EXPECT_EQ(recorder.opened, expected);
}

} // namespace
