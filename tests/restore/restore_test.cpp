/*
 * Tests the restore window's restore handler and its start-up against a temporary working folder
 * holding lib/user.mdb and backup/back.mdb. The fixture prepares that folder, points the title
 * registry at a private runtime folder, clears DISPLAY and builds a TForm1. click() calls the
 * restore button's handler directly, while later tests click the real buttons or run MainBlock.
 * ScriptedMessages records every box shown, so tests compare exact messages, and folderSnapshot()
 * lets refused and failed restores prove the folder was left as it was. A forked TitleHolder
 * stands in for a contacts book running in another process.
 */
#include "platform/os/window_title_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/sui_button.h"
#include "platform/ui/sui_controls.h"
#include "platform/ui/sui_form.h"
#include "restore/restor.h"
#include "restore/restore_settings.h"
#include "restore/start.h"
#include "support/folder_snapshot.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/work_dir.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brimvale;

namespace {

const QString kContacts = QStringLiteral("Velmi通讯录");
// The refusal shown while the contacts book runs, and the success text; both are compared in full,
// so the window's wording must match them exactly.
const QString kRunning = QStringLiteral("错误!主程序运行中不能恢复.请关闭主程序后再试!");
const QString kRestored = QStringLiteral("恭喜您!数据库恢复成功");

// A backup larger than the copy's buffer, so a copy can fail half way.
QByteArray backupBytes()
{
    // Starts with the SQLite header string and its NUL, then appends numbered rows until the size
    // reaches at least 3 MiB + 5 = 3,145,733 bytes, three times the 1 MiB file-size limit of the
    // failing-write case.
    QByteArray bytes = "SQLite format 3";
    bytes.append('\0');
    for (int i = 0; bytes.size() < 3 * 1024 * 1024 + 5; ++i)
        bytes += "backup row " + QByteArray::number(i) + '\n';
    return bytes;
}

// Another program holding the contacts book's title until it is killed.
class TitleHolder {
public:
    // Forks a child that registers title, reports through a pipe and then waits until the
    // destructor kills it. If pipe() fails no child starts and held() stays false.
    explicit TitleHolder(const QString& title)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            WindowTitleEntry entry(title);
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            // pause() returns only on a caught signal and the destructor sends SIGKILL, so the
            // child normally never gets further; _exit skips the atexit handlers and static
            // destructors it shares with the test process.
            pause();
            _exit(0);
        }
        // The parent closes its own write end first: if the child dies before writing, read() then
        // sees end of file and returns 0 instead of blocking forever, and held_ stays false.
        close(ready[1]);
        char byte = 0;
        held_ = pid_ > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~TitleHolder()
    {
        // Kills and reaps the child so its title is released and no zombie remains; nothing
        // happens when no child was started.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    TitleHolder(const TitleHolder&) = delete;
    TitleHolder& operator=(const TitleHolder&) = delete;
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// The contacts book's working folder with a live database and a backup, the title registry of
// this test alone, no X display, and the restore window.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareFolder();
        form = std::make_unique<TForm1>();
    }

    // Creates lib and backup under the current folder and writes the live database and the backup
    // there; paths are relative, so the failure cases can call this again after switching to a
    // fresh WorkDir.
    void prepareFolder()
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("lib")));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("backup")));
        writeFile(QStringLiteral("lib/user.mdb"), live);
        writeFile(QStringLiteral("backup/back.mdb"), backup);
    }

    // Calls the restore button's handler directly, with no widget click or event loop.
    void click() { form->suiButton1Click(); }

    // Members are built in declaration order: runtime must exist before runtimeDir reads its path,
    // and form, declared last, is destroyed first, while the recorded messages and the environment
    // are still in place.
    QTemporaryDir runtime;
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
    ScopedEnv noDisplay{"DISPLAY", QByteArray()};
    WorkDir work;
    ScriptedMessages messages;
    const QByteArray live = "the live database, changed since the backup";
    const QByteArray backup = backupBytes();
    std::unique_ptr<TForm1> form;
};

TEST_F(RestoreTest, RunningContactsBookRefusesAndTouchesNothing)
{
    // A journal beside the database must survive a refused restore, though a restore that went
    // ahead would remove it as stale.
    writeFile(QStringLiteral("lib/user.mdb-journal"), "its journal");
    const auto before = folderSnapshot();

    {
        SCOPED_TRACE("the title held in this process");
        WindowTitleEntry entry(kContacts);
        click();
    }
    {
        SCOPED_TRACE("the title held by another program");
        TitleHolder holder(kContacts);
        // Asserted before clicking: if the child never registered the title, a restore here would
        // pass for the wrong reason.
        ASSERT_TRUE(holder.held());
        click();
    }
    const MessageRequest refused{MessageKind::Dialog, QStringLiteral("Error"), kRunning, MessageIcon::Error, {mbOK}};
    // Two identical error boxes, one for each scope, and the folder as it was before either click.
    EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{refused, refused}));
    EXPECT_EQ(folderSnapshot(), before);
}

