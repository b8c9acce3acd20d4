/*
 * Shows the progress within the current group of levels: Start collects the markers, then
 * SetUILevelProgress sets the bar and each marker from the saved level.
 */
#include "game/screens/level_progress_bar.h"

#include <string>

#include "game/core/game_data.h"

ENGINE_COMPONENT(LevelItem);
ENGINE_COMPONENT(LevelProgressBar);

void LevelItem::LevelItemSetActive(int rLevel, bool rIsActive) {
    levelText->text = std::to_string(rLevel);
    activeImage->GetNode()->SetActive(rIsActive);
}

void LevelProgressBar::Start() {
    mAllLevelItems.clear();
    for (LevelItem* item : GetNode()->GetComponentsInChildren<LevelItem>()) mAllLevelItems.emplace_back(item);
    SetUILevelProgress();
}

void LevelProgressBar::SetUILevelProgress() {
    const int maxLevel = GameData::MaxGameLevel;
    const int level = GameData::CurGameLevel();
    // The saved level counts from 0. With MaxGameLevel 5 and level 7, step is 2, the bar is 2/4
    // full, and the markers read 6 to 10 with 6, 7 and 8 lit.
    const int step = level % maxLevel;
    greenBar->fillAmount = (1.0f / static_cast<float>(maxLevel - 1)) * static_cast<float>(step);
    const int first = level - step + 1;
    for (size_t i = 0; i < mAllLevelItems.size(); ++i) {
        const int index = static_cast<int>(i);
        mAllLevelItems[i]->LevelItemSetActive(first + index, index <= step);
    }
}
