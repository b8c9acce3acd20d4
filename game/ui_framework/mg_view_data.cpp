/*
 * Holds the index check shared by both value carriers; with 2 values, index 2 throws only if
 * rPastEndIsError is set.
 */
#include "game/ui_framework/mg_view_data.h"

#include <string>

namespace mg_detail {

void CheckIndex(int rIndex, size_t rCount, bool rPastEndIsError) {
    // The negative test comes first, since the cast would turn -1 into a huge size_t.
    if (rIndex < 0 || (rPastEndIsError && static_cast<size_t>(rIndex) >= rCount)) {
        throw std::out_of_range("Marigold: value index " + std::to_string(rIndex) + " out of range (" +
                                std::to_string(rCount) + " values)");
    }
}

}  // namespace mg_detail
