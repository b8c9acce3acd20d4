/*
 * Draws floats and integers from one shared generator, so the order of calls decides the results.
 */
#include "engine/core/random.h"

namespace engine {

float Random::Value() {
    const uint32_t bits = mGen() >> 8;  // 24 bits: exact in a float
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float rMin, float rMax) { return rMin + (rMax - rMin) * Value(); }

int Random::Range(int rMin, int rMax) {
    if (rMax <= rMin) return rMin;
    // The distribution includes both ends: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(rMin, rMax - 1);
    return d(mGen);
}

}  // namespace engine
