#pragma once
/// The persistent key–value store of integers: GetInt, SetInt, HasKey.
/// SqliteStore writes through (every SetInt is its own transaction); MemoryStore is for tests.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Raised when no store can be used at all (not even a fresh one); the game exits with 4.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Store {
public:
    virtual ~Store() = default;
    /// The value under rKey, or rDefault when the key is absent.
    virtual int GetInt(std::string_view rKey, int rDefault = 0) = 0;
    /// Stores rValue under rKey; durable once it returns.
    virtual void SetInt(std::string_view rKey, int rValue) = 0;
    virtual bool HasKey(std::string_view rKey) = 0;
    /// Every key and value, sorted by key (for the snapshot).
    virtual std::vector<std::pair<std::string, int>> All() = 0;
    /// Housekeeping that no write should wait for (the loop calls it between frames; cheap when
    /// there is nothing to do).
    virtual void Maintain() {}
};

class MemoryStore : public Store {
public:
    int GetInt(std::string_view rKey, int rDefault = 0) override;
    void SetInt(std::string_view rKey, int rValue) override;
    bool HasKey(std::string_view rKey) override;
    std::vector<std::pair<std::string, int>> All() override;

private:
    std::map<std::string, int, std::less<>> mValues;
};

}  // namespace engine
