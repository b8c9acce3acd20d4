#pragma once
/// The one seedable random source of the game. Same seed, same draws.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t rSeed = 1) : mGen(rSeed), mSeed(rSeed) {}
    void Seed(uint32_t rSeed) {
        mGen.seed(rSeed);
        mSeed = rSeed;
    }
    uint32_t SeedValue() const { return mSeed; }
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform in [rMin, rMax], both ends included.
    float Range(float rMin, float rMax);
    /// Uniform integer in [rMin, rMax): the upper bound is excluded; rMin when the range is empty.
    /// The same draws on every platform and standard library.
    int Range(int rMin, int rMax);

private:
    std::mt19937 mGen;
    uint32_t mSeed;
};

}  // namespace engine
