// Fuzzes opening a save file: the input is the file's bytes. Opening either gives a store
// (the file, or a fresh one after the bad file was moved aside) or raises StoreError; every
// value read back is one the game wrote, and nothing else escapes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* rData, size_t rSize) {
    static const fs::path dir = [] {
        engine::log::Logger().set_level(spdlog::level::off);
        fs::path d = fs::temp_directory_path() / ("innkeep_save_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    const fs::path save = dir / "save.db";
    {
        std::ofstream out(save, std::ios::binary);
        out.write(reinterpret_cast<const char*>(rData), static_cast<std::streamsize>(rSize));
    }
    try {
        auto store = engine::SqliteStore::OpenOrRecover(save);
        for (auto& [key, value] : store->All()) {
            if (store->GetInt(key, -1) != value) __builtin_trap();
        }
        store->SetInt("FuzzKey", 7);
        if (store->GetInt("FuzzKey") != 7) __builtin_trap();
    } catch (const engine::StoreError&) {
    }
    return 0;
}
