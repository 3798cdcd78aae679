#pragma once
#include <QDateTime>

// The system clock. Code that reads the time asks SystemClock::current(), so tests can put a
// clock of their own in its place; this base class reads the real one.
class SystemClock {
public:
    virtual ~SystemClock() = default;
    virtual QDateTime nowUtc() const { return QDateTime::currentDateTimeUtc(); }
    virtual QDateTime nowLocal() const { return QDateTime::currentDateTime(); }

    static SystemClock& current();
    // Puts clock in place (nullptr: the real clock again) and returns the one it replaces.
    static SystemClock* install(SystemClock* clock);
};
