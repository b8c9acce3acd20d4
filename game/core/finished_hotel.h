#pragma once
/// The saved keys of a finished hotel, for tests and benchmarks (the game never calls it):
/// every purchase team of the loaded scene bought, the zones, the coffee and hotel rooms and
/// both staff rooms open, and the first step done. The next load of the hotel shows it built.
namespace engine {
class Store;
class World;
}  // namespace engine

void SaveEveryPurchase(engine::World& rWorld, engine::Store& rStore);
