#pragma once
/// Walkways: rebuilds the walkable mesh after the hotel changed (a purchase shown or hidden, an
/// area opened) and counts the rebuilds, so that what keeps a walk planned on the mesh (the
/// guide arrow) knows when to plan it afresh.
namespace walkways {

/// Rescans the runtime's navigation, when there is one, and counts it.
void Rescan();
/// Rescans so far through Rescan.
unsigned Rescans();

}  // namespace walkways
