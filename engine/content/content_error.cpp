/*
 * Formats the message of a content failure and the short descriptions of JSON values quoted in it.
 */
#include "engine/content/content_error.h"

#include <fmt/format.h>

namespace engine {

// The base is initialised before the members, so the message is complete before rFile and rPointer
// are moved from.
ContentError::ContentError(std::string rFile, std::string rPointer, const std::string& rExpected,
                           const std::string& rFound)
    : std::runtime_error(fmt::format("{}: {}: expected {}, found {}", rFile, rPointer.empty() ? "/" : rPointer,
                                     rExpected, rFound)),
      mFile(std::move(rFile)),
      mPointer(std::move(rPointer)) {}

std::string DescribeJson(const nlohmann::json* v) {
    if (!v) return "nothing";
    if (v->is_object()) return "an object";
    if (v->is_array()) return fmt::format("a list of {}", v->size());
    std::string s = v->dump();
    if (s.size() > 48) {
        s.resize(45);
        s.append("...");
    }
    return s;
}

}  // namespace engine
