#pragma once
/// WorkLocation: the work circle of a staffed station. Its node's position and forward are
/// where a worker stands and which way it faces; the circle's sprite is white while the
/// station has no worker and light green while it has one (and a ring while free, a filled
/// disc while staffed, for players who do not tell the colours apart). The stations (desks, counters)
/// keep their worker here, so every station follows the same hold-and-release rules.
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/fx/renderers.h"
#include "engine/scene/component.h"

class WorkLocation : public engine::Component {
public:
    /// Colour of the circle while a worker stands on it.
    static constexpr engine::Color kLitColor{0.3358498f, 1.0f, 0.0f, 1.0f};

    /// The sprite drawn on the floor.
    engine::Handle<engine::SpriteRenderer> workCircle;

    /// Light green (true) or white (false).
    void SwitchLighting(bool rIsLight);

    /// Takes rWorker onto the circle: it faces the circle's forward, stands on its position
    /// and the circle lights up. Returns false, changing nothing, while a worker is held.
    bool TakeWorker(engine::Node* rWorker);
    /// Forgets the worker, whoever it is, and turns the circle white.
    void ReleaseWorker();
    engine::Node* Worker() const { return mWorker.Get(); }
    bool HasWorker() const { return mWorker.Get() != nullptr; }

    static void DeclareFields(engine::FieldList<WorkLocation>& f);

private:
    engine::Handle<engine::Node> mWorker;
};

/// Whether the station on rStation is open: the purchase team on that same node is bought.
bool IsStationBought(const engine::Node& rStation);
