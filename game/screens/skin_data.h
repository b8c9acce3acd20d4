#pragma once
/// The skins of the store. SkinData is the asset "Data/SkinData": the list of skins in tile
/// order, each a SkinAssetData (its index, also the number of its saved key "Skin<index>"; its
/// name; an icon glyph; and the look the innkeeper wears in it). SkinUiData is one tile's data.
///
///   { "type": "SkinData", "mSkinDatas": [
///       { "index": 0, "name": "Innkeeper", "icon": "user", "wear": ["CapHat"],
///         "colors": { "shirt": "#f2f2f2", "apron": "#f08a3c" } }, ... ] }
///
/// A bad asset stops the load with a ContentError naming the file and the JSON pointer.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/player/skin_look.h"

struct SkinAssetData {
    int index = 0;
    std::string name;
    /// Icon glyph of the skin (see engine/ui/icons.h); the tile draws the skin itself.
    std::string icon;
    SkinLookData look;
};

class SkinData {
public:
    static inline const std::string kPath = "Data/SkinData";

    const std::vector<SkinAssetData>& SkinDatas() const { return mSkinDatas; }
    /// The skin of that index; null when the list has none.
    const SkinAssetData* Find(int rIndex) const;

    /// The asset at rPath through the runtime's resources, read once per resources folder.
    static std::shared_ptr<const SkinData> Load(const std::string& rPath = kPath);
    static std::shared_ptr<SkinData> FromJson(const nlohmann::json& rAsset, const std::string& rFile);
    /// The look of skin rIndex of the game's list (null when it has none): what the innkeeper wears.
    static const SkinLookData* LookOf(int rIndex);

    std::vector<SkinAssetData> mSkinDatas;
};

/// One tile's data.
class SkinUiData {
public:
    SkinUiData(const SkinAssetData* rMainImg, int rIndex, bool rIsUnlock, bool rIsSelect)
        : MainImg(rMainImg), Index(rIndex), mIsUnlock(rIsUnlock), mIsSelect(rIsSelect) {}
    virtual ~SkinUiData() = default;

    /// The skin the tile draws.
    const SkinAssetData* MainImg = nullptr;
    int Index = 0;
    virtual bool IsUnlock() const { return mIsUnlock; }
    virtual void SetIsUnlock(bool rValue) { mIsUnlock = rValue; }
    virtual bool IsSelect() const { return mIsSelect; }
    virtual void SetIsSelect(bool rValue) { mIsSelect = rValue; }

private:
    bool mIsUnlock = false;
    bool mIsSelect = false;
};
