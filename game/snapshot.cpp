#include "game/snapshot.h"

#include "engine/app/runtime.h"
#include "engine/store/store.h"

nlohmann::json GameSnapshot() {
    engine::Runtime& rt = engine::Runtime::Get();
    nlohmann::json s;
    s["time"] = rt.GetTime().time;
    nlohmann::json store = nlohmann::json::object();
    if (rt.HasStore())
        for (auto& [key, value] : rt.GetStore().All()) store[key] = value;
    s["store"] = store;
    s["player"] = nlohmann::json::object();
    s["queues"] = nlohmann::json::object();
    s["guests"] = nlohmann::json::object();
    s["clerks"] = nlohmann::json::array();
    s["openViews"] = nlohmann::json::array();
    return s;
}
