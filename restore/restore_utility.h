#pragma once

namespace brimvale {

// The start-up of the restore utility: application title, the window as the main form, then
// the message loop until the window closes. Returns the program's exit code.
int runRestoreUtility();

} // namespace brimvale
