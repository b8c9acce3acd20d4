/*
 * Reads the store's skin list from JSON and answers which look belongs to a skin index. Load turns
 * a path into a file, parses it through FromJson on first use and shares the result from then on;
 * LookOf goes through Load and Find. LookOf is handed to SkinLook by a static initialiser, so it
 * is registered without a call from game code. FromJson checks each value before it reads it and
 * stops at the first bad one by throwing through Bad.
 */
#include "game/screens/skin_data.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/app/runtime.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"

using nlohmann::json;

namespace {

// The innkeeper follows the worn skin of the game's list.
const bool kLookSource [[maybe_unused]] = (SkinLook::SetLookSource(&SkinData::LookOf), true);

// Never returns, so the code after a failed check can rely on the value being right. rFound is
// null where no found value is passed on for the message.
[[noreturn]] void Bad(const std::string& rFile, const std::string& rPointer, const std::string& rExpected,
                      const json* rFound) {
    throw engine::ContentError(rFile, rPointer, rExpected, engine::DescribeJson(rFound));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns two hex digits into each channel from 0 to 1, with alpha fixed at 1. "#f08a3c" gives 240,
// 138 and 60, divided by 255: about 0.94, 0.54 and 0.24.
engine::Color ReadColor(const json& rValue, const std::string& rFile, const std::string& rPointer) {
    const std::string expected = "a colour \"#rrggbb\"";
    if (!rValue.is_string()) Bad(rFile, rPointer, expected, &rValue);
    const std::string text = rValue.get<std::string>();
    // The length is checked first, so the digit reads below stay inside the text.
    if (text.size() != 7 || text[0] != '#') Bad(rFile, rPointer, expected, &rValue);
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) Bad(rFile, rPointer, expected, &rValue);
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace

const SkinAssetData* SkinData::Find(int rIndex) const {
    // Searches by the index field, since a skin's index need not equal its place in the list.
    for (const SkinAssetData& skin : mSkinDatas)
        if (skin.index == rIndex) return &skin;
    return nullptr;
}

std::shared_ptr<SkinData> SkinData::FromJson(const json& rAsset, const std::string& rFile) {
    if (!rAsset.is_object()) Bad(rFile, "", "a skin list object", &rAsset);
    // The type may be left out; when present it must match.
    if (auto type = rAsset.find("type"); type != rAsset.end() && *type != "SkinData")
        Bad(rFile, "/type", "\"SkinData\"", &*type);
    auto list = rAsset.find("mSkinDatas");
    if (list == rAsset.end() || !list->is_array()) Bad(rFile, "/mSkinDatas", "a list of skins", nullptr);
    auto data = std::make_shared<SkinData>();
    std::set<int> seen;
    const std::set<std::string> keys = {"index", "name", "icon", "wear", "colors", "comment"};
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = "/mSkinDatas/" + std::to_string(i);
        const json& entry = (*list)[i];
        if (!entry.is_object()) Bad(rFile, at, "a skin object", &entry);
        // An unknown key is an error, so a misspelt optional key is reported instead of being
        // silently ignored. "comment" is accepted but not read.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!keys.count(it.key())) Bad(rFile, at + "/" + it.key(), "a known key", &it.value());
        SkinAssetData skin;
        auto index = entry.find("index");
        // The tests run in this order because get<int>() needs a value that exists and is an
        // integer.
        if (index == entry.end() || !index->is_number_integer() || index->get<int>() < 0)
            Bad(rFile, at + "/index", "a skin index (0 or more)", index == entry.end() ? nullptr : &*index);
        skin.index = index->get<int>();
        // insert reports false for an index already seen. Without this check Find would return the
        // first of two such skins and hide the other.
        if (!seen.insert(skin.index).second) Bad(rFile, at + "/index", "an index no other skin has", &*index);
        if (auto name = entry.find("name"); name != entry.end()) {
            if (!name->is_string()) Bad(rFile, at + "/name", "a string", &*name);
            skin.name = name->get<std::string>();
        }
        if (auto icon = entry.find("icon"); icon != entry.end()) {
            if (!icon->is_string()) Bad(rFile, at + "/icon", "an icon name", &*icon);
            skin.icon = icon->get<std::string>();
        }
        if (auto wear = entry.find("wear"); wear != entry.end()) {
            if (!wear->is_array()) Bad(rFile, at + "/wear", "a list of accessories", &*wear);
            const auto& known = SkinLook::Accessories();
            for (size_t k = 0; k < wear->size(); ++k) {
                const json& w = (*wear)[k];
                // The string test comes first, as get<std::string>() throws nlohmann's own
                // exception on another type, without the file and pointer Bad gives.
                if (!w.is_string() ||
                    std::find(known.begin(), known.end(), w.get<std::string>()) == known.end())
                    Bad(rFile, at + "/wear/" + std::to_string(k), "an accessory of SkinLook", &w);
                skin.look.wear.push_back(w.get<std::string>());
            }
        }
        if (auto colors = entry.find("colors"); colors != entry.end()) {
            if (!colors->is_object()) Bad(rFile, at + "/colors", "an object of part colours", &*colors);
            // Colour values are checked, but the part names are taken as they stand.
            for (auto it = colors->begin(); it != colors->end(); ++it)
                skin.look.colors[it.key()] = ReadColor(it.value(), rFile, at + "/colors/" + it.key());
        }
        data->mSkinDatas.push_back(std::move(skin));
    }
    if (!seen.count(0)) Bad(rFile, "/mSkinDatas", "a list holding skin 0 (owned from the start)", &*list);
    return data;
}

std::shared_ptr<const SkinData> SkinData::Load(const std::string& rPath) {
    static std::map<std::string, std::shared_ptr<const SkinData>> sLoaded;  // by file
    engine::Resources& resources = engine::Runtime::Get().GetResources();
    const std::string file = resources.FileOf(rPath);
    // The cache is keyed by the resolved file, not by rPath, so the same path under another
    // resources folder is read anew. A cached file is not read again while the program runs.
    if (auto it = sLoaded.find(file); it != sLoaded.end()) return it->second;
    auto asset = resources.Load(rPath);
    if (!asset) throw engine::ContentError(file, "", "a skin list asset", "no such file");
    std::shared_ptr<const SkinData> data = FromJson(asset->root, file);
    resources.Release(rPath);
    // Stored only after a successful parse: a list that threw is tried again on the next call.
    sLoaded[file] = data;
    return data;
}

// The returned pointer outlives the shared pointer from Load, because the static cache there keeps
// the list alive.
const SkinLookData* SkinData::LookOf(int rIndex) {
    // A game without a skin list (a test's small assets folder) dresses nobody.
    const std::string file = engine::Runtime::Get().GetResources().FileOf(kPath);
    // With an error code exists() does not throw; a failed query counts as no file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    const SkinAssetData* skin = Load()->Find(rIndex);
    return skin ? &skin->look : nullptr;
}
