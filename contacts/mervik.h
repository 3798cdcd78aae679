#pragma once

namespace tolvane {

// The start-up block of the contacts book: splash, application title, the nine windows in
// their order, then the message loop. Returns the program's exit code.
int MainBlock();

} // namespace tolvane
