/*
 * Turns the live scene into a BotView, the snapshot ChooseNext decides from. SeeScene finds the
 * player first, because the circles are compared with the player's node, then lists piles, pads,
 * circles, clerks and staff rooms, and last the open panels through SeePanel. Positions are
 * flattened to the floor, and names and numbers are copied in, so the bot's choice needs no engine
 * objects. The view holds for one moment: the indices in a BotChoice point into these lists and
 * mean nothing in a view built later.
 */
#include "game/autoplay/bot_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/core/money_text.h"
#include "game/facilities/areas/hr_room.h"
#include "game/facilities/base_facility.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/work_location.h"
#include "game/player/buy_location.h"
#include "game/player/money_locker.h"
#include "game/player/player_controller.h"
#include "game/screens/ui_manager.h"
#include "game/staff/clerk.h"
#include "game/ui_framework/mg_abstract_view.h"
#include "game/ui_framework/mg_controller.h"

namespace {

engine::Vec3 Flat(engine::Vec3 rPoint) {
    return {rPoint.x, 0, rPoint.z};
}

/// The world centre of the first trigger on rNode (the node's own position without one).
engine::Vec3 TriggerCentre(engine::Node* rNode) {
    // The collider's centre is in the node's local space, so it goes through the node's transform
    // before the height is dropped. Disabled triggers are passed over.
    for (engine::Collider* c : rNode->GetComponents<engine::Collider>())
        if (c->isTrigger && c->Enabled()) return Flat(rNode->TransformPoint(c->center));
    return Flat(rNode->Position());
}

std::string PadName(BuyLocation* rPad) {
    const std::string& key = rPad->DataMoneyName();
    const std::string suffix = BuyLocation::kMoneySuffix;
    // The key must be longer than the suffix: one that is nothing but the suffix would leave an
    // empty name, so it falls through to the node names.
    if (key.size() > suffix.size() && key.ends_with(suffix)) return key.substr(0, key.size() - suffix.size());
    engine::Node* team = rPad->GetNode()->Parent();
    return team ? team->Name() : rPad->GetNode()->Name();
}

/// Whether a station that needs a worker (a desk, a counter) is at or above rNode.
bool UnderStation(engine::Node* rNode) {
    for (engine::Node* n = rNode; n; n = n->Parent())
        for (const auto& c : n->Components())
            if (engine::ComponentIs<INeedClerk>(c.get())) return true;
    return false;
}

std::string Caption(engine::Node* rNode) {
    std::string out;
    for (engine::Text* t : rNode->GetComponentsInChildren<engine::Text>()) {
        // HirePanelChoice reads the price after the last space. Texts "LV.2", "" and "200" give
        // "LV.2 200"; joining the empty ones too could end the caption in a space and leave no
        // price to read.
        if (t->text.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t->text;
    }
    return out;
}

SeenPanel SeePanel(MG_AbstractView* rView) {
    SeenPanel panel;
    panel.name = rView->VIEWTABLE;
    engine::Node* root = rView->GetNode();
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
        // A button that cannot be pressed is left out, so a null from SeenPanel::Button also means
        // "not now", and PanelChoice waits or tries another.
        if (!b->Enabled() || !b->interactable) continue;
        const engine::Rect rect = engine::ComputeUiSpace(b->GetNode()).ScreenRect();
        if (rect.Empty()) continue;  // collapsed to nothing: not on screen yet
        panel.buttons.push_back({b->GetNode()->Name(), rect, Caption(b->GetNode())});
    }
    if (auto* slider = root->GetComponentInChildren<engine::Slider>()) panel.slider = slider->NormalizedValue();
    // Money reads in a short form above a thousand: the bot counts on the least it can mean.
    auto amountAt = [root](const char* rPath) -> std::optional<int> {
        engine::Node* amount = root->Find(rPath);
        auto* text = amount ? amount->GetComponent<engine::Text>() : nullptr;
        const long long value = text ? MoneyTextAtLeast(text->text) : -1;
        if (value < 0) return std::nullopt;
        // Capped while still a long long, so a huge label cannot overflow the int.
        return static_cast<int>(std::min<long long>(value, GameData::kMaxMoney));
    };
    panel.money = amountAt("Money/Amount");
    panel.bank = amountAt("Bank/Amount");
    return panel;
}

}  // namespace

