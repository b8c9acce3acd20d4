#pragma once
/// Readable C++ type names for the framework's binding error lines: the full name keeps the
/// namespace ("engine::Text"), the short name drops it ("Text").
#include <string>
#include <typeinfo>

/// "engine::Text", "int", "std::string".
std::string MG_TypeFullName(const std::type_info& rType);
/// The full name without its namespaces: "Text", "int", "string".
std::string MG_TypeShortName(const std::type_info& rType);
