#include "game/player/unlock_team.h"

#include <cctype>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "game/core/event_center.h"

void UnlockTeam::UnlockStage() {
    engine::log::InfoText("解锁");
    for (auto& n : hideArray) n->SetActive(false);
    for (auto& n : showArray) n->SetActive(true);
    const bool inPlay = mLockedFrame >= 0 && engine::GetTime().frameCount > mLockedFrame;
    mLockedFrame = -1;
    if (!inPlay) return;  // restored at the start-up: the level rescans once every start has run
    // What was shown or hidden changes where guests can walk (a room's cover, a zone's interior).
    if (auto* nav = engine::Runtime::Get().GetNavigation()) nav->Rescan();
    EventCenter::Broadcast(GameEventType::AreaOpened, DisplayName());
}

void UnlockTeam::LockStage() {
    for (auto& n : hideArray) n->SetActive(true);
    for (auto& n : showArray) n->SetActive(false);
    mLockedFrame = engine::GetTime().frameCount;
}

std::string UnlockTeam::DisplayName() const { return displayName.empty() ? Humanise(GetNode()->Name()) : displayName; }

std::string UnlockTeam::Humanise(const std::string& rName) {
    std::string out;
    for (size_t i = 0; i < rName.size(); ++i) {
        const char c = rName[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        // A capital starts a word unless it follows another capital that is not followed by a small letter.
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        const bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(rName[i - 1]));
        const bool nextLower = i + 1 < rName.size() && std::islower(static_cast<unsigned char>(rName[i + 1]));
        const bool prevUpper = i > 0 && std::isupper(static_cast<unsigned char>(rName[i - 1]));
        if (upper && !out.empty() && out.back() != ' ' && (prevLower || (prevUpper && nextLower))) out += ' ';
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

ENGINE_COMPONENT(UnlockTeam);
