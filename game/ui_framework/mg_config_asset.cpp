/*
 * Turns JSON assets into the two kinds of view configuration, stopping with a ContentError that
 * names the file and the JSON pointer of the faulty value. ReadAsset fetches a private copy of the
 * JSON, MG_LoadViewConfig picks the kind by its "type", and the FromJson functions fill the fields
 * through an AssetReader. Keys are checked when a reader is built, before any field is read, so a
 * misspelt key is reported instead of being silently ignored.
 */
#include "game/ui_framework/mg_config_asset.h"

#include <fmt/format.h>

#include <initializer_list>

#include "engine/app/runtime.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "game/ui_framework/mg_resource_view_config.h"
#include "game/ui_framework/mg_view_config.h"

using nlohmann::json;

namespace {

/// Reads the fields of one JSON object by key, with the loader's messages.
class AssetReader {
public:
    // The reader keeps a reference to rObject, so the JSON must outlive it. rKeys lists the keys
    // allowed besides "type" and "comment", which are accepted in every object.
    AssetReader(const json& rObject, std::string rFile, std::string rPointer,
                std::initializer_list<const char*> rKeys)
        : mObject(rObject), mFile(std::move(rFile)), mPointer(std::move(rPointer)) {
        if (!rObject.is_object())
            throw engine::ContentError(mFile, mPointer, "an object", engine::DescribeJson(&rObject));
        for (auto it = rObject.begin(); it != rObject.end(); ++it) {
            bool known = it.key() == "type" || it.key() == "comment";
            for (const char* k : rKeys) known = known || it.key() == k;
            if (!known)
                throw engine::ContentError(mFile, mPointer + "/" + it.key(), "a known key",
                                           "the key \"" + it.key() + "\"");
        }
    }
    // An absent key leaves rOut untouched, so the default set in the configuration's own type
    // stays in force; a key with the wrong type throws. Bool and Strings follow the same rule.
    void String(const char* rKey, std::string& rOut) const {
        if (const json* v = Find(rKey))
            rOut = Expect(*v, v->is_string(), rKey, "a string").get<std::string>();
    }
    void Bool(const char* rKey, bool& rOut) const {
        if (const json* v = Find(rKey)) rOut = Expect(*v, v->is_boolean(), rKey, "true or false").get<bool>();
    }
    void Strings(const char* rKey, std::vector<std::string>& rOut) const {
        const json* v = Find(rKey);
        if (!v) return;
        Expect(*v, v->is_array(), rKey, "a list of strings");
        // A list that is present replaces the defaults instead of adding to them, so an empty list
        // gives an empty result.
        rOut.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            // The index becomes part of the pointer: a number as third entry of "persistenceList"
            // is reported at "/persistenceList/2".
            Expect((*v)[i], (*v)[i].is_string(), fmt::format("{}/{}", rKey, i), "a string");
            rOut.push_back((*v)[i].get<std::string>());
        }
    }
    // Gives null for an absent key, but a key holding JSON null is found and then fails its type
    // check. The pointer refers into mObject.
    const json* Find(const char* rKey) const {
        auto it = mObject.find(rKey);
        return it == mObject.end() ? nullptr : &*it;
    }
    // Returns rValue itself so that a check and the conversion after it can stand in one
    // expression; the conversion is not reached when rOk is false.
    const json& Expect(const json& rValue, bool rOk, const std::string& rKey,
                       const std::string& rExpected) const {
        if (!rOk)
            throw engine::ContentError(mFile, mPointer + "/" + rKey, rExpected,
                                       engine::DescribeJson(&rValue));
        return rValue;
    }
    /// A "type" key, when present, names rKind.
    void Kind(const char* rKind) const {
        if (const json* v = Find("type"))
            Expect(*v, v->is_string() && *v == rKind, "type", std::string("\"") + rKind + "\"");
    }

private:
    const json& mObject;
    std::string mFile;
    std::string mPointer;
};

/// The asset JSON at rPath (read through the resources, which keep no user of it).
json ReadAsset(const std::string& rPath, std::string& rFile) {
    engine::Resources& resources = engine::Runtime::Get().GetResources();
    // Filled before the load, so the error for a missing asset can already name the file.
    rFile = resources.FileOf(rPath);
    auto asset = resources.Load(rPath);
    if (!asset) throw engine::ContentError(rFile, "", "a view configuration asset", "no such file");
    // The copy is taken while the asset is still held; after Release this function no longer has a
    // claim on the loaded root.
    json copy = asset->root;
    resources.Release(rPath);
    return copy;
}

}  // namespace

