/*
 * Tests the merging of filled tiles into boxes through a cell predicate. Pictures drawn as text
 * become grids, the boxes that come back are painted onto a counter per cell, and the counters are
 * compared with the picture. A second counter records how often the merger asks about each cell.
 * The last test checks the exact box for one wide floor.
 */
#include "engine/data/tiled/TileRectMerger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

// Cells are stored row by row, so (x, y) lives at y * width + x. The width is taken from the first
// row alone, hence the rows of a picture must be equally long.
struct Grid
{
    int width = 0;
    int height = 0;
    std::vector<bool> cells;

    /// Rows of '#' (filled) and '.' (empty), top row first.
    explicit Grid(const std::vector<std::string>& rows)
    {
        height = int(rows.size());
        width = rows.empty() ? 0 : int(rows[0].size());
        for (const std::string& row : rows)
        {
            for (char c : row)
            {
                cells.push_back(c == '#');
            }
        }
    }
    bool At(int x, int y) const { return cells[size_t(y * width + x)]; }
};

struct MergeCase
{
    const char* what;
    std::vector<std::string> rows;
    size_t rects; // what the greedy merge is expected to need
};

TEST(TileRectMerger, RectanglesCoverExactlyTheFilledCellsWithoutOverlap)
{
    // The counts pin the greedy rule: a box grows downwards only while the next row has a run with
    // the same start and width. In "staircase" the runs are 1, 2, 3 and 4 wide, so nothing merges
    // and four boxes remain.
    const MergeCase cases[] = {
        {"empty", {"....", "...."}, 0},
        {"full block", {"#####", "#####", "#####"}, 1},
        {"floor with a pit", {"........", "###..###", "###..###"}, 2},
        {"runs of equal width merge down", {".##.", ".##.", "####"}, 2},
        {"staircase", {"#...", "##..", "###.", "####"}, 4},
        {"checkerboard", {"#.#.", ".#.#", "#.#."}, 6},
        {"run ends at the right edge", {"..##", "..##", "...#"}, 2},
        {"wider below stops the rectangle", {".#..", "###.", "###."}, 2},
        {"single column", {"#", "#", ".", "#"}, 2},
        {"ragged", {"##.###.#", "##.####.", "#..###..", "########"}, 7},
    };
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Grid g(c.rows);
        std::vector<int> asked(g.cells.size(), 0);
        const std::vector<TileRect> rects = TileRectMerger::Merge(g.width, g.height,
                                                                  [&](int x, int y)
                                                                  {
                                                                      ++asked[size_t(y * g.width + x)];
                                                                      return g.At(x, y);
                                                                  });
        std::vector<int> covered(g.cells.size(), 0);
        for (const TileRect& r : rects)
        {
            // These are ASSERTs because the painting below indexes covered without a range check;
            // a box outside the grid must end the test first.
            ASSERT_GT(r.width, 0);
            ASSERT_GT(r.height, 0);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.width, g.width);
            ASSERT_LE(r.y + r.height, g.height);
            for (int y = r.y; y < r.y + r.height; ++y)
            {
                for (int x = r.x; x < r.x + r.width; ++x)
                {
                    ++covered[size_t(y * g.width + x)];
                }
            }
        }
        for (int y = 0; y < g.height; ++y)
        {
            for (int x = 0; x < g.width; ++x)
            {
                // 1 on filled and 0 on empty cells rules out gaps, overlaps and spill at once.
                EXPECT_EQ(covered[size_t(y * g.width + x)], g.At(x, y) ? 1 : 0) << "cell " << x << "," << y;
                EXPECT_EQ(asked[size_t(y * g.width + x)], 1) << "cell " << x << "," << y;
            }
        }
        EXPECT_EQ(rects.size(), c.rects);
    }
}

TEST(TileRectMerger, ALongFloorIsOneBox)
{
    // The reason for merging: a walker crossing 200 floor tiles meets a single box, not 200 seams.
    const std::vector<TileRect> rects = TileRectMerger::Merge(200, 3, [](int, int y) { return y > 0; });
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (TileRect{0, 1, 200, 2}));
}

} // namespace
