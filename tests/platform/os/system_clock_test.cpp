/*
 * Checks that a FakeClock answers for SystemClock::current while it lives, moving on by its step
 * at each reading, and that the real clock answers again once it is gone.
 */
#include "platform/os/system_clock.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

TEST(SystemClock, TestClockStandsInWhileItLivesAndSteps)
{
    {
        // With a step of 1000 per reading, the three reads give the start time, one second later,
        // then one more second carrying over midnight into the next day and year; readings counts
        // all three.
        FakeClock clock(QDateTime(QDate(2005, 12, 31), QTime(23, 59, 58), Qt::UTC), 1000);
        EXPECT_EQ(SystemClock::current().nowUtc(), QDateTime(QDate(2005, 12, 31), QTime(23, 59, 58), Qt::UTC));
        EXPECT_EQ(SystemClock::current().nowUtc().time().second(), 59);
        EXPECT_EQ(SystemClock::current().nowUtc(), QDateTime(QDate(2006, 1, 1), QTime(0, 0, 0), Qt::UTC));
        EXPECT_EQ(clock.readings(), 3);

        clock.set(QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)));
        // A step of zero makes every reading give the time just set.
        clock.setStepPerReading(0);
        EXPECT_EQ(SystemClock::current().nowLocal().date(), QDate(2005, 3, 7));
        EXPECT_EQ(SystemClock::current().nowLocal().time(), QTime(9, 5, 7));
    }
    // Once the fake is gone, the real clock is back and agrees with Qt's own to within a second.
    const qint64 drift = SystemClock::current().nowUtc().secsTo(QDateTime::currentDateTimeUtc());
    EXPECT_LE(std::abs(drift), 1);
}
