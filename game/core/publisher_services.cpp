/*
 * Keeps one current service object, created as the local one on first use. SetCurrent destroys the
 * object it replaces, so references from Current() end there; pass a non-null one.
 */
#include "game/core/publisher_services.h"

#include "engine/core/log.h"

namespace {
std::unique_ptr<PublisherServices>& Slot() {
    static std::unique_ptr<PublisherServices> s = std::make_unique<LocalPublisherServices>();
    return s;
}
}  // namespace

PublisherServices& PublisherServices::Current() { return *Slot(); }

void PublisherServices::SetCurrent(std::unique_ptr<PublisherServices> rServices) { Slot() = std::move(rServices); }

void LocalPublisherServices::Setup() {
    if (mSetUp) return;
    mSetUp = true;
    engine::log::Info("Publisher services set up (local: no ads, no analytics, consent not needed)");
}
