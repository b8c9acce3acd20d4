#include "engine/core/random.h"

namespace engine {

float Random::Value() {
    const uint32_t bits = mGen() >> 8;  // 24 bits: exact in a float
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float rMin, float rMax) { return rMin + (rMax - rMin) * Value(); }

int Random::Range(int rMin, int rMax) {
    if (rMax <= rMin) return rMin;
    // The range is worked out here rather than by std::uniform_int_distribution, whose method
    // each standard library chooses for itself: the browser build's (libc++) and the desktop's
    // (libstdc++) would draw different numbers from the same generator. This is Lemire's
    // nearly divisionless method (the one libstdc++ uses for a 32-bit generator, so the
    // desktop's runs are as they were): the 32-bit draw times the span, whose high half is the
    // number; a draw whose low half falls under 2^32 mod span is drawn again, so that every
    // number of the span is as likely.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(rMax) - rMin);
    uint64_t product = static_cast<uint64_t>(mGen()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(mGen()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(rMin) + static_cast<int64_t>(product >> 32));
}

}  // namespace engine
