#pragma once
/// Resources: assets loaded by path under assets/resources ("UIPrefabs/BeginPanel" reads
/// UIPrefabs/BeginPanel.json), read once, cached, counted by their users; unloading drops
/// what nothing uses.
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Node;

/// A loaded template (a node tree stored as JSON), shared by everyone who loaded it.
struct Template {
    std::string path;      // resource path, "Prefabs/Sofa"
    std::string file;      // file it came from, for messages
    nlohmann::json root;   // the node tree
};

class Resources {
public:
    explicit Resources(std::string rResourcesDir) : mDir(std::move(rResourcesDir)) {}

    /// The template at rPath; null when no such file exists. A file that is not valid JSON
    /// raises ContentError. Every successful call counts one more user.
    std::shared_ptr<const Template> Load(const std::string& rPath);
    /// One user fewer.
    void Release(const std::string& rPath);
    /// Drops every cached template that has no user left; returns how many were dropped.
    int UnloadUnused();
    bool IsCached(const std::string& rPath) const { return mCache.count(rPath) > 0; }
    int Users(const std::string& rPath) const;
    /// Whether every template rPath reaches was found good (the loader reads what a scene can
    /// load while the game runs once a run, not at every level change).
    bool ReachChecked(const std::string& rPath) const { return mReachChecked.count(rPath) > 0; }
    void SetReachChecked(const std::string& rPath) { mReachChecked.insert(rPath); }
    /// The file a resource path maps to.
    std::string FileOf(const std::string& rPath) const;
    const std::string& Dir() const { return mDir; }

private:
    struct Entry {
        std::shared_ptr<const Template> tmpl;
        int users = 0;
    };
    std::string mDir;
    std::map<std::string, Entry> mCache;
    std::set<std::string> mReachChecked;
};

}  // namespace engine
