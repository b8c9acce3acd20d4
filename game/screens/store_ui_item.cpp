/*
 * Shows one skin from its own copy of the tile data and turns taps into a change of the worn skin.
 * Init fills the widgets that are set, and later changes update both the copy and the widgets, so
 * the page can ask the tile for its state.
 */
#include "game/screens/store_ui_item.h"

#include "engine/scene/node.h"
#include "game/core/game_data.h"
#include "game/player/skin_look.h"
#include "game/screens/store_scroll_page.h"

ENGINE_COMPONENT(StoreUiItem);
ENGINE_COMPONENT(StoreRandomUnlockUiItem);

StoreUiItem* StoreUiItem::Init(SkinUiData rData, StoreScrollPage* rParentPage) {
    mData = rData;
    mParentPage = rParentPage;
    if (mainImg && mainImg->model && mData.MainImg)
        if (auto* look = mainImg->model->GetComponent<SkinLook>()) look->Apply(mData.MainImg->look);
    if (nameText && mData.MainImg) nameText->text = mData.MainImg->name;
    if (iconImg && mData.MainImg) iconImg->icon = mData.MainImg->icon;
    // A repeated Init must not add a second listener, or one tap would run OnClick twice.
    if (btn && !mListening) {
        mListening = true;
        btn->onClick.AddListener([this] { OnClick(); });
    }
    ShowLock(!mData.IsUnlock());
    SetSelectImage(mData.IsSelect());
    return this;
}

void StoreUiItem::ShowLock(bool rLocked) {
    if (maskObj) maskObj->SetActive(rLocked);
    if (btn) btn->interactable = !rLocked;
    if (mainImg) mainImg->tint = rLocked ? kLockedTint : engine::Color{1, 1, 1, 1};
}

void StoreUiItem::SetSelectImage(bool rActive) {
    mData.SetIsSelect(rActive);
    if (selectImg) selectImg->SetActive(rActive);
}

void StoreUiItem::SetUnlock() {
    ShowLock(false);
    // From here the tile accepts taps and CurPageLocked no longer offers it.
    mData.SetIsUnlock(true);
    SkinLook::WornSkinChanged();
}

void StoreUiItem::OnClick() {
    if (!mData.IsUnlock()) return;  // a locked tile's button is off; a tap never wears it
    // Goes through the page so that the previously marked tile loses its mark.
    if (mParentPage) mParentPage->SetUiItemSelect(this);
    GameData::SetCurSelectSkinIndex(mData.Index);
    SkinLook::WornSkinChanged();
}
