#include "game/guests/waiting_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/runtime.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "game/facilities/check_facility.h"
#include "game/facilities/check_team.h"
#include "game/facilities/play_location.h"
#include "game/facilities/sofa_seat.h"
#include "game/facilities/toilet.h"
#include "game/guests/guest.h"

namespace {

/// How many draws a random point gets before the last one stands (a crowded floor still sends
/// the guest somewhere).
constexpr int kDraws = 16;
/// Room a standing guest needs around its point.
constexpr float kClearance = 0.5f;
/// How near a place may come to the place of a line, a seat or a spot (a guest stands there).
constexpr float kLineClearance = 0.8f;

bool IsOnAStation(engine::Vec3 rPoint) {
    static const unsigned kStations =
        engine::layers::Mask({"BuyLocation", "WorkLocation", "MoneyLocker", "Obstacle", "HR"});
    static std::vector<engine::Collider*> hits;
    engine::Runtime::Get().GetPhysics().OverlapSphere(rPoint, kClearance, kStations, hits);
    return !hits.empty();
}

bool Near(engine::Vec3 a, engine::Vec3 b, float rDistance) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < rDistance * rDistance;
}

bool NearAnyOf(engine::Vec3 rPoint, const LinePlaces& rPlaces) {
    for (const auto& place : rPlaces)
        if (place && place->ActiveInHierarchy() && Near(rPoint, place->Position(), kLineClearance)) return true;
    return false;
}

/// Where guests stand or sit in the stations' care: the places of the lines, the sofa seats,
/// the guest spots.
bool IsOnALine(engine::Vec3 rPoint) {
    engine::World& world = engine::Runtime::Get().GetWorld();
    for (CheckFacility* desk : world.FindAll<CheckFacility>())
        if (NearAnyOf(rPoint, desk->waitPosTransArray)) return true;
    for (CheckTeam* counter : world.FindAll<CheckTeam>())
        if (NearAnyOf(rPoint, counter->waitPosTransArray)) return true;
    for (Toilet* toilet : world.FindAll<Toilet>())
        if (NearAnyOf(rPoint, toilet->waitPosTransArray)) return true;
    for (SofaSeat* seat : world.FindAll<SofaSeat>())
        if (Near(rPoint, seat->GetNode()->Position(), kLineClearance)) return true;
    for (PlayLocation* spot : world.FindAll<PlayLocation>())
        if (Near(rPoint, spot->GetNode()->Position(), kLineClearance)) return true;
    return false;
}

}  // namespace

ENGINE_COMPONENT(WaitingArea);

bool WaitingArea::IsClear(engine::Vec3 rPoint) {
    return !IsOnAStation(rPoint) && !IsOnALine(rPoint);
}

void WaitingArea::Lay() {
    const engine::Vec3 c = GetNode()->Position();
    mLaidAt = c;
    mPlaces.clear();
    const float step = std::max(spacing, 0.5f);
    const engine::Vec2 ahead = glm::length(front) > 0 ? glm::normalize(front) : engine::Vec2(0, 1);
    const engine::Vec2 side(ahead.y, -ahead.x);
    // The rows run across the way the guests face; the rectangle's extent along each way.
    const float halfAcross = std::fabs(side.x) * halfSize.x + std::fabs(side.y) * halfSize.y;
    const float halfDeep = std::fabs(ahead.x) * halfSize.x + std::fabs(ahead.y) * halfSize.y;
    const int columns = std::max(1, static_cast<int>(std::floor(2 * halfAcross / step)) + 1);
    const int rows = std::max(1, static_cast<int>(std::floor(2 * halfDeep / step)) + 1);
    const float across0 = -0.5f * step * static_cast<float>(columns - 1);
    const float deep0 = 0.5f * step * static_cast<float>(rows - 1);
    std::vector<int> order(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) order[static_cast<size_t>(i)] = i;
    // Each row from its middle outward, left before right.
    const float middle = 0.5f * static_cast<float>(columns - 1);
    std::stable_sort(order.begin(), order.end(), [middle](int a, int b) {
        return std::fabs(static_cast<float>(a) - middle) < std::fabs(static_cast<float>(b) - middle) - 1e-4f;
    });
    for (int row = 0; row < rows; ++row)
        for (int column : order) {
            const float u = across0 + step * static_cast<float>(column);
            const float v = deep0 - step * static_cast<float>(row);
            mPlaces.push_back({c.x + side.x * u + ahead.x * v, 0.0f, c.z + side.y * u + ahead.y * v});
        }
    mHolders.assign(mPlaces.size(), nullptr);
}

const std::vector<engine::Vec3>& WaitingArea::Places() {
    if (mPlaces.empty() || GetNode()->Position() != mLaidAt) Lay();
    return mPlaces;
}

Guest* WaitingArea::HolderOf(size_t rIndex) const {
    return rIndex < mHolders.size() ? mHolders[rIndex].Get() : nullptr;
}

int WaitingArea::Claim(Guest* rGuest) {
    const std::vector<engine::Vec3>& places = Places();
    for (size_t i = 0; i < places.size(); ++i) {
        // A holder gone from the hotel (back in the pool) gave its place back.
        Guest* holder = mHolders[i].Get();
        if (holder && holder->GetNode()->ActiveInHierarchy()) continue;
        if (!IsClear(places[i])) continue;
        mHolders[i] = rGuest;
        return static_cast<int>(i);
    }
    return -1;
}

void WaitingArea::Release(int rIndex, const Guest* rGuest) {
    if (rIndex < 0 || static_cast<size_t>(rIndex) >= mHolders.size()) return;
    if (mHolders[static_cast<size_t>(rIndex)] == rGuest) mHolders[static_cast<size_t>(rIndex)] = nullptr;
}

engine::Quat WaitingArea::Facing() const {
    // Yaw 0 faces +z; the way (x, z) is turned about y.
    const float yaw = std::atan2(front.x, front.y);
    return glm::angleAxis(yaw, engine::Vec3(0, 1, 0));
}

engine::Vec3 RandomWaitingPoint(const engine::Node& rCentre, engine::Vec2 rDefaultHalfSize) {
    engine::Vec2 half = rDefaultHalfSize;
    if (const WaitingArea* area = rCentre.GetComponent<WaitingArea>()) half = area->halfSize;
    const engine::Vec3 c = rCentre.Position();
    engine::Random& random = engine::GetRandom();
    engine::Vec3 point{};
    for (int draw = 0; draw < kDraws; ++draw) {
        const float dx = random.Range(-half.x, half.x);
        const float dz = random.Range(-half.y, half.y);
        point = {c.x + dx, 0.0f, c.z + dz};
        if (!IsOnAStation(point)) break;
    }
    return point;
}
