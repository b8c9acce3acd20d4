#pragma once
/// The persistent key–value store of integers: GetInt, SetInt, HasKey.
/// SqliteStore writes through (every SetInt is its own transaction); MemoryStore is for tests.
/// Several changes that must land together go through Transaction: all of them or none.
#include <filesystem>
#include <functional>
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
    /// Removes rKey (nothing when it is absent); it reads as absent afterwards.
    virtual void DeleteKey(std::string_view rKey) = 0;
    /// Runs rChanges, whose reads and writes go through this store, as one transaction: when it
    /// returns every change is durable; when it throws (or the process dies inside it) none is,
    /// and the exception goes on. Transactions do not nest: one started inside another throws
    /// std::logic_error.
    virtual void Transaction(const std::function<void()>& rChanges) = 0;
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
    void DeleteKey(std::string_view rKey) override;
    void Transaction(const std::function<void()>& rChanges) override;

private:
    std::map<std::string, int, std::less<>> mValues;
    bool mInTransaction = false;
};

}  // namespace engine
