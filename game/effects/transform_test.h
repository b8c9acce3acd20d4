#pragma once
/// TransformTest: a direction checker. Pressing C writes to the log the vector (0, 0, 1) and
/// the node's own (0, 0, 1) turned into the world: its forward.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class TransformTest : public engine::Component {
public:
    static constexpr const char* kKey = "C";
    engine::Handle<engine::Node> parent;
    engine::Handle<engine::Node> child1;
    engine::Handle<engine::Node> child2;

    static void DeclareFields(engine::FieldList<TransformTest>& f) {
        f.Field("parent", &TransformTest::parent)
            .Field("child1", &TransformTest::child1)
            .Field("child2", &TransformTest::child2);
    }
    void Update() override;
};
