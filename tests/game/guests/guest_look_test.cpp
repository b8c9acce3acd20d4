// Guests' looks: neighbours in a line differ in most traits, and a lobby's worth of guests
// shows every skin tone, hair style and hair colour; a guest made from the template wears its
// traits.
#include <gtest/gtest.h>

#include <set>

#include "game/guests/guest_look.h"
#include "test_support.h"

namespace {

// Guest n is compared with guest n + 1, so guest 60 is compared too, but the sets collect only
// guests 0 to 59.
TEST(GuestLookTraits, NeighboursDifferInMostTraitsAndSixtyGuestsShowEveryToneStyleAndColour) {
    constexpr int kStyles = 6;
    std::set<int> skins, styles, hairColours;
    std::set<float> heights, builds;
    for (int n = 0; n < 60; ++n) {
        const GuestLook::Traits a = GuestLook::TraitsOf(n, kStyles);
        const GuestLook::Traits b = GuestLook::TraitsOf(n + 1, kStyles);
        // Each comparison adds 0 or 1, at most 7. Neighbours that share only skin and shirt hue
        // score 5 and pass; a third shared trait gives 4 and fails.
        const int differ = (a.height != b.height) + (a.build != b.build) + (a.skin != b.skin) + (a.hair != b.hair) +
                           (a.hairColour != b.hairColour) + (a.trousers != b.trousers) + (a.shirtHue != b.shirtHue);
        EXPECT_GE(differ, 5) << "guests " << n << " and " << n + 1;
        skins.insert(a.skin);
        styles.insert(a.hair);
        hairColours.insert(a.hairColour);
        heights.insert(a.height);
        builds.insert(a.build);
    }
    // A set drops repeats, so its size is the number of distinct values the sixty guests produced.
    EXPECT_EQ(skins.size(), GuestLook::SkinTones().size());
    EXPECT_EQ(styles.size(), static_cast<size_t>(kStyles));
    EXPECT_EQ(hairColours.size(), GuestLook::HairColours().size());
    EXPECT_GE(heights.size(), 3u);
    EXPECT_EQ(builds.size(), 3u);
}

class GuestLookTest : public GameTest {};

TEST_F(GuestLookTest, AGuestFromTheTemplateWearsOneHairStyleAndItsColours) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        engine::Node* guest = Build(R"({"prefab": "Prefabs/Guest"})");
        const GuestLook* look = guest->GetComponent<GuestLook>();
        int worn = 0;
        // Zero active styles would leave the guest without hair, and two would show one through
        // the other.
        for (const auto& style : look->hairStyles) worn += style->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(worn, 1);
        const engine::Color skin = look->skin.front()->color;
        // The match is exact, so the renderer must carry a palette tone unblended.
        bool known = false;
        for (const engine::Color& tone : GuestLook::SkinTones()) known = known || tone == skin;
        EXPECT_TRUE(known);
        // The first renderer is the reference; front() needs the list to be non-empty.
        for (const auto& renderer : look->skin) EXPECT_EQ(renderer->color, skin);
        EXPECT_NE(look->clothes.front()->color, look->trousers.front()->color);
    }
}

}  // namespace
