/*
 * Holds one worker per circle and keeps the sprite in step with that. Taking and releasing both go
 * through SwitchLighting, so colour and shape change together.
 */
#include "game/facilities/work_location.h"

#include "game/player/buy_team.h"

void WorkLocation::DeclareFields(engine::FieldList<WorkLocation>& f) {
    f.Field("workCircle", &WorkLocation::workCircle);
}

void WorkLocation::SwitchLighting(bool rIsLight) {
    workCircle->color = rIsLight ? kLitColor : engine::Color::White();
    // Told by shape too: a staffed circle is a filled disc, a free one an open ring.
    workCircle->shape = rIsLight ? engine::SpriteShape::Circle : engine::SpriteShape::Ring;
}

bool WorkLocation::TakeWorker(engine::Node* rWorker) {
    // The worker already held is refused as well, so true means newly taken.
    if (mWorker) return false;
    mWorker = rWorker;
    engine::Node* circle = GetNode();
    rWorker->SetRotation(engine::LookRotation(circle->Forward()));
    rWorker->SetPosition(circle->Position());
    SwitchLighting(true);
    return true;
}

void WorkLocation::ReleaseWorker() {
    mWorker = nullptr;
    SwitchLighting(false);
}

// A node without a purchase team counts as closed, not as free to use.
bool IsStationBought(const engine::Node& rStation) {
    const BuyTeam* team = rStation.GetComponent<BuyTeam>();
    return team && team->IsBought();
}

ENGINE_COMPONENT(WorkLocation);
