#pragma once
#include <random>

namespace augurel {

// The game's pseudo-random numbers: reseed() seeds the generator from a high-resolution clock,
// below(range) draws 0 .. range - 1 with equal chance. Code asks RandomNumbers::current(), so
// tests can put a generator of their own in its place.
class RandomNumbers {
public:
    virtual ~RandomNumbers() = default;
    virtual void reseed();
    // A range below 1 gives 0.
    virtual int below(int range);

    static RandomNumbers& current();
    // Puts generator in place (nullptr: the real one again) and returns the one it replaces.
    static RandomNumbers* install(RandomNumbers* generator);

private:
    std::mt19937 engine_;
};

} // namespace augurel
