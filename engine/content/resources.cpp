/*
 * Caches templates parsed from JSON, keyed by resource path, with a user count beside each. Load
 * raises the count, Release lowers it, and UnloadUnused erases the entries at zero. A template
 * still held through its shared_ptr outlives that erase.
 */
#include "engine/content/resources.h"

#include <filesystem>

#include "engine/content/loader.h"

namespace engine {

std::string Resources::FileOf(const std::string& rPath) const { return mDir + "/" + rPath + ".json"; }

std::shared_ptr<const Template> Resources::Load(const std::string& rPath) {
    auto it = mCache.find(rPath);
    if (it == mCache.end()) {
        const std::string file = FileOf(rPath);
        std::error_code ec;
        // A missing file leaves no entry, so a later call looks on disk again.
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        auto t = std::make_shared<Template>(Template{rPath, file, ReadJsonFile(file)});
        it = mCache.emplace(rPath, Entry{std::move(t), 0}).first;
    }
    ++it->second.users;
    return it->second.tmpl;
}

void Resources::Release(const std::string& rPath) {
    auto it = mCache.find(rPath);
    // An unknown path is ignored, and the count stops at zero.
    if (it != mCache.end() && it->second.users > 0) --it->second.users;
}

int Resources::UnloadUnused() {
    int dropped = 0;
    for (auto it = mCache.begin(); it != mCache.end();) {
        if (it->second.users == 0) {
            it = mCache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

int Resources::Users(const std::string& rPath) const {
    auto it = mCache.find(rPath);
    return it == mCache.end() ? 0 : it->second.users;
}

}  // namespace engine
