// The framework's lazily created scene-component singleton.
#include "game/ui_framework/singleton_template.h"
#include "test_support.h"

namespace {

/// Asks for the instance from its own Awake, which runs while the lock is held.
class MGT_Single : public SingletonTemplate<MGT_Single> {
public:
    MGT_Single* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};

}  // namespace

ENGINE_COMPONENT(MGT_Single);

namespace {

class MGSingletonTemplateTest : public GameTest {};

TEST_F(MGSingletonTemplateTest, InstanceFindsTheSceneOneOrCreatesOneNamedAfterTheClass) {
    engine::Node* placed = Build(R"({"name": "Placed", "components": [{"type": "MGT_Single"}]})");
    MGT_Single* found = placed->GetComponent<MGT_Single>();
    EXPECT_EQ(MGT_Single::Instance(), found);
    EXPECT_EQ(found->seenInAwake, found);

    World().Destroy(placed);
    Frame();
    MGT_Single* made = MGT_Single::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode()->Name(), "MGT_Single");
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(MGT_Single::Instance(), made);
    EXPECT_EQ(World().FindAll<MGT_Single>().size(), 1u);
}

}  // namespace