TEST_F(RestoreTest, TitleThatOnlyBeginsWithTheContactsBooksDoesNotBlock)
{
    // Only an exact title match blocks: the contacts book's title followed by more text lets the
    // restore go ahead.
    WindowTitleEntry entry(kContacts + QStringLiteral("！欢迎你的使用！"));
    click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), backup);
}

TEST_F(RestoreTest, CopiesTheBackupByteForByteAndAgainOnTheNextClick)
{
    click();
    const MessageRequest restored{MessageKind::Dialog, QStringLiteral("Information"), kRestored,
                                  MessageIcon::Information, {mbOK}};
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{restored});
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), backup);
    EXPECT_EQ(fileContents(QStringLiteral("backup/back.mdb")), backup) << "copied, not moved";

    // The contacts book changed the database again in between.
    writeFile(QStringLiteral("lib/user.mdb"), live);
    click();
    EXPECT_EQ(messages.shown(), (std::vector<MessageRequest>{restored, restored}));
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), backup);
    // After the second copy only user.mdb is left in lib: no temporary or journal file remains.
    EXPECT_EQ(folderEntries(QStringLiteral("lib")), QStringList{QStringLiteral("user.mdb")});
}

TEST_F(RestoreTest, MissingDatabaseIsCreatedInItsFolder)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("lib/user.mdb")));
    click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), backup);
}

TEST_F(RestoreTest, StaleJournalsBesideTheDatabaseAreRemoved)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        writeFile(QStringLiteral("lib/user.mdb") + QLatin1String(suffix), "left by the old database");
    click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), backup);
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
        // A file-size limit makes the write fail after the first megabyte, as a full disk would.
        {"write failing half way",
         [saved] {
             // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process;
             // ignoring it makes the write fail with EFBIG instead.
             signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             // Only the soft limit drops, to 1 MiB, below the backup's 3 MiB + 5 bytes; the hard
             // limit stays, so undo may raise it again.
             small.rlim_cur = 1024 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [saved] {
             setrlimit(RLIMIT_FSIZE, &saved);
             signal(SIGXFSZ, SIG_DFL);
         },
         QStringLiteral("Cannot copy \"backup/back.mdb\" to \"lib/user.mdb\"")},
    };
    // Each case runs in a fresh WorkDir with a newly prepared folder and journal, then its prepare
    // step; the snapshot follows prepare, so it measures only what the click changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir fresh;
        prepareFolder();
        writeFile(QStringLiteral("lib/user.mdb-journal"), "its journal");
        c.prepare();
        const auto before = folderSnapshot();
        messages.clear();

        click();
        // Undo runs straight after the click, so a lowered size limit cannot break writes in later
        // cases and WorkDir cleanup meets a writable file.
        c.undo();

        ASSERT_EQ(messages.shown().size(), 1u);
        const MessageRequest& shown = messages.shown().front();
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_EQ(shown.buttons, std::vector<MsgDlgBtn>{mbOK});
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("数据库恢复失败: "))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(c.reason)) << shown.text.toStdString();
        EXPECT_EQ(folderSnapshot(), before) << "nothing written, nothing removed, nothing left behind";
    }
}

