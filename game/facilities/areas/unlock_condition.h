#pragma once
/// UnlockCondition: decides whether a closed part of the hotel may open. The base never
/// allows it; each variant counts the purchase teams it watches.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class UnlockCondition : public engine::Component {
public:
    /// Whether the part this condition guards may open now.
    virtual bool JudgeCondition() { return false; }

    static void DeclareFields(engine::FieldList<UnlockCondition>& f) {}
};
