// The contacts book as a user starts it, each run in a fresh process: from the start of the
// process to a usable main window (the login passed at once, the splash's pause taken
// off: what the program does meanwhile counts only where it outlasts the pause), the
// resident memory with the table view open, and the peak memory of a book whose one remark is
// 50 MB on one line. See bench/README.md.
#include "contacts/contact_editor.h"
#include "contacts/contacts_book.h"
#include "contacts/login_window.h"
#include "contacts/main_window.h"
#include "contacts/table_view.h"
#include "generated_contacts.h"
#include "platform/os/system_clock.h"
#include "platform/ui/application.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/skin_controls.h"
#include "tests/support/find_control.h"
#include "tests/support/program_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr const char* kChildFlag = "--velmi-measure-child";

// The real clock, noting when the start-up pause (the only reader of the UTC time) read it
// first and last: the figures leave that span out.
class PauseTimingClock : public SystemClock {
public:
    PauseTimingClock() : previous_(SystemClock::install(this)) {}
    ~PauseTimingClock() override { SystemClock::install(previous_); }
    QDateTime nowUtc() const override
    {
        last_ = Clock::now();
        if (!read_)
            first_ = last_;
        read_ = true;
        return QDateTime::currentDateTimeUtc();
    }
    double pauseSeconds() const { return read_ ? std::chrono::duration<double>(last_ - first_).count() : 0; }

private:
    mutable bool read_ = false;
    mutable Clock::time_point first_, last_;
    SystemClock* previous_;
};

double sinceNs(long long startNs)
{
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    return double(now - startNs) / 1e9;
}

// The child: runs the contacts book in the given folder, passes the login as soon as it shows,
// and when the main window is up opens the table view ("start") or the contact editor, whose
// memo shows the first contact's remark ("remark"). Prints the seconds from the process's
// start to the login window and to the usable main window, the resident and peak memory (kB)
// at the login window, the seconds the second window took to show, and the resident and peak
// memory with it open.
int startChild(char** argv)
{
    const std::string mode = argv[2];
    if (::chdir(argv[3]) != 0)
        return 2;
    const long long startNs = std::atoll(argv[4]);
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    QApplication app(argc, argv);
    PauseTimingClock clock;
    double toLogin = 0, toMain = 0, secondShown = 0, edited = 0;
    long loginRss = 0, loginPeak = 0, windowRss = 0, windowPeak = 0;
    bool loggedIn = false;

    auto* poll = new QTimer(&app);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [&] {
        using namespace tolvane;
        LoginWindow* loginWindow = programWindow<LoginWindow>();
        MainWindow* mainWindow = programWindow<MainWindow>();
        if (!loggedIn && loginWindow && loginWindow->isVisible()) {
            loggedIn = true;
            toLogin = sinceNs(startNs) - clock.pauseSeconds();
            loginRss = statusKb("VmRSS");
            loginPeak = statusKb("VmHWM");
            control<SkinEdit>(loginWindow, "nameEdit")->setText("admin");
            control<SkinEdit>(loginWindow, "passwordEdit")->setText("secret");
            loginWindow->logIn();
        } else if (loggedIn && toMain == 0 && mainWindow && mainWindow->isVisible()) {
            poll->stop();
            // Usable: the event loop has painted the window and takes input again.
            QTimer::singleShot(0, [&] {
                toMain = sinceNs(startNs) - clock.pauseSeconds();
                const auto t0 = Clock::now();
                if (mode == "remark")
                    programWindow<tolvane::ContactEditor>()->bringToFront();
                else
                    programWindow<tolvane::TableView>()->bringToFront();
                QCoreApplication::processEvents();
                QTimer::singleShot(0, [&, t0] {
                    secondShown = secondsSince(t0);
                    if (mode == "remark") {
                        // 修 改, a character typed at the remark's end, 确 定.
                        auto* editor = programWindow<tolvane::ContactEditor>();
                        const auto t1 = Clock::now();
                        editor->editContact();
                        QTest::keyClick(editor->remarksMemo, Qt::Key_End, Qt::ControlModifier);
                        QTest::keyClicks(editor->remarksMemo, QStringLiteral("x"));
                        editor->saveContact();
                        QCoreApplication::processEvents();
                        edited = secondsSince(t1);
                    }
                    windowRss = statusKb("VmRSS");
                    windowPeak = statusKb("VmHWM");
                    QCoreApplication::exit(0);
                });
            });
        }
    });
    poll->start();
    const int rc = Application::instance().run(tolvane::runContactsBook);
    if (rc != 0 || toMain == 0)
        return 1;
    std::printf("%.6f %.6f %ld %ld %.6f %ld %ld %.6f\n", toLogin, toMain, loginRss, loginPeak, secondShown, windowRss,
                windowPeak, edited);
    std::fflush(stdout);
    std::_Exit(0); // the figures are out; tearing the windows down is not measured
}

