#pragma once

namespace augurel {

// The game's start-up: application title, the game window (which checks for lib.dat), the
// about box and the help window, then the message loop until the game window closes.
// Returns the program's exit code: 1 when lib.dat is missing, after the player was told.
int runFortuneGame();

} // namespace augurel
