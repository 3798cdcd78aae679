/*
 * Checks the main window's clock panel against the fixture's settable clock. Each test sets the
 * time, runs one tick by calling updateClock directly instead of waiting for clockTimer, and reads
 * the panel's text. The cases fix the date form with its Chinese weekday, the zero-padded 24-hour
 * time that follows it with no space, the date and time texts kept from the last tick, and how the
 * clockItem switch and a hidden tool bar affect the panel and the timer.
 */
#include "main_window_fixture.h"

#include <QLabel>

namespace {

using namespace tolvane;

class Clock : public MainWindowFixture {
protected:
    // Returns what the panel shows after one hand-run tick at local; for example, 2005-03-07
    // 09:05:07 gives 2005年3月7日 星期一09:05:07.
    QString tickAt(const QDateTime& local)
    {
        clock.set(local);
        mainWindow->updateClock();
        return clockPanel()->text();
    }
    // Both find the window's children by object name, so renaming clockPanel or clockTimer in the
    // window breaks every test here.
    QLabel* clockPanel() const { return control<QLabel>(mainWindow, "clockPanel"); }
    QTimer* clockTimer() const { return control<QTimer>(mainWindow, "clockTimer"); }
};

TEST_F(Clock, ThePanelIsBlankUntilTheFirstTickAndTheTimerRunsTenTimesASecond)
{
    EXPECT_EQ(clockPanel()->text(), QString());
    EXPECT_TRUE(clockTimer()->isActive());
    EXPECT_EQ(clockTimer()->interval(), 100);
}

TEST_F(Clock, ShowsTheLocalDateAndTimeInItsFixedForm)
{
    struct Case {
        QDateTime local;
        const char* shown;
    };
    // Each weekday appears once, as do the turn of the year and midnight; 10:15:30.999 still shows
    // 10:15:30, so milliseconds are cut and not rounded.
    const Case cases[] = {
        {QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), "2005年3月7日 星期一09:05:07"},
        {QDateTime(QDate(2005, 12, 31), QTime(23, 59, 59)), "2005年12月31日 星期六23:59:59"},
        {QDateTime(QDate(2006, 1, 1), QTime(0, 0, 0)), "2006年1月1日 星期日00:00:00"},
        {QDateTime(QDate(2005, 3, 8), QTime(10, 15, 30, 999)), "2005年3月8日 星期二10:15:30"},
        {QDateTime(QDate(2005, 3, 9), QTime(12, 0, 0)), "2005年3月9日 星期三12:00:00"},
        {QDateTime(QDate(2005, 3, 10), QTime(1, 2, 3)), "2005年3月10日 星期四01:02:03"},
        {QDateTime(QDate(2005, 3, 11), QTime(19, 9, 9)), "2005年3月11日 星期五19:09:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickAt(c.local), QString::fromUtf8(c.shown));
    // The last case, 3月11日 19:09:09, stays in the separate date and time texts after the loop.
    EXPECT_EQ(clockDateText, QStringLiteral("2005年3月11日 星期五"));
    EXPECT_EQ(clockTimeText, QStringLiteral("19:09:09"));
}

TEST_F(Clock, SwitchingOffLeavesTheDateAndSwitchingOnShowsTheLastTimeUntilTheNextTick)
{
    tickAt(QDateTime(QDate(2005, 3, 8), QTime(23, 59, 30)));

    itemNamed("clockItem")->click();
    EXPECT_FALSE(itemNamed("clockItem")->checked());
    EXPECT_FALSE(clockTimer()->isActive());
    EXPECT_EQ(clockPanel()->text(), QStringLiteral("2005年3月8日 星期二"));

    clock.set(QDateTime(QDate(2005, 3, 9), QTime(0, 0, 5))); // past midnight while off
    itemNamed("clockItem")->click();
    EXPECT_TRUE(itemNamed("clockItem")->checked());
    EXPECT_TRUE(clockTimer()->isActive());
    // Switched back on, the panel shows only the last tick's time, 23:59:30, and not the clock's
    // 00:00:05, until updateClock runs again.
    EXPECT_EQ(clockPanel()->text(), QStringLiteral("23:59:30"));
    mainWindow->updateClock();
    EXPECT_EQ(clockPanel()->text(), QStringLiteral("2005年3月9日 星期三00:00:05"));
}

TEST_F(Clock, KeepsTimeWhileTheToolBarIsHidden)
{
    itemNamed("toolBarItem")->click();
    EXPECT_TRUE(control<QFrame>(mainWindow, "coolBar")->isHidden());
    // Hiding the coolBar must not stop the timer, and the next tick still writes the full date and
    // time.
    EXPECT_TRUE(clockTimer()->isActive());
    EXPECT_EQ(tickAt(QDateTime(QDate(2005, 3, 7), QTime(9, 6, 0))), QStringLiteral("2005年3月7日 星期一09:06:00"));
}

} // namespace
