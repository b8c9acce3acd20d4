// The autoplayer's choice of what to do next, as a table of small situations seen by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/bot_choice.h"

namespace {

using engine::Vec3;

// Runs the bot's decision function over a table of small hand-made views and checks the goal and
// target it picks. Each row starts from the same base view and an empty memory, and its own
// function then adds the pads, piles, circles, clerks or panels that matter. The chosen index is
// turned back into a name through the view it was chosen from, so rows can state their answer
// readably. Neighbouring rows often differ in one fact only, and together they pin down which goal
// goes before which. A last test checks the one-line wording of a decision.
SeenPanel Panel(const std::string& rName, std::vector<std::string> rButtons, std::optional<float> rSlider = {}) {
    SeenPanel p;
    p.name = rName;
    // The buttons share one rectangle and have no caption, so a choice in these rows rests on
    // names alone. Rows about prices fill in the captions afterwards.
    for (auto& b : rButtons) p.buttons.push_back({b, engine::Rect{{100, 100}, {300, 200}}, ""});
    p.slider = rSlider;
    return p;
}

/// The hotel at the start of a level: the avatar by the door, one desk pad, a sofa pad.
BotView Hotel() {
    // Pads, piles, circles and clerks are left for the rows to add. The GamingPanel is in every
    // row's view, so a row that expects anything but a tap also shows that an open panel with a
    // RestartBtn does not hold the bot up.
    BotView v;
    v.time = 100;
    v.playerFound = true;
    v.player = {0, 0, -10};
    v.panels.push_back(Panel("GamingPanel", {"RestartBtn"}));
    return v;
}

// A row changes the view and the memory through its function, which may capture the test's local
// pads and piles by reference; the table must therefore not outlive them.
struct Situation {
    const char* what;
    std::function<void(BotView&, BotMemory&)> set;
    EBotGoal goal;
    std::string target;  // pad, pile, circle, room or "panel/button"; empty: any
};

// The index counts within the list that belongs to the goal, so the view must be the very one the
// choice was made from. A clerk is given by its index rather than its name, so "1" means the
// second clerk the row lists; waiting gives an empty string.
std::string TargetOf(const BotView& v, const BotChoice& c) {
    switch (c.goal) {
        case EBotGoal::TapButton: return c.panel + "/" + c.button;
        case EBotGoal::PayPad: return v.pads[c.index].name;
        case EBotGoal::CollectPile: return v.piles[c.index].name;
        case EBotGoal::WorkCircle: return v.circles[c.index].name;
        case EBotGoal::VisitStaffRoom: return v.staffRooms[c.index].name;
        case EBotGoal::SlapClerk: return std::to_string(c.index);
        default: return "";
    }
}

TEST(BotChoiceTest, ChoosesLikeAGoodPlayer) {
    // The sofa costs less than the desk, 30 against 40, so that "cheapest first" and "desk first"
    // lead to different answers. The coffee pad at 120 is the one a few carried pieces cannot pay.
    const SeenPad deskPad{"CheckArea_0_0", {0, 0, -3}, 40, true};
    const SeenPad sofaPad{"SofaArea_0_0", {-8, 0, 3}, 30, false};
    const SeenPad coffeePad{"CoffeeArea_0_1", {8, 0, 3}, 120, false};
    const SeenPile deskPile{"Desk0", {2, 0, -3}, 6, 33};
    const SeenPile toiletPile{"Toilet0", {9, 0, 16}, 12, 33};
    const SeenCircle desk{"Desk0", {0, 0, -0.4f}, false, false, true};
    // Carried money and piles are counted in pieces worth 5 each, while pad prices and banked
    // money are plain amounts. Carrying 7 is thus 35: enough for the sofa at 30 but not for the
    // desk at 40, and the desk must still win.
    const Situation table[] = {
        {"the begin panel: tap PLAY", [](BotView& v, BotMemory&) { v.panels.push_back(Panel("BeginPanel", {"ShopBtn", "PlayBtn"})); },
         EBotGoal::TapButton, "BeginPanel/PlayBtn"},
        {"a level won with a prize offered: give it up for the multiplier",
         [](BotView& v, BotMemory&) { v.panels.push_back(Panel("GameCompletePanel", {"OpenPrizeBtn", "GiveUpPrizeBtn"})); },
         EBotGoal::TapButton, "GameCompletePanel/GiveUpPrizeBtn"},
        {"the multiplier sweeps outside the x8 zone: watch it",
         [](BotView& v, BotMemory&) { v.panels.push_back(Panel("GameCompletePanel", {"MultipleRVBtn", "NextBtn"}, 0.2f)); },
         EBotGoal::Wait, ""},
        {"the multiplier in the x8 zone: take it",
         [](BotView& v, BotMemory&) { v.panels.push_back(Panel("GameCompletePanel", {"MultipleRVBtn", "NextBtn"}, 0.5f)); },
         EBotGoal::TapButton, "GameCompletePanel/MultipleRVBtn"},
        {"a prize panel over the complete panel: collect first",
         [](BotView& v, BotMemory&) {
             // The slider stands at 0.5, where the row above takes the multiplier, so only the
             // prize panel can turn the choice away from it.
             v.panels.push_back(Panel("GameCompletePanel", {"MultipleRVBtn"}, 0.5f));
             v.panels.push_back(Panel("PrizePanel", {"CollectBtn"}));
         },
         EBotGoal::TapButton, "PrizePanel/CollectBtn"},
        {"a lost level: retry", [](BotView& v, BotMemory&) { v.panels.push_back(Panel("GameFailPanel", {"SkipBtn", "RetryBtn"})); },
         EBotGoal::TapButton, "GameFailPanel/RetryBtn"},
        {"nothing bought, starting money on the floor: collect it",
         [&](BotView& v, BotMemory&) { v.pads = {deskPad, sofaPad}; v.piles = {{"Desk0", {2, 0, -3}, 10, 33}}; },
         EBotGoal::CollectPile, "Desk0"},
        {"no desk yet: the carried money buys the desk, not the cheaper sofa",
         [&](BotView& v, BotMemory&) { v.pads = {deskPad, sofaPad}; v.carried = 10; },
         EBotGoal::PayPad, "CheckArea_0_0"},
        {"no desk yet and too little for it: part of the desk's price, not the sofa",
         [&](BotView& v, BotMemory&) { v.pads = {deskPad, sofaPad}; v.carried = 7; },
         EBotGoal::PayPad, "CheckArea_0_0"},
        {"a desk open: the cheapest pad the carried money pays in full",
         [&](BotView& v, BotMemory&) { v.pads = {coffeePad, sofaPad}; v.circles = {desk}; v.carried = 30; },
         EBotGoal::PayPad, "SofaArea_0_0"},
        {"carrying too little: the unstaffed desk earns more",
         [&](BotView& v, BotMemory&) { v.pads = {coffeePad}; v.circles = {desk}; v.carried = 3; },
         EBotGoal::WorkCircle, "Desk0"},
        {"nothing to pay or collect: an unstaffed desk far off before the counter close by",
         [&](BotView& v, BotMemory&) {
             // From the avatar at (0, -10) the counter is about 1.4 m away and the nearer desk
             // about 36 m, so distance alone would choose the counter. Desk3 is a little farther
             // than Desk2 and shows that among desks the nearest wins.
             v.pads = {coffeePad};
             v.circles = {{"Team0", {1, 0, -9}, false, false, false}, {"Desk2", {20, 0, 20}, false, false, true},
                          {"Desk3", {24, 0, 20}, false, false, true}};
         },
         EBotGoal::WorkCircle, "Desk2"},
        {"every desk staffed: the nearest counter nobody staffs",
         [&](BotView& v, BotMemory&) {
             // In the circles the first flag says someone is at work there and the second that it
             // is the avatar. Desk2 has a clerk, which leaves the two counters, about 1.4 m and
             // 3.2 m away.
             v.pads = {coffeePad};
             v.circles = {{"Desk2", {20, 0, 20}, true, false, true}, {"Team0", {1, 0, -9}, false, false, false},
                          {"Team1", {3, 0, -9}, false, false, false}};
         },
         EBotGoal::WorkCircle, "Team0"},
        {"working a counter keeps working it, though a desk stands unstaffed",
         [&](BotView& v, BotMemory&) {
             // Both flags are set on the counter, so the avatar is the one working it. Without
             // that the unstaffed desk would come first, as two rows above.
             v.pads = {coffeePad};
             v.circles = {{"Desk2", {20, 0, 20}, false, false, true}, {"Team0", {1, 0, -9}, true, true, false}};
         },
         EBotGoal::WorkCircle, "Team0"},
        {"working the desk keeps working it while the piles are small",
         [&](BotView& v, BotMemory&) {
             // Six pieces are worth 30, far from the 120 of the only pad, so leaving the desk
             // would buy nothing yet.
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, true}};
             v.piles = {deskPile};
         },
         EBotGoal::WorkCircle, "Desk0"},
        {"the piles and the carried money pay the cheapest pad: collect the fullest",
         [&](BotView& v, BotMemory&) {
             // The fuller pile is also much the farther one, about 27 m against 7 m, so the row
             // tells "fullest" from "nearest".
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, true}};
             v.piles = {deskPile, toiletPile};
             v.carried = 8;  // 40 + (6 + 12) × 5 = 130 ≥ 120
         },
         EBotGoal::CollectPile, "Toilet0"},
        {"a pile about to spill is collected even when it pays nothing yet",
         [&](BotView& v, BotMemory&) {
             // The pile's 24 pieces are worth 120 against a price of 2000, so paying a pad cannot
             // be the reason to leave the desk here.
             v.pads = {{"ZoneTeam", {0, 0, 12}, 2000, false}};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, true}};
             v.piles = {{"Desk0", {2, 0, -3}, 24, 33}};
         },
         EBotGoal::CollectPile, "Desk0"},
        {"a lazing clerk close by comes before a pad the money pays",
         [&](BotView& v, BotMemory&) {
             // The avatar stands nearer than at the door, which puts the lazing clerk 4.6 m away
             // instead of 9.6 m. The clerk listed first is at work and must be passed over, hence
             // the index 1.
             v.player = {0, 0, -5};
             v.pads = {sofaPad};
             v.carried = 20;
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.clerks = {{"clerk@5,0", {5, 0, 0}, false}, {"clerk@0,-0.4", {0, 0, -0.4f}, true}};
         },
         EBotGoal::SlapClerk, "1"},
        {"a clerk lazing far away waits until the pad the money pays is paid",
         [&](BotView& v, BotMemory&) {
             // The clerk is about 30 m off, and the 20 pieces, worth 100, pay the sofa in full.
             v.pads = {sofaPad};
             v.carried = 20;
             v.circles = {{"Desk2", {5, 0, 20}, true, false}};
             v.clerks = {{"clerk@5,20", {5, 0, 20}, true}};
         },
         EBotGoal::PayPad, "SofaArea_0_0"},
        {"a clerk lazing far away, nothing to pay or collect: slap it",
         [&](BotView& v, BotMemory&) {
             // The same pile is collected further down when the clerks are at work, so this row
             // also puts a slap before a pile too small to pay for the pad.
             v.pads = {coffeePad};
             v.circles = {{"Desk2", {5, 0, 20}, true, false}};
             v.clerks = {{"clerk@5,20", {5, 0, 20}, true}};
             v.piles = {deskPile};
         },
         EBotGoal::SlapClerk, "0"},
        {"a clerk lazing at a counter far off is slapped once nothing is to pay or collect",
         [&](BotView& v, BotMemory&) {
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.clerks = {{"clerk@9,3", {9, 0, 3}, true, false}};
         },
         EBotGoal::SlapClerk, "0"},
        {"of two clerks lazing far off, the desk's comes before a nearer counter's",
         [&](BotView& v, BotMemory&) {
             // The counter's clerk is about 16 m away and the desk's about 30 m, so the last flag,
             // which marks a desk's clerk, has to outweigh the distance.
             v.pads = {coffeePad};
             v.circles = {{"Desk2", {5, 0, 20}, true, false}};
             v.clerks = {{"clerk@9,3", {9, 0, 3}, true, false}, {"clerk@5,20", {5, 0, 20}, true, true}};
         },
         EBotGoal::SlapClerk, "1"},
        {"a clerk lazing at a counter close by is slapped on the way",
         [&](BotView& v, BotMemory&) {
             // The clerk is about 4.2 m away, near enough to go before the sofa even though it is
             // only at a counter.
             v.pads = {sofaPad};
             v.carried = 20;
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.clerks = {{"clerk@3,-7", {3, 0, -7}, true, false}};
         },
         EBotGoal::SlapClerk, "0"},
        {"on its way to slap a clerk the bot keeps to it, though the way leads farther off first",
         [&](BotView& v, BotMemory& m) {
             v.pads = {sofaPad};
             v.carried = 20;
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.clerks = {{"clerk@3,-7", {3, 0, -7}, false, false}, {"clerk@9,3", {9, 0, 3}, true, false}};
             // The memory holds the clerk's name, not its index, so the target is found again
             // wherever it stands in the list. Without it this clerk, about 16 m away, would have
             // to wait for the sofa the money pays.
             m.slapping = "clerk@9,3";
         },
         EBotGoal::SlapClerk, "1"},
        {"clerks on every desk, money in a pile: collect it",
         [&](BotView& v, BotMemory&) {
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.clerks = {{"clerk@0,-0.4", {0, 0, -0.4f}, false}};
             v.piles = {deskPile};
         },
         EBotGoal::CollectPile, "Desk0"},
        {"three pieces in a pile are not worth the walk",
         [&](BotView& v, BotMemory&) {
             // With the clerk at work and nothing carried there is no other task, so three pieces
             // lose even to waiting, where the six of the row above were fetched.
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.piles = {{"Desk0", {2, 0, -3}, 3, 33}};
         },
         EBotGoal::Wait, ""},
        {"nothing lying about: part of the cheapest price",
         [&](BotView& v, BotMemory&) {
             // The 5 pieces are worth 25 and pay neither pad in full; the part payment goes to the
             // 120 pad rather than the 300 one.
             v.pads = {coffeePad, {"BathArea_0_0", {4, 0, 8}, 300, false}};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.carried = 5;
         },
         EBotGoal::PayPad, "CoffeeArea_0_1"},
        {"an open staff room and the avatar alone at the desk: go and hire",
         [&](BotView& v, BotMemory&) {
             // The second flag shows that the avatar itself keeps the desk going, so a hired clerk
             // would free it.
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, true}};
             v.staffRooms = {{"HR0", {-10, 0, 10}}};
         },
         EBotGoal::VisitStaffRoom, "HR0"},
        {"the staff room offered no hire a moment ago: work instead",
         [&](BotView& v, BotMemory& m) {
             v.pads = {coffeePad};
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, true}};
             v.staffRooms = {{"HR0", {-10, 0, 10}}};
             // All three values matter: the last visit brought no hire, it was at 95 with the
             // view's time at 100, and there was one circle then as there is now.
             m.hireExhausted = true;
             m.lastStaffRoomVisit = 95;
             m.circlesAtLastVisit = 1;
         },
         EBotGoal::WorkCircle, "Desk0"},
        {"a new desk since the last visit: hiring is worth asking again",
         [&](BotView& v, BotMemory& m) {
             // Two circles now against one at the last visit make the remembered refusal out of
             // date, though just as little time has passed.
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}, {"Desk1", {6, 0, -0.4f}, false, false}};
             v.staffRooms = {{"HR0", {-10, 0, 10}}};
             m.hireExhausted = true;
             m.lastStaffRoomVisit = 95;
             m.circlesAtLastVisit = 1;
         },
         EBotGoal::VisitStaffRoom, "HR0"},
        {"in the hire panel with a desk to staff: hire",
         [&](BotView& v, BotMemory&) {
             v.circles = {{"Desk0", {0, 0, -0.4f}, false, false}};
             v.panels.push_back(Panel("HirePanel", {"HireBtn", "StaminaBtn", "SpeedBtn"}));
         },
         EBotGoal::TapButton, "HirePanel/HireBtn"},
        {"in the hire panel, every desk staffed, money banked: the cheaper upgrade",
         [&](BotView& v, BotMemory& m) {
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             SeenPanel p = Panel("HirePanel", {"HireBtn", "StaminaBtn", "SpeedBtn"});
             // The indices follow the order of the names given to Panel: 1 is StaminaBtn and 2 is
             // SpeedBtn. The price is the last word of the caption, after the level.
             p.buttons[1].caption = "LV.3 300";
             p.buttons[2].caption = "LV.2 200";
             v.panels.push_back(p);
             m.banked = 250;
         },
         EBotGoal::TapButton, "HirePanel/SpeedBtn"},
        {"in the hire panel, prices in the short form: the one surely paid",
         [&](BotView& v, BotMemory& m) {
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             SeenPanel p = Panel("HirePanel", {"HireBtn", "StaminaBtn", "SpeedBtn"});
             p.buttons[1].caption = "LV.9 1.25K";
             p.buttons[2].caption = "LV.8 1.1K";  // 1,100 to 1,109
             v.panels.push_back(p);
             // A shortened price has to be taken at the highest amount it may stand for. 1150
             // covers 1.1K even at 1,109, while 1.25K is at least 1,250.
             m.banked = 1150;
         },
         EBotGoal::TapButton, "HirePanel/SpeedBtn"},
        {"in the hire panel with too little money: walk on",
         [&](BotView& v, BotMemory& m) {
             v.circles = {{"Desk0", {0, 0, -0.4f}, true, false}};
             v.clerks = {{"clerk@0,-0.4", {0, 0, -0.4f}, false}};
             // The upgrade costs 300 with 250 banked, so the open panel offers nothing to tap and
             // the choice falls through to the pile.
             SeenPanel p = Panel("HirePanel", {"StaminaBtn"});
             p.buttons[0].caption = "LV.3 300";
             v.panels.push_back(p);
             v.piles = {deskPile};
             m.banked = 250;
         },
         EBotGoal::CollectPile, "Desk0"},
        {"nothing to do at all: wait", [](BotView&, BotMemory&) {}, EBotGoal::Wait, ""},
    };
    // Every row gets a new view and memory, so rows can be added or reordered without touching the
    // others.
    for (const Situation& s : table) {
        BotView v = Hotel();
        BotMemory m;
        s.set(v, m);
        // The view goes on unchanged to Describe and TargetOf, which look the chosen index up in
        // it.
        const BotChoice c = ChooseNext(v, m);
        EXPECT_EQ(c.goal, s.goal) << s.what << ": " << c.Describe(v);
        // The rows without a target are those that expect waiting, where the goal says everything.
        if (!s.target.empty()) {
            EXPECT_EQ(TargetOf(v, c), s.target) << s.what << ": " << c.Describe(v);
        }
    }
}

TEST(BotChoiceTest, DescribesEachDecisionOnOneLine) {
    BotView v = Hotel();
    v.pads = {{"CoffeeArea_0_1", {8, 0, 3}, 120, false}};
    // 30 pieces are worth 150 and pay the 120 in full, so the choice is certain and the test is
    // about the wording: the pad's name and its price in brackets.
    v.carried = 30;
    const BotChoice c = ChooseNext(v, BotMemory{});
    EXPECT_EQ(c.Describe(v), "pay pad CoffeeArea_0_1 (120)");
}

}  // namespace
