/*
 * MessageBeep calls the installed sink when one is set, else the application's beep;
 * installBeepSink swaps sinks and returns the previous one.
 */
#include "fortune/message_beep.h"

#include "platform/ui/application.h"

#include <utility>

namespace augurel {
namespace {
BeepSink installed;
} // namespace

void MessageBeep(unsigned type)
{
    if (installed)
        installed(type);
    else
        Application::instance().beep();
}

BeepSink installBeepSink(BeepSink sink)
{
    return std::exchange(installed, std::move(sink));
}

} // namespace augurel
