#include "engine/anim/animator.h"

#include "engine/app/runtime.h"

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
    auto& f = mFired[std::string(rName)];
    f.first++;
    f.second = Runtime::Exists() ? Runtime::Get().GetTime().time : 0.0;
}

int Animator::TriggerCount(std::string_view rName) const {
    auto it = mFired.find(rName);
    return it == mFired.end() ? 0 : it->second.first;
}

double Animator::TriggerTime(std::string_view rName) const {
    auto it = mFired.find(rName);
    return it == mFired.end() ? -1.0 : it->second.second;
}

ENGINE_COMPONENT(Animator);

}  // namespace engine
