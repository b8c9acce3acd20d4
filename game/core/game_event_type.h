#pragma once
/// GameEventType: the events screens send each other through the EventCenter (coins spent or
/// earned by an ad, the coin label, the store and skin panels, a part of the hotel opening), and GameEventTypeName, the
/// enumerator's name as it appears in the event bus's error messages.
#include <string>

enum class GameEventType {
    UseCoin = 0,
    SkinPanelAdsAddCoin = 1,
    UpdateCoinTxt = 2,
    OnClosedStorePanel = 3,
    SkinPanelCloseBtnClick = 4,
    UnlockSkinItem = 5,
    SkinItemClick = 6,
    /// A part of the hotel opened during play (not when a save is restored); its name as text.
    AreaOpened = 7,
};

/// The enumerator's name, e.g. "UnlockSkinItem"; a value outside the list gives its number.
inline std::string GameEventTypeName(GameEventType rType) {
    switch (rType) {
        case GameEventType::UseCoin:
            return "UseCoin";
        case GameEventType::SkinPanelAdsAddCoin:
            return "SkinPanelAdsAddCoin";
        case GameEventType::UpdateCoinTxt:
            return "UpdateCoinTxt";
        case GameEventType::OnClosedStorePanel:
            return "OnClosedStorePanel";
        case GameEventType::SkinPanelCloseBtnClick:
            return "SkinPanelCloseBtnClick";
        case GameEventType::UnlockSkinItem:
            return "UnlockSkinItem";
        case GameEventType::SkinItemClick:
            return "SkinItemClick";
        case GameEventType::AreaOpened:
            return "AreaOpened";
    }
    return std::to_string(static_cast<int>(rType));
}
