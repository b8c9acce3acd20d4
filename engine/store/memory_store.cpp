#include "engine/store/store.h"

namespace engine {

int MemoryStore::GetInt(std::string_view rKey, int rDefault) {
    auto it = mValues.find(rKey);
    return it == mValues.end() ? rDefault : it->second;
}

void MemoryStore::SetInt(std::string_view rKey, int rValue) { mValues[std::string(rKey)] = rValue; }

bool MemoryStore::HasKey(std::string_view rKey) { return mValues.find(rKey) != mValues.end(); }

std::vector<std::pair<std::string, int>> MemoryStore::All() { return {mValues.begin(), mValues.end()}; }

}  // namespace engine
