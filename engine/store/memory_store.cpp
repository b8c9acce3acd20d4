/*
 * Keeps the values in a map in memory; a transaction copies the whole map first and puts that copy
 * back if the changes throw.
 */
#include "engine/store/store.h"

namespace engine {

int MemoryStore::GetInt(std::string_view rKey, int rDefault) {
    auto it = mValues.find(rKey);
    return it == mValues.end() ? rDefault : it->second;
}

void MemoryStore::SetInt(std::string_view rKey, int rValue) {
    mValues[std::string(rKey)] = rValue;
}

bool MemoryStore::HasKey(std::string_view rKey) {
    return mValues.find(rKey) != mValues.end();
}

std::vector<std::pair<std::string, int>> MemoryStore::All() {
    return {mValues.begin(), mValues.end()};
}

void MemoryStore::DeleteKey(std::string_view rKey) {
    auto it = mValues.find(rKey);
    if (it != mValues.end()) mValues.erase(it);
}

void MemoryStore::Transaction(const std::function<void()>& rChanges) {
    // Thrown before anything is copied or changed; if the outer changes let it through, they are
    // rolled back too.
    if (mInTransaction) throw std::logic_error("MemoryStore: a transaction inside a transaction");
    // The values before the changes come back when they fail half-way.
    auto before = mValues;
    mInTransaction = true;
    try {
        rChanges();
    } catch (...) {
        mValues = std::move(before);
        // Cleared before the rethrow, so the store accepts transactions again.
        mInTransaction = false;
        throw;
    }
    mInTransaction = false;
}

}  // namespace engine
