/*
 * Checks the rule that picks what the guide points at next. ChooseGuideTarget works on a plain
 * GuideSituation, so the tests need no scene, frames or store. Each situation lists the money
 * carried, the piles, the pads and the free work circles, and the result names a kind together
 * with an index into the list of that kind.
 */
#include <gtest/gtest.h>

#include "game/player/guide_target.h"

namespace {

using Kind = GuideTargetKind;

TEST(GuideTargetTest, TheGuideChoosesTheNextThingToDo) {
    const engine::Vec3 a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0};
    // In the initialisers a pile or pad is a position and an amount, and a pad's third value marks
    // a desk's pad. The last value of a situation tells whether a desk is open; where it is left
    // out, the default applies.
    const struct {
        const char* situation;
        GuideSituation s;
        Kind kind;
        int index;
    } cases[] = {
        {"nothing carried, a full pile: the pile", {0, {{a, 160}}, {{b, 40}}, {}}, Kind::CashPile, 0},
        {"the richest of two piles", {0, {{a, 15}, {b, 90}}, {{c, 40}}, {}}, Kind::CashPile, 1},
        {"two piles alike: the first", {0, {{a, 30}, {b, 30}}, {{c, 40}}, {}}, Kind::CashPile, 0},
        {"enough for the pad: the pad", {40, {{a, 160}}, {{b, 40}}, {}}, Kind::Pad, 0},
        {"the cheapest pad it can pay", {100, {}, {{a, 90}, {b, 30}, {c, 200}}, {}}, Kind::Pad, 1},
        {"too little for any pad: the pile", {20, {{a, 15}}, {{b, 40}, {c, 60}}, {}}, Kind::CashPile, 0},
        {"too little and no cash lying: the free desk", {20, {{a, 0}}, {{b, 40}}, {c}}, Kind::WorkCircle, 0},
        {"no pad open: cash first", {0, {{a, 15}}, {}, {c}}, Kind::CashPile, 0},
        {"nothing left to collect: work", {0, {}, {}, {c, b}}, Kind::WorkCircle, 0},
        {"everything staffed and paid: nothing", {0, {{a, 0}}, {}, {}}, Kind::None, -1},
        {"a paid-up pad is no target", {50, {}, {{a, 0}}, {}}, Kind::None, -1},
        {"nothing else to do: pay in part", {20, {}, {{a, 40}, {b, 60}}, {}}, Kind::Pad, 0},
        {"before any desk: the desk's pad, not a cheaper sofa",
         {50, {}, {{a, 30, false}, {b, 40, true}}, {}, false}, Kind::Pad, 1},
        {"once a desk is open: the cheaper sofa", {50, {}, {{a, 30, false}, {b, 40, true}}, {}, true}, Kind::Pad, 0},
        {"no desk pad left: any pad", {50, {}, {{a, 30, false}}, {}, false}, Kind::Pad, 0},
    };
    for (const auto& t : cases) {
        // With 100 carried and pads at 90, 30 and 200, the last is too dear and 30 is the
        // cheapest, so index 1 wins.
        const GuideTarget got = ChooseGuideTarget(t.s);
        EXPECT_EQ(got.kind, t.kind) << t.situation;
        EXPECT_EQ(got.index, t.index) << t.situation;
    }
}

TEST(GuideTargetTest, TheTargetIsWhereTheChosenThingIs) {
    // The 40 carried exactly covers the pad's 40, which counts as enough, so the answer is the
    // pad's place and not the pile's.
    GuideSituation s{40, {{{5, 0, 5}, 10}}, {{{-3, 0, 7}, 40}}, {}};
    EXPECT_EQ(ChooseGuideTarget(s).position, engine::Vec3(-3, 0, 7));
}

}  // namespace
