#pragma once
/// Animator: named bool / float / int / trigger parameters of a character or a door. The
/// game sets them; the renderer turns them into procedural poses (walk "Run", "AniIndex",
/// sit, lie, spin, "Laze", slap, "OpenDoor").
#include <map>
#include <string>
#include <string_view>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
public:
    void SetBool(std::string_view rName, bool rValue) { mBools[std::string(rName)] = rValue; }
    bool GetBool(std::string_view rName) const;
    void SetFloat(std::string_view rName, float rValue) { mFloats[std::string(rName)] = rValue; }
    float GetFloat(std::string_view rName) const;
    void SetInteger(std::string_view rName, int rValue) { mInts[std::string(rName)] = rValue; }
    int GetInteger(std::string_view rName) const;
    /// Fires a trigger: it stays set until the pose that uses it consumes it (ResetTrigger).
    void SetTrigger(std::string_view rName);
    /// Fires the trigger whose name gave rHash through StringToHash (unknown hashes do nothing).
    void SetTrigger(int rHash);
    /// A parameter name's hash (the same text always gives the same number); remembers the name.
    static int StringToHash(std::string_view rName);
    /// The name a hash was made from, or "" when no name gave it.
    static std::string NameOfHash(int rHash);
    /// The trigger fired last (of those ever fired), or "" when none has been.
    const std::string& LastTrigger() const { return mLastTrigger; }
    void ResetTrigger(std::string_view rName) { mTriggers.erase(std::string(rName)); }
    bool IsTriggerSet(std::string_view rName) const { return mTriggers.count(std::string(rName)) > 0; }
    /// How many times a trigger has fired since creation (for poses that play once per firing).
    int TriggerCount(std::string_view rName) const;
    /// Game time of the last firing of a trigger, or a negative number.
    double TriggerTime(std::string_view rName) const;

    const std::map<std::string, bool, std::less<>>& Bools() const { return mBools; }
    const std::map<std::string, float, std::less<>>& Floats() const { return mFloats; }

    /// What the character looks like to the renderer: "Guest", "Player", "Clerk", "Door".
    std::string rig = "Character";
    static void DeclareFields(FieldList<Animator>& f) { f.Field("rig", &Animator::rig); }

private:
    std::map<std::string, bool, std::less<>> mBools;
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, int, std::less<>> mInts;
    std::map<std::string, bool, std::less<>> mTriggers;
    std::map<std::string, std::pair<int, double>, std::less<>> mFired;
    std::string mLastTrigger;
};

}  // namespace engine
