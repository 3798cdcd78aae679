#pragma once
#include "platform/os/system_clock.h"

// A clock that tests set, in place of the system clock while it lives. Every reading may move
// it on by a step, so code that reads the clock in a loop (the start-up pause) gets to its end.
// A local time given to it reads back with the same date and time fields.
class FakeClock : public SystemClock {
public:
    explicit FakeClock(const QDateTime& now = QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), qint64 stepMs = 0)
        : now_(now), stepMs_(stepMs), previous_(SystemClock::install(this))
    {
    }
    ~FakeClock() override { SystemClock::install(previous_); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void set(const QDateTime& now) { now_ = now; }
    void advance(qint64 ms) { now_ = now_.addMSecs(ms); }
    void setStepPerReading(qint64 ms) { stepMs_ = ms; }
    int readings() const { return readings_; }

    QDateTime nowUtc() const override { return read().toUTC(); }
    QDateTime nowLocal() const override { return read().toLocalTime(); }

private:
    QDateTime read() const
    {
        const QDateTime now = now_;
        now_ = now_.addMSecs(stepMs_);
        ++readings_;
        return now;
    }

    mutable QDateTime now_;
    qint64 stepMs_;
    mutable int readings_ = 0;
    SystemClock* previous_;
};