struct Start {
    double toLogin = 0, toMain = 0, secondShown = 0, edited = 0;
    long loginRssKb = 0, loginPeakKb = 0, windowRssKb = 0, windowPeakKb = 0;
};

Start startInChild(const std::string& cached, const std::string& mode)
{
    WorkFolder::instance().use(cached);
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    const std::string text = runSelf({kChildFlag, mode, WorkFolder::instance().path(), std::to_string(now)});
    Start s;
    if (std::sscanf(text.c_str(), "%lf %lf %ld %ld %lf %ld %ld %lf", &s.toLogin, &s.toMain, &s.loginRssKb,
                    &s.loginPeakKb, &s.secondShown, &s.windowRssKb, &s.windowPeakKb, &s.edited) != 8)
        throw std::runtime_error("the measuring process failed");
    return s;
}

// Start to a usable main window and resident memory with the table view open, on 100,000
// contacts with photos (one in 20 with 100 KB, a few with 1 MB), against the same start on an
// empty book; medians, alternated. Targets: start_s < 0.5, table_view_MB < 160.
void BM_StartToMainWindow(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::string book = contactsFile(count, Book::SomePhotos);
    const std::string empty = contactsFile(0);
    startInChild(book, "start"); // once unmeasured, so the file is in the system's cache
    std::vector<double> start, emptyStart, rss, emptyRss, login;
    int64_t iteration = 0;
    for (auto _ : state) {
        Start s, e;
        inTurns(
            iteration, [&] { s = startInChild(book, "start"); }, [&] { e = startInChild(empty, "start"); });
        start.push_back(s.toMain);
        login.push_back(s.toLogin);
        emptyStart.push_back(e.toMain);
        rss.push_back(double(s.windowRssKb) / 1024);
        emptyRss.push_back(double(e.windowRssKb) / 1024);
        state.SetIterationTime(s.toMain);
    }
    state.counters["start_s"] = median(start);
    state.counters["to_login_s"] = median(login);
    state.counters["empty_start_s"] = median(emptyStart);
    state.counters["start_ratio"] = median(start) / median(emptyStart);
    state.counters["table_view_MB"] = median(rss);
    state.counters["empty_table_view_MB"] = median(emptyRss);
}
BENCHMARK(BM_StartToMainWindow)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A book whose one contact has a 50 MB remark on one line, against the same start on an empty
// book: the peak memory up to the login window (added_ratio: what it added over the remark's
// size, target < 5), then the contact editor, whose memo shows the remark: the seconds it takes
// to come up and the peak memory with it open.
void BM_LongRemarkMemory(benchmark::State& state)
{
    const std::string book = contactsFile(1, Book::LongRemark);
    const std::string empty = contactsFile(0);
    const double remarkMB = double(kLongRemarkBytes) / (1 << 20);
    std::vector<double> added, editorAdded, editorShown, edited, start;
    for (auto _ : state) {
        const Start s = startInChild(book, "remark");
        const Start e = startInChild(empty, "remark");
        added.push_back(double(s.loginPeakKb - e.loginPeakKb) / 1024);
        editorAdded.push_back(double(s.windowPeakKb - e.windowPeakKb) / 1024);
        editorShown.push_back(s.secondShown);
        edited.push_back(s.edited);
        start.push_back(s.toMain);
        state.SetIterationTime(s.toMain);
    }
    state.counters["remark_MB"] = remarkMB;
    state.counters["login_added_MB"] = median(added);
    state.counters["added_ratio"] = median(added) / remarkMB;
    state.counters["editor_added_MB"] = median(editorAdded);
    state.counters["editor_added_ratio"] = median(editorAdded) / remarkMB;
    state.counters["editor_show_s"] = median(editorShown);
    state.counters["edit_store_s"] = median(edited);
    state.counters["start_s"] = median(start);
}
BENCHMARK(BM_LongRemarkMemory)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
        return startChild(argv);
    return runBenchmarks(argc, argv);
}
