#pragma once
/// Kill points: named moments at which a test can stop the game dead, as a crash, a kill or a
/// closed tab would, to see what the save holds then (scripts/crash-test). The environment
/// variable INNKEEP_KILL_AT names the moment ("PadPiecePaid", or "PadPiecePaid@12" for the
/// twelfth pass); the process then kills itself with SIGKILL when it passes there, nothing
/// flushed and nothing closed. Unset (as in play), a kill point costs one test of an empty string.
///
///   store.Transaction([&] {
///       store.SetInt("PlayerMoney", money - price);
///       engine::KillPoint("StaffLevelDebited");   // INNKEEP_KILL_AT=StaffLevelDebited
///       store.SetInt(levelKey, level + 1);
///   });
#include <string_view>

namespace engine {

/// Stops the process with SIGKILL when INNKEEP_KILL_AT names rMoment.
void KillPoint(std::string_view rMoment);

}  // namespace engine
