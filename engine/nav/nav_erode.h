#pragma once
/// Keeping the walkers clear of walls and furniture, done only where the furniture is.
///
/// Recast's rcErodeWalkableArea works over the whole field: each rebuild after a purchase would
/// pay for the whole hotel again. A voxel is eroded when it lies within the walker's radius of
/// a "seed" (a blocked voxel, or one beside a blocked or missing voxel), and the seeds of the
/// floors' edges and those of the furniture act apart: what the floors' edges erode is the
/// same at every build and is kept, and the furniture erodes only the voxels round itself.
/// The result is the same voxel for voxel as rcErodeWalkableArea on the whole field.
#include <utility>
#include <vector>

struct rcCompactHeightfield;

namespace engine {

/// A rectangle of voxel columns, both ends included.
struct VoxelBox {
    int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
};

/// The voxel columns whose centres can fall in a footprint (x, y, z triples) on rField, with a
/// column to spare each way; clamped to the field.
VoxelBox FootprintBox(const rcCompactHeightfield& rField, const std::vector<float>& rFootprint);

/// Room for the erosion's work, kept from build to build.
struct ErosionScratch {
    std::vector<unsigned char> distance;    ///< per span
    std::vector<unsigned char> swept;       ///< per column
    std::vector<std::pair<int, int>> rows;  ///< the first and last column swept in each row
};

/// Erodes rField by rRadius voxels. rField is the floors' field with the obstacles marked into
/// it (RC_NULL_AREA), each within one of rObstacles; rFloorsEroded is the area of every span of
/// the floors' own field after rcErodeWalkableArea with the same radius.
void ErodeAroundObstacles(rcCompactHeightfield& rField, const std::vector<unsigned char>& rFloorsEroded,
                          const std::vector<VoxelBox>& rObstacles, int rRadius, ErosionScratch& rScratch);

}  // namespace engine