TEST_F(RestoreTest, WindowAsDesigned)
{
    // Shows the form and lets pending events run so geometry and layout are final before they are
    // read.
    form->Show();
    QCoreApplication::processEvents();

    EXPECT_EQ(Form1, form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("数据库恢复系统!"));
    EXPECT_EQ(form->geometry(), QRect(285, 126, 347, 290));
    EXPECT_EQ(form->minimumSize(), QSize(150, 50));
    EXPECT_EQ(form->maximumSize(), QSize(800, 572));

    SuiForm* frame = form->suiForm1;
    EXPECT_EQ(frame->UIStyle(), UIStyle::WinXP);
    EXPECT_EQ(frame->Caption(), QStringLiteral("数据库恢复系统!"));
    EXPECT_EQ(frame->BorderColor(), QColor(0, 44, 200));
    EXPECT_EQ(frame->BorderWidth(), 3);
    EXPECT_EQ(frame->Color(), QColor(239, 235, 222));
    EXPECT_EQ(frame->TitleTextColor(), QColor(Qt::white));
    EXPECT_FALSE(frame->TitleBarDrawAppIcon());
    EXPECT_EQ(frame->TitleBarButtons(), (std::vector<TitleButton>{TitleButton::ControlBox, TitleButton::Close,
                                                                   TitleButton::Custom, TitleButton::Minimize}));
    EXPECT_EQ(frame->MenuBar(), nullptr);

    EXPECT_EQ(form->GroupBox1->title(), QString());
    EXPECT_EQ(form->GroupBox1->mapTo(form.get(), QPoint()), QPoint(16, 40));
    EXPECT_EQ(form->GroupBox1->size(), QSize(305, 153));
    EXPECT_EQ(form->suiMemo1->parentWidget(), form->GroupBox1);
    EXPECT_EQ(form->suiMemo1->geometry(), QRect(0, 6, 305, 146));
    EXPECT_EQ(form->suiMemo1->BorderColor(), QColor(104, 104, 104));
    EXPECT_TRUE(form->suiMemo1->isReadOnly());
    EXPECT_TRUE(form->suiMemo1->WordWrap());
    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_EQ(form->suiMemo1->font(), form->font()) << "the warning in the window's font";
    EXPECT_EQ(form->suiButton1->text(), QStringLiteral("开始恢复"));
    EXPECT_EQ(QRect(form->suiButton1->mapTo(form.get(), QPoint()), form->suiButton1->size()), QRect(48, 208, 80, 27));
    EXPECT_EQ(form->suiButton2->text(), QStringLiteral("退出程序"));
    EXPECT_EQ(QRect(form->suiButton2->mapTo(form.get(), QPoint()), form->suiButton2->size()),
              QRect(200, 208, 80, 27));

    // Ten lines: five fixed warning lines, the mail address, the home page, two empty lines and
    // the signature indented by 46 spaces.
    const QStringList lines = form->suiMemo1->Lines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{QStringLiteral("警告: "),
                                            QStringLiteral("   恢复数据库时请不要运行主程序!否则将导致系统数据库"),
                                            QStringLiteral("损坏!一切后果自"), QStringLiteral("付!"),
                                            QStringLiteral("   如有什么问题请与作者联系!")}));
    EXPECT_TRUE(lines[5].contains(MailAddress())) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].contains(HomePage())) << lines[6].toStdString();
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[8], QString());
    EXPECT_EQ(lines[9], QString(46, QLatin1Char(' ')) + Signature());
    EXPECT_FALSE(MailAddress().isEmpty() || HomePage().isEmpty() || Signature().isEmpty());

    // Typing changes nothing in the warning.
    form->suiMemo1->setFocus();
    QTest::keyClicks(form->suiMemo1, "x");
    EXPECT_EQ(form->suiMemo1->Lines(), lines);
}

TEST_F(RestoreTest, ButtonsRunTheirHandlersUnderTheErrorBox)
{
    form->Show();
    QTest::mouseClick(form->suiButton1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), std::vector<QString>{kRestored});
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), backup);

    // A registry that cannot be read stops the restore in the error box; no file is touched.
    writeFile(QStringLiteral("lib/user.mdb"), live);
    {
        // Points the registry at the database file, which is not a folder, so reading the registry
        // fails; the variable is put back when this scope ends.
        ScopedEnv brokenRegistry{"XDG_RUNTIME_DIR", work.path().toLocal8Bit() + "/lib/user.mdb"};
        messages.clear();
        QTest::mouseClick(form->suiButton1, Qt::LeftButton);
    }
    ASSERT_EQ(messages.shown().size(), 1u);
    // The failure arrives as a System-kind message rather than the Dialog kind used for refusals
    // and results, and the live file keeps its bytes.
    EXPECT_EQ(messages.shown().front().kind, MessageKind::System);
    EXPECT_EQ(fileContents(QStringLiteral("lib/user.mdb")), live);

    QTest::mouseClick(form->suiButton2, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(RestoreTest, StartUpShowsTheWindowAsMainFormUnderTheApplicationTitle)
{
    form.reset();
    bool shown = false;
    QString title;
    // MainBlock runs the event loop; this zero-delay timer fires once inside it, records what
    // start-up did and then runs the exit handler so MainBlock returns.
    QTimer::singleShot(0, [&] {
        shown = Form1 && Form1->isVisible() && Application::instance().MainForm() == Form1;
        title = Application::instance().Title();
        // A running restore utility does not count as the contacts book.
        EXPECT_FALSE(WindowTitleRegistry::exists(kContacts));
        EXPECT_TRUE(WindowTitleRegistry::exists(QStringLiteral("数据库恢复系统")));
        Form1->suiButton2Click();
    });
    EXPECT_EQ(MainBlock(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, QStringLiteral("数据库恢复系统"));
    EXPECT_FALSE(Form1->isVisible());
    // The main form is cleared before the window is deleted so the application keeps no dangling
    // pointer; the last check shows destroying the window resets Form1 to null.
    Application::instance().setMainForm(nullptr);
    delete Form1;
    EXPECT_EQ(Form1, nullptr);
}

} // namespace
