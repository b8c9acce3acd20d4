/*
 * Lends out guests and takes them back, making a new one only when the queue of returned guests is
 * empty. Templates are loaded when first picked and kept until the pool is destroyed, so later
 * guests of that kind need no load.
 */
#include "game/guests/guest_pool.h"

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "game/guests/guest.h"

void GuestPool::DeclareFields(engine::FieldList<GuestPool>& f) {
    f.Field("allGuestPrefabs", &GuestPool::allGuestPrefabs).Required().Template();
}

Guest* GuestPool::GetInstance() {
    if (!mInstanceQueue.empty()) {
        Guest* guest = mInstanceQueue.front().Get();
        mInstanceQueue.pop_front();
        guest->GetNode()->SetActive(true);
        guest->Calm();  // whatever made it angry on its last visit
        return guest;
    }
    engine::Runtime& rt = engine::Runtime::Get();
    const size_t index =
        static_cast<size_t>(engine::GetRandom().Range(0, static_cast<int>(allGuestPrefabs.size())));
    if (mTemplates.size() < allGuestPrefabs.size()) mTemplates.resize(allGuestPrefabs.size());
    // mTemplates runs parallel to allGuestPrefabs, so each path is loaded at most once.
    if (!mTemplates[index]) mTemplates[index] = rt.GetResources().Load(allGuestPrefabs[index]);
    engine::Node* node =
        engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *mTemplates[index], nullptr);
    ++mCreatedCount;
    return node->GetComponent<Guest>();
}

// The guest must not be in the pool already: nothing checks for it, and a double entry would be
// handed out twice.
void GuestPool::RecoveryInstance(Guest* rGuest) {
    mInstanceQueue.emplace_back(rGuest);
    rGuest->BackInThePool();
    engine::Node* node = rGuest->GetNode();
    node->SetActive(false);
    node->SetParent(GetNode(), true);
}

void GuestPool::OnDestroy() {
    engine::Resources& resources = engine::Runtime::Get().GetResources();
    // Only templates that were actually loaded are released, one Release for each Load.
    for (size_t i = 0; i < mTemplates.size(); ++i)
        if (mTemplates[i]) resources.Release(allGuestPrefabs[i]);
    mTemplates.clear();
}

ENGINE_COMPONENT(GuestPool);
