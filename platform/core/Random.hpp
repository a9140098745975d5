#pragma once

#include <cstdint>
#include <random>

namespace sk {

// The game's one random source; tests and --seed make it repeatable.
class Random {
  public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Uniform integer in [lo, hi], both ends included.
    static int Int(int lo, int hi);
    // Uniform real in [lo, hi].
    static float Real(float lo, float hi);
    static float Value() { return Real(0.f, 1.f); }
    static std::mt19937_64& Engine();
};

}  // namespace sk
