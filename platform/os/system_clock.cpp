/*
 * Holds the real clock and an optional installed override; current() returns the override while
 * one is installed.
 */
#include "platform/os/system_clock.h"

namespace {
SystemClock realClock;
SystemClock* installed = nullptr;
} // namespace

SystemClock& SystemClock::current()
{
    return installed ? *installed : realClock;
}

SystemClock* SystemClock::install(SystemClock* clock)
{
    SystemClock* previous = installed;
    installed = clock;
    return previous;
}
