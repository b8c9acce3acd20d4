#pragma once
/// A content file that cannot be used: the message gives the file, the JSON pointer, what
/// was expected and what was found ("scenes/Hotel.json: /nodes/3/components/0/checkIndex:
/// expected an integer, found \"two\""). The game exits with 3 on it.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string rFile, std::string rPointer, const std::string& rExpected, const std::string& rFound);
    const std::string& File() const { return mFile; }
    const std::string& Pointer() const { return mPointer; }

private:
    std::string mFile;
    std::string mPointer;
};

/// A short description of a JSON value for messages: "\"two\"", "12.5", "an object", "nothing".
std::string DescribeJson(const nlohmann::json* rValue);

}  // namespace engine
