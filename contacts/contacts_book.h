#pragma once

namespace tolvane {

// Runs the contacts book: splash, application title, the nine windows in their start-up order,
// then the message loop. Returns the program's exit code.
int runContactsBook();

} // namespace tolvane
