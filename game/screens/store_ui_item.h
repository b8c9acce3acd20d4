#pragma once
/// StoreUiItem: one skin tile of the store. It draws its skin (the innkeeper's body dressed in
/// it, through a ModelImage), masks it while the skin is locked (a dark silhouette and a lock),
/// marks it while it is worn or highlighted, and wears the skin when an owned tile is tapped.
/// StoreRandomUnlockUiItem is the tile of the template "UIPrefabs/StoreRandomUnlockUiItem".
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/model_image.h"
#include "engine/ui/text.h"
#include "game/screens/skin_data.h"

class StoreScrollPage;

class StoreUiItem : public engine::Component {
public:
    /// The silhouette of a locked skin.
    static constexpr engine::Color kLockedTint{0.34f, 0.3f, 0.38f, 1.0f};

    engine::Handle<engine::ModelImage> mainImg;
    engine::Handle<engine::Node> maskObj;
    engine::Handle<engine::Node> selectImg;
    engine::Handle<engine::Button> btn;
    /// The skin's name under it and its icon beside the name (either may be unset).
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Image> iconImg;

    virtual StoreUiItem* Init(SkinUiData rData, StoreScrollPage* rParentPage);
    virtual void UpdateUi() {}

    const SkinUiData& Data() const { return mData; }
    bool IsUnlock() const { return mData.IsUnlock(); }
    void SetSelectImage(bool rActive);
    /// Shows the skin owned and worn, as the save has it since it was bought (GameData::BuySkin).
    void SetUnlock();

    static void DeclareFields(engine::FieldList<StoreUiItem>& f) {
        f.Field("mainImg", &StoreUiItem::mainImg)
            .Field("maskObj", &StoreUiItem::maskObj)
            .Field("selectImg", &StoreUiItem::selectImg)
            .Field("btn", &StoreUiItem::btn)
            .Field("nameText", &StoreUiItem::nameText)
            .Field("iconImg", &StoreUiItem::iconImg);
    }

private:
    void OnClick();
    void ShowLock(bool rLocked);

    SkinUiData mData{nullptr, 0, false, false};
    StoreScrollPage* mParentPage = nullptr;
    bool mListening = false;
};

class StoreRandomUnlockUiItem : public StoreUiItem {
public:
    static void DeclareFields(engine::FieldList<StoreRandomUnlockUiItem>& f) { f.Inherit<StoreUiItem>(); }
};
