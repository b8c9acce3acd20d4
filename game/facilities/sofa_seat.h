#pragma once
/// SofaSeat: one seat of a waiting sofa. A guest claims it (IsEmpty false) when the sofa
/// seats it and frees it when a desk or counter takes it from the sofa; while seated the
/// guest is held on SitTrans.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class SofaSeat : public engine::Component {
public:
    /// The seat is free.
    bool IsEmpty = true;
    /// Where a seated guest is held.
    engine::Handle<engine::Node> SitTrans;

    static void DeclareFields(engine::FieldList<SofaSeat>& f) {
        f.Field("IsEmpty", &SofaSeat::IsEmpty).Field("SitTrans", &SofaSeat::SitTrans);
    }
};
