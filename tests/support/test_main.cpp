#include "platform/ui/guarded_application.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Every test program gets one application object, as the programs themselves have:
// windows, timers and message boxes need it, and it sets the process up as in the programs.
// Tests run without a display.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    GuardedApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
