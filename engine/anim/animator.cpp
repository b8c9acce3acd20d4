/*
 * Keeps an animator's parameters in maps by name, where reading a name that was never set gives
 * false or zero and adds no entry. A fired trigger is recorded twice: as a flag that a reset
 * erases, and as a count with a time that outlives the reset. Hashes lead back to names through
 * one table shared by all animators.
 */
#include "engine/anim/animator.h"

#include "engine/app/runtime.h"

#include <cstdint>

namespace engine {

bool Animator::GetBool(std::string_view rName) const {
    auto it = mBools.find(rName);
    return it != mBools.end() && it->second;
}

float Animator::GetFloat(std::string_view rName) const {
    auto it = mFloats.find(rName);
    return it == mFloats.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view rName) const {
    auto it = mInts.find(rName);
    return it == mInts.end() ? 0 : it->second;
}

void Animator::SetTrigger(std::string_view rName) {
    mTriggers[std::string(rName)] = true;
    // Firing a trigger that is still set leaves the flag as it was but raises the count, so two
    // firings before a reset count as 2. Without a Runtime the time is 0.
    auto& f = mFired[std::string(rName)];
    f.first++;
    f.second = Runtime::Exists() ? Runtime::Get().GetTime().time : 0.0;
    mLastTrigger = std::string(rName);
}

namespace {
std::map<int, std::string>& HashNames() {
    static std::map<int, std::string> names;
    return names;
}
}  // namespace

int Animator::StringToHash(std::string_view rName) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash.
    for (unsigned char c : rName) h = (h ^ c) * 16777619u;
    const int hash = static_cast<int>(h);
    HashNames().emplace(hash, std::string(rName));
    return hash;
}

std::string Animator::NameOfHash(int rHash) {
    auto it = HashNames().find(rHash);
    return it == HashNames().end() ? std::string() : it->second;
}

void Animator::SetTrigger(int rHash) {
    const std::string name = NameOfHash(rHash);
    if (!name.empty()) SetTrigger(std::string_view(name));
}

int Animator::TriggerCount(std::string_view rName) const {
    auto it = mFired.find(rName);
    return it == mFired.end() ? 0 : it->second.first;
}

double Animator::TriggerTime(std::string_view rName) const {
    auto it = mFired.find(rName);
    // -1 tells a trigger that never fired from one fired at time 0.
    return it == mFired.end() ? -1.0 : it->second.second;
}

ENGINE_COMPONENT(Animator);

}  // namespace engine
