// Purchase teams: the bought and unbought stages, freeing a trapped avatar, unlock teams.
#include <gtest/gtest.h>

#include "engine/nav/navigation.h"
#include "game/player/buy_team.h"
#include "game/player/unlock_team.h"
#include "player_fixture.h"

namespace {

using engine::Vec3;

// Replaces the navigation so that a test can read how often BuyTeam and UnlockTeam ask for a
// rescan. Rescan just adds one and the step hooks are empty, so no walkable area is computed here.
class CountingNavigation : public engine::Navigation {
public:
    explicit CountingNavigation(int& rScans) : mScans(rScans) {}
    void Rescan() override { ++mScans; }
    void BeginStep(float) override {}
    void AwaitStep() override {}
    void EndStep() override {}

private:
    // A reference into the fixture: the runtime takes ownership of this object, yet the test still
    // reads the count directly from its own member.
    int& mScans;
};

class BuyTeamTest : public PlayerFixture {
protected:
    BuyTeamTest() {
        // The member scans is already 0 when this body runs, so the counter starts from a known
        // value. The managers are built afterwards, with the counting navigation in place.
        rt.SetNavigation(std::make_unique<CountingNavigation>(scans));
        BuildManagers();
    }
    /// A team at the origin: a sign shown until bought, a wall and a desk shown once bought.
    /// rBox adds the team's box (off) covering 4 × 4 around the origin.
    BuyTeam* BuildTeam(bool rBox = true) {
        std::string box =
            rBox ? R"(, {"type": "BoxCollider", "enabled": false, "isTrigger": true, "size": [4, 2, 4]})"
                 : "";
        // Sign starts at scale 0 so that its growth can be seen. The wall's collider sits on a
        // child and the desk's on the shown node itself, so both depths have to be switched when
        // colliders go off or on.
        engine::Node* n = Build(R"({"name": "Team", "components": [
                {"type": "BuyTeam", "hideArray": ["Sign"], "showArray": ["Wall", "Desk"]})" +
                                box + R"(],
            "children": [
                {"name": "Sign", "scale": [0, 0, 0], "components": [{"type": "MeshRenderer"}]},
                {"name": "Wall", "components": [{"type": "MeshRenderer"}],
                 "children": [{"name": "Solid", "components": [{"type": "BoxCollider", "size": [4, 2, 0.5]}]}]},
                {"name": "Desk", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
        return n->GetComponent<BuyTeam>();
    }
    engine::Node* N(const char* rName) { return World().FindPath(std::string("Team/") + rName); }
    engine::Collider* WallCollider() { return N("Wall/Solid")->GetComponent<engine::Collider>(); }
    engine::Collider* DeskCollider() { return N("Desk")->GetComponent<engine::Collider>(); }
    engine::Collider* Box(BuyTeam* t) { return t->GetComponent<engine::BoxCollider>(); }

    int scans = 0;
};

// Time is run in parts of 0.25 s and 0.3 s: the first ends halfway through the growth, the second
// ends at 0.55 s, just past the half second, where the scale must be exactly 1.
TEST_F(BuyTeamTest, StagesHideAtScaleZeroAndGrowInOverHalfASecond) {
    BuyTeam* team = BuildTeam();
    team->RedeemStage();
    EXPECT_FALSE(team->IsBought());
    EXPECT_FALSE(N("Wall")->ActiveSelf());
    EXPECT_EQ(N("Wall")->LocalScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(N("Sign")->ActiveSelf());
    Run(0.25);
    EXPECT_GT(N("Sign")->LocalScale().x, 0.0f);
    EXPECT_LT(N("Sign")->LocalScale().x, 1.0f);
    Run(0.3);
    EXPECT_EQ(N("Sign")->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(LogHas("购买"));
    // Going to the unbought stage asks for no rescan, neither at the call nor when the sign has
    // grown in.
    EXPECT_EQ(scans, 0);

    team->BuyStage();
    EXPECT_TRUE(team->IsBought());
    EXPECT_TRUE(LogHas("购买"));
    // The first rescan comes within BuyStage itself, before any time has run.
    EXPECT_EQ(scans, 1);
    EXPECT_FALSE(N("Sign")->ActiveSelf());
    EXPECT_EQ(N("Sign")->LocalScale(), Vec3(0, 0, 0));
    for (const char* shown : {"Wall", "Desk"}) {
        EXPECT_TRUE(N(shown)->ActiveSelf()) << shown;
        EXPECT_EQ(N(shown)->LocalScale(), Vec3(0, 0, 0)) << shown;  // grows from nothing
    }
    Run(0.25);
    EXPECT_GT(N("Desk")->LocalScale().y, 0.0f);
    EXPECT_LT(N("Desk")->LocalScale().y, 1.0f);
    Run(0.3);
    EXPECT_EQ(N("Wall")->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(N("Desk")->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(scans, 2);  // once more when grown in: at scale 0 they blocked no guest

    // Each call sets the whole stage again, in any order, even while the last one still grows.
    team->BuyStage();
    EXPECT_EQ(scans, 3);
    // The sign gets 0.1 s of growth before BuyStage cuts in. If that growth were left running, the
    // sign would no longer be at scale 0 after the 0.6 s below.
    team->RedeemStage();
    Run(0.1);
    team->BuyStage();
    Run(0.6);
    EXPECT_TRUE(team->IsBought());
    EXPECT_FALSE(N("Sign")->ActiveSelf());
    EXPECT_EQ(N("Sign")->LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(N("Desk")->LocalScale(), Vec3(1, 1, 1));
    // Checked without running time: hiding is immediate for both the active flag and the scale,
    // and growing is the gradual part.
    team->RedeemStage();
    EXPECT_FALSE(team->IsBought());
    EXPECT_FALSE(N("Desk")->ActiveSelf());
    EXPECT_EQ(N("Desk")->LocalScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(N("Sign")->ActiveSelf());
}

// BuyStage finds the avatar inside the team's box, leaves the new colliders off and enables the
// box to notice the exit. When the avatar leaves, the colliders go on and the box goes off again.
TEST_F(BuyTeamTest, AvatarInsideTheNewObjectsKeepsTheirCollidersOffUntilItWalksOut) {
    BuyTeam* team = BuildTeam();
    team->RedeemStage();
    BuildAvatar({0.5f, 0, 0.5f});
    // Another body leaving the box does not switch anything.
    engine::Node* guest =
        Build(R"({"name": "Guest", "layer": "Guest", "position": [-0.5, 0, -1], "components": [
        {"type": "Rigidbody"}, {"type": "CapsuleCollider", "radius": 0.3, "height": 1.6}]})");
    Steps(2);

    team->BuyStage();
    EXPECT_TRUE(LogHas("有玩家会被卡住"));
    EXPECT_TRUE(Box(team)->Enabled());
    EXPECT_FALSE(WallCollider()->Enabled());
    EXPECT_FALSE(DeskCollider()->Enabled());
    // These steps let physics register the guest inside the box that was just enabled, so that
    // moving it to (10, 0, 10) counts as leaving.
    Steps(3);
    guest->SetPosition({10, 0, 10});
    Steps(3);
    EXPECT_FALSE(WallCollider()->Enabled());
    EXPECT_TRUE(Box(team)->Enabled());

    // The box reaches 2 units from the origin along x, so -8 is well outside. The switch back is
    // checked after a few fixed steps, since it depends on physics seeing the exit.
    Avatar()->SetPosition({-8, 0, 0});
    Steps(3);
    EXPECT_TRUE(WallCollider()->Enabled());
    EXPECT_TRUE(DeskCollider()->Enabled());
    EXPECT_FALSE(Box(team)->Enabled());
}

TEST_F(BuyTeamTest, AvatarOutsideTheBoxOrATeamWithoutOneLeavesCollidersOn) {
    for (bool withBox : {true, false}) {
        SCOPED_TRACE(withBox);
        World().UnloadScene();
        // The log is emptied for each case, so the check for the trapped-avatar message sees just
        // this round.
        engine::log::ClearTail();
        BuildManagers();
        BuyTeam* team = BuildTeam(withBox);
        team->RedeemStage();
        // With a box the avatar stands at x = 6, beyond its edge at 2. Without one it stands at
        // (0.5, 0, 0.5), the spot that counts as trapped in the test above, which shows that the
        // box decides.
        BuildAvatar(withBox ? Vec3(6, 0, 0) : Vec3(0.5f, 0, 0.5f));
        Steps(2);
        team->BuyStage();
        EXPECT_FALSE(LogHas("有玩家会被卡住"));
        EXPECT_TRUE(WallCollider()->Enabled());
        EXPECT_TRUE(DeskCollider()->Enabled());
        if (withBox) {
            EXPECT_FALSE(Box(team)->Enabled());
        }
    }
}

TEST_F(BuyTeamTest, UnlockTeamShowsAndHidesWithoutGrowing) {
    engine::Node* n = Build(R"({"name": "Zone", "components": [
            {"type": "UnlockTeam", "hideArray": ["Fence"], "showArray": ["Door", "Lamp"]}],
        "children": [{"name": "Fence"}, {"name": "Door", "active": false}, {"name": "Lamp", "active": false}]})");
    auto* zone = n->GetComponent<UnlockTeam>();
    zone->UnlockStage();
    EXPECT_TRUE(LogHas("解锁"));
    EXPECT_FALSE(n->FindChild("Fence")->ActiveSelf());
    EXPECT_TRUE(n->FindChild("Door")->ActiveSelf());
    EXPECT_TRUE(n->FindChild("Lamp")->ActiveSelf());
    // Full scale right after the call, with no time run: unlike BuyTeam, this team just switches
    // its objects on and off.
    EXPECT_EQ(n->FindChild("Door")->LocalScale(), Vec3(1, 1, 1));
    zone->LockStage();
    EXPECT_TRUE(n->FindChild("Fence")->ActiveSelf());
    EXPECT_FALSE(n->FindChild("Door")->ActiveSelf());
    EXPECT_FALSE(n->FindChild("Lamp")->ActiveSelf());
    EXPECT_EQ(scans, 0);  // restored at the start-up: the level rescans once all have started
    // Opened in play, a frame after it was locked: the walkable floor changes with it.
    Steps(1);
    // The same call as at the start of the test, now one step later, brings the count from 0 to 1.
    zone->UnlockStage();
    EXPECT_TRUE(n->FindChild("Door")->ActiveSelf());
    EXPECT_EQ(scans, 1);
}

}  // namespace
