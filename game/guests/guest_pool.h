#pragma once
/// GuestPool: the guest characters, made once and reused. A guest who leaves the hotel is
/// handed back (inactive, under the pool's node) and comes out again at a later spawn, the
/// longest returned first; a new guest is made from one of the templates, picked at random,
/// only when none is waiting. Guests are never destroyed.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class Guest;

class GuestPool : public engine::Component {
public:
    /// Resource paths of the guest templates ("Prefabs/Guest"); never empty.
    std::vector<std::string> allGuestPrefabs;

    /// A returned guest, active again and still under the pool's node; else a new guest from
    /// a random template at the scene root.
    Guest* GetInstance();
    /// Takes rGuest back: queued, inactive, under the pool's node.
    void RecoveryInstance(Guest* rGuest);

    size_t IdleCount() const { return mInstanceQueue.size(); }
    /// The guests waiting in the pool, oldest first.
    const std::deque<engine::Handle<Guest>>& IdleGuests() const { return mInstanceQueue; }
    /// Guests made from templates so far.
    int CreatedCount() const { return mCreatedCount; }

    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<GuestPool>& f);

private:
    std::deque<engine::Handle<Guest>> mInstanceQueue;
    // Loaded on first need, by index of allGuestPrefabs; released with the pool.
    std::vector<std::shared_ptr<const engine::Template>> mTemplates;
    int mCreatedCount = 0;
};
