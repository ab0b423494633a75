#include "engine/data/tiled/TileRectMerger.h"

namespace engine
{

std::vector<TileRect> TileRectMerger::Merge(int width, int height,
                                            const std::function<bool(int x, int y)>& filled)
{
    std::vector<TileRect> done;
    // Rectangles still growing downwards, indexed into `done`, ordered by column.
    std::vector<size_t> open;
    for (int y = 0; y < height; ++y)
    {
        std::vector<size_t> next;
        size_t scan = 0;
        for (int x = 0; x < width;)
        {
            if (!filled(x, y))
            {
                ++x;
                continue;
            }
            const int start = x++;
            while (x < width && filled(x, y))
            {
                ++x;
            }
            const int runWidth = x - start;
            // The cell that ended the run is known to be empty.
            ++x;
            // Open rectangles are sorted by column and runs arrive by column, so one forward scan finds
            // the rectangle this run could continue.
            while (scan < open.size() && done[open[scan]].x < start)
            {
                ++scan;
            }
            if (scan < open.size() && done[open[scan]].x == start && done[open[scan]].width == runWidth)
            {
                ++done[open[scan]].height;
                next.push_back(open[scan]);
                ++scan;
            }
            else
            {
                done.push_back({start, y, runWidth, 1});
                next.push_back(done.size() - 1);
            }
        }
        open = std::move(next);
    }
    return done;
}

} // namespace engine
