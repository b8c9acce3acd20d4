#pragma once
/// BotView: the hotel as a player who knows the level sees it at one moment. The autoplayer
/// decides from this alone: where the cash piles are and how many pieces lie on each, which
/// purchase pads show and what price they show, which work circles are lit, which clerks laze,
/// where the staff rooms' hire triggers are, and which panels are open with the screen
/// rectangles of their visible buttons. Nothing here comes from the saved keys or from a
/// component's private state; tests build views by hand.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace engine {
class World;
}

struct SeenPile {
    std::string name;
    engine::Vec3 position;  // centre of the pile's trigger, on the floor
    int pieces = 0;
    int capacity = 33;  // pieces the pile can hold
};

struct SeenPad {
    std::string name;  // the purchase's name ("CheckArea_0_0"), else the pad's node name
    engine::Vec3 position;
    int price = 0;  // the remaining price on its label
    bool opensStation = false;  // it buys a desk or counter that needs a worker
};

struct SeenCircle {
    std::string name;  // the station's node name
    engine::Vec3 position;
    bool staffed = false;
    bool byPlayer = false;
    bool desk = false;  // a reception desk's (guests wait to check in at it for ever; a counter's give up)
};

struct SeenClerk {
    std::string name;  // "clerk@X,Z", by where it works
    engine::Vec3 position;
    bool lazing = false;
    bool atDesk = true;  // holds a reception desk (else a counter: either stops while its clerk lazes)
};

struct SeenStaffRoom {
    std::string name;
    engine::Vec3 position;  // centre of the hire trigger
};

struct SeenButton {
    std::string name;  // the button's node name ("PlayBtn", "HireBtn")
    engine::Rect rect;  // screen pixels, origin bottom-left
    std::string caption;  // texts below the button, joined by spaces ("LV.2 200")
};

struct SeenPanel {
    std::string name;  // the view table ("BeginPanel")
    std::vector<SeenButton> buttons;
    std::optional<float> slider;  // the first slider's value in 0..1, if it has one
    std::optional<int> money;     // the "Money/Amount" label, if it shows one
    std::optional<int> bank;      // the "Bank/Amount" label (the banked money while playing)
    const SeenButton* Button(const std::string& rName) const;
};

struct BotView {
    double time = 0;
    engine::Vec3 player{0, 0, 0};
    bool playerFound = false;
    int carried = 0;  // pieces on the avatar's back
    int pieceValue = 5;  // money a piece is worth on this level (the "+N" of a payment shows it)
    std::vector<SeenPile> piles;
    std::vector<SeenPad> pads;
    std::vector<SeenCircle> circles;
    std::vector<SeenClerk> clerks;
    std::vector<SeenStaffRoom> staffRooms;
    std::vector<SeenPanel> panels;  // open panels, oldest first

    const SeenPanel* Panel(const std::string& rName) const;
};

/// Looks at the scene of rWorld as it is now.
BotView SeeScene(engine::World& rWorld, double rTime);
