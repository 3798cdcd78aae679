/*
 * current returns the generator that install last put in place, or a process-wide one when none is
 * installed or nullptr was installed.
 */
#include "fortune/random_numbers.h"

#include <chrono>

namespace augurel {
namespace {
RandomNumbers realGenerator;
RandomNumbers* installed = nullptr;
} // namespace

void RandomNumbers::reseed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // XOR folds the clock's high 32 bits into the low ones rather than letting the cast to the
    // 32-bit seed drop them.
    engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

int RandomNumbers::below(int range)
{
    if (range < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
}

RandomNumbers& RandomNumbers::current()
{
    return installed ? *installed : realGenerator;
}

RandomNumbers* RandomNumbers::install(RandomNumbers* generator)
{
    RandomNumbers* previous = installed;
    installed = generator;
    return previous;
}

} // namespace augurel