const SeenButton* SeenPanel::Button(const std::string& rName) const {
    for (const SeenButton& b : buttons)
        if (b.name == rName) return &b;
    return nullptr;
}

const SeenPanel* BotView::Panel(const std::string& rName) const {
    for (const SeenPanel& p : panels)
        if (p.name == rName) return &p;
    return nullptr;
}

BotView SeeScene(engine::World& rWorld, double rTime) {
    BotView view;
    view.time = rTime;
    // Stays null without an active player; the circles below then never count as worked by the
    // player.
    engine::Node* playerNode = nullptr;
    if (PlayerController* pc = PlayerController::Instance(); pc && pc->GetNode()->ActiveInHierarchy()) {
        playerNode = pc->GetNode();
        view.player = Flat(playerNode->Position());
        view.playerFound = true;
        view.carried = pc->BackMoneyAmount();
        view.pieceValue = GameData::PerMoneyValue();
    }
    // Capacity is one more than MaxAmount(): with 32 it is 33, and ChooseNext's nearly-full test
    // first passes at 24 pieces (0.7 × 33 = 23.1).
    for (MoneyLocker* pile : rWorld.FindAll<MoneyLocker>())
        view.piles.push_back({pile->GetNode()->Parent() ? pile->GetNode()->Parent()->Name() : pile->GetNode()->Name(),
                              TriggerCentre(pile->GetNode()), static_cast<int>(pile->MoneyCount()),
                              pile->MaxAmount() + 1});
    for (BuyLocation* pad : rWorld.FindAll<BuyLocation>())
        if (pad->Amount > 0)
            view.pads.push_back(
                {PadName(pad), TriggerCentre(pad->GetNode()), pad->Amount, UnderStation(pad->GetNode())});
    for (WorkLocation* circle : rWorld.FindAll<WorkLocation>()) {
        engine::Node* station = circle->GetNode()->Parent();
        // The null test on playerNode matters: without it, a circle with a null worker would match
        // a missing player.
        view.circles.push_back({station ? station->Name() : circle->GetNode()->Name(), Flat(circle->GetNode()->Position()),
                                circle->HasWorker(), playerNode && circle->Worker() == playerNode,
                                circle->GetNode()->GetComponentInParent<CheckFacility>() != nullptr});
    }
    const auto circles = rWorld.FindAll<WorkLocation>();
    for (Clerk* clerk : rWorld.FindAll<Clerk>()) {
        const engine::Vec3 at = Flat(clerk->GetNode()->Position());
        // A clerk who is no circle's worker counts as being at a desk, which ranks it ahead of
        // counter clerks when ChooseNext picks a distant one to slap.
        bool atDesk = true;
        for (WorkLocation* circle : circles)
            if (circle->Worker() == clerk->GetNode())
                atDesk = circle->GetNode()->GetComponentInParent<CheckFacility>() != nullptr;
        view.clerks.push_back(
            {fmt::format("clerk@{:.1f},{:.1f}", at.x, at.z), at, clerk->curWorkState == EWorkState::Laze, atDesk});
    }
    const int hr = engine::layers::ByName("HR");
    // A staff room's hiring trigger lies in its room (the walkers' colliders move every step,
    // so a search of all colliders would walk the scene every frame).
    for (HRRoom* room : rWorld.FindAll<HRRoom>())
        for (engine::Collider* c : room->GetNode()->GetComponentsInChildren<engine::Collider>())
            if (hr >= 0 && c->isTrigger && c->Enabled() && c->GetNode()->Layer() == hr)
                view.staffRooms.push_back({c->GetNode()->Name(), Flat(c->GetNode()->TransformPoint(c->center))});
    // Pooled views that are closed or inactive are skipped, since PanelChoice answers a listed
    // result or start panel before any other goal.
    if (UIManager::IsInit())
        if (MG_Controller* ui = UIManager::Instance())
            for (MG_AbstractView* v : ui->GetViewPool())
                if (v->isOpen && v->GetNode()->ActiveInHierarchy()) view.panels.push_back(SeePanel(v));
    return view;
}
