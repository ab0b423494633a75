#pragma once

#include <functional>
#include <vector>

namespace engine
{

/// A rectangle of cells: columns [x, x + width), rows [y, y + height), row 0 at the top.
struct TileRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// Equal when position and size are.
    constexpr bool operator==(const TileRect&) const = default;
};

/// Turns the filled cells of a tile layer into few large rectangles, so that a walker crossing the
/// layer slides along one long box instead of catching on the seam between two tiles.
class TileRectMerger
{
public:
    /// Greedy merge: each row's filled cells become maximal runs, and a run continues the rectangle
    /// above it when that rectangle spans exactly the same columns. The rectangles do not overlap and
    /// together cover exactly the filled cells. `filled(x, y)` is asked once per cell.
    static std::vector<TileRect> Merge(int width, int height,
                                       const std::function<bool(int x, int y)>& filled);
};

} // namespace engine
