/*
 * Turns a std::type_info into readable text, using the C++ ABI demangler where its header exists
 * and the raw name otherwise.
 */
#include "game/ui_framework/mg_type_name.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

std::string MG_TypeFullName(const std::type_info& rType) {
    // Demangling would spell out the whole basic_string template.
    if (rType == typeid(std::string)) return "std::string";
#if __has_include(<cxxabi.h>)
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(rType.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return rType.name();
}

std::string MG_TypeShortName(const std::type_info& rType) {
    const std::string full = MG_TypeFullName(rType);
    // The last "::" outside any template argument list.
    int depth = 0;
    // For "engine::Text" the cut lands on 8, leaving "Text"; "engine::Handle<engine::Text>" gives
    // "Handle<engine::Text>".
    size_t cut = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}