std::shared_ptr<MG_ViewConfig> MG_ViewConfig::FromJson(const json& rAsset, const std::string& rFile) {
    AssetReader r(rAsset, rFile, "", {"ConfigName", "DefaultViewTable", "GameViewList"});
    r.Kind("MG_ViewConfig");
    auto config = std::make_shared<MG_ViewConfig>();
    r.String("ConfigName", config->ConfigName);
    r.String("DefaultViewTable", config->DefaultViewTable);
    if (const json* list = r.Find("GameViewList")) {
        r.Expect(*list, list->is_array(), "GameViewList", "a list of view entries");
        for (size_t i = 0; i < list->size(); ++i) {
            // Entry readers start from this pointer, so a bad "isOnce" in the second entry is
            // reported at "/GameViewList/1/isOnce".
            const std::string at = "/GameViewList/" + std::to_string(i);
            AssetReader e((*list)[i], rFile, at, {"View", "Table", "autoLoad", "isOnce"});
            auto info = std::make_shared<MG_ViewInfo>();
            std::string viewPath;
            e.String("View", viewPath);
            // Catches both an absent "View" and an empty string; a value that is not a string has
            // already failed in String.
            if (viewPath.empty())
                throw engine::ContentError(rFile, at + "/View", "a view template path", "nothing");
            // Templates are resolved while the configuration loads, so a bad path stops the load
            // here and not at the first opening of the view.
            info->View = MG_ViewTemplate::Load(viewPath);
            if (!info->View) {
                throw engine::ContentError(rFile, at + "/View",
                                           "a template whose root carries a view component",
                                           "\"" + viewPath + "\"");
            }
            e.String("Table", info->Table);
            e.Bool("autoLoad", info->autoLoad);
            e.Bool("isOnce", info->isOnce);
            config->GameViewList.push_back(std::move(info));
        }
    }
    return config;
}

std::shared_ptr<MG_ViewConfig> MG_ViewConfig::LoadAsset(const std::string& rPath) {
    std::string file;
    const json asset = ReadAsset(rPath, file);
    return FromJson(asset, file);
}

std::shared_ptr<MG_Resource_ViewConfig> MG_Resource_ViewConfig::FromJson(const json& rAsset,
                                                                         const std::string& rFile) {
    AssetReader r(rAsset, rFile, "", {"ResourceViewPath", "DefaultView", "persistenceList"});
    r.Kind("MG_Resource_ViewConfig");
    auto config = std::make_shared<MG_Resource_ViewConfig>();
    r.String("ResourceViewPath", config->ResourceViewPath);
    r.String("DefaultView", config->DefaultView);
    r.Strings("persistenceList", config->persistenceList);
    return config;
}

std::shared_ptr<MG_Resource_ViewConfig> MG_Resource_ViewConfig::LoadAsset(const std::string& rPath) {
    std::string file;
    const json asset = ReadAsset(rPath, file);
    return FromJson(asset, file);
}

std::shared_ptr<MG_IViewConfig> MG_LoadViewConfig(const std::string& rPath) {
    std::string file;
    const json asset = ReadAsset(rPath, file);
    // find is meant for objects, so any other JSON takes end() here, and the is_object tests below
    // keep that iterator from being dereferenced.
    auto type = asset.is_object() ? asset.find("type") : asset.end();
    // An absent "type" and one that is not a string both become "", which matches neither kind and
    // ends in the error below. Here the key is required, whereas the two LoadAsset functions
    // accept an asset without it.
    const std::string kind =
        asset.is_object() && type != asset.end() && type->is_string() ? type->get<std::string>() : "";
    if (kind == "MG_ViewConfig") return MG_ViewConfig::FromJson(asset, file);
    if (kind == "MG_Resource_ViewConfig") return MG_Resource_ViewConfig::FromJson(asset, file);
    throw engine::ContentError(
        file, "/type", "\"MG_ViewConfig\" or \"MG_Resource_ViewConfig\"",
        engine::DescribeJson(asset.is_object() && type != asset.end() ? &*type : nullptr));
}
