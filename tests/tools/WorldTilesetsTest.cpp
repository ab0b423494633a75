#include "tools/pixelart/PixelArt.h"

#include "support/Support.h"

#include <gtest/gtest.h>

namespace pixelart
{
namespace
{

const ArtSource& Source(const std::vector<ArtSource>& sources, const std::string& name)
{
    for (const ArtSource& s : sources)
    {
        if (s.name == name)
        {
            return s;
        }
    }
    throw std::runtime_error("no art source named " + name);
}

// Maps move between worlds by naming another tileset, so every world's tiles must sit in the forest's
// slots under the forest's names, and a tile that is solid ground in one world must not be see-through
// in another.
TEST(WorldTilesets, EveryWorldHasTheForestsTilesInTheSameSlots)
{
    const auto sources = PixelArt::ReadSources(testsupport::SourceDir() / "assets" / "art");
    const ArtSource& forest = Source(sources, "ground");
    for (const char* world : {"caves", "fortress", "summit"})
    {
        SCOPED_TRACE(world);
        const ArtSource& theme = Source(sources, world);
        EXPECT_EQ(theme.kind, ArtKind::Tileset);
        EXPECT_EQ(theme.pixelsPerUnit, forest.pixelsPerUnit);
        ASSERT_EQ(theme.frames.size(), forest.frames.size());
        for (size_t i = 0; i < forest.frames.size(); ++i)
        {
            const ArtFrame& a = forest.frames[i];
            const ArtFrame& b = theme.frames[i];
            EXPECT_EQ(b.name, a.name) << "slot " << i;
            ASSERT_EQ(b.pixels.Width(), a.pixels.Width());
            ASSERT_EQ(b.pixels.Height(), a.pixels.Height());
            int opacityDiffers = 0;
            for (int y = 0; y < a.pixels.Height(); ++y)
            {
                for (int x = 0; x < a.pixels.Width(); ++x)
                {
                    opacityDiffers += (a.pixels.At(x, y).a == 0) != (b.pixels.At(x, y).a == 0);
                }
            }
            EXPECT_EQ(opacityDiffers, 0) << a.name << ": the same shape, so collisions look right";
        }
    }
}

} // namespace
} // namespace pixelart
