#pragma once
#include <functional>

namespace augurel {

// MessageBeep of type 0: the default system sound, through the application object. Tests put
// a counter of their own in its place.
void MessageBeep(unsigned type);

using BeepSink = std::function<void(unsigned type)>;
// Puts sink in place (an empty one: the real sound again) and returns the one it replaces.
BeepSink installBeepSink(BeepSink sink);

} // namespace augurel
