/*
 * Checks the art sources in assets/art against the generated files committed under assets, and
 * against the frame names, sizes and pivots listed here. Each test reads or generates the art
 * afresh through PixelArt, so the tests share no state and can run in any order. The helpers look
 * a source up by name, spell out numbered frame names and look for painted pixels. Only the last
 * test calls Write, and it does so on a temporary directory of its own, which it damages on
 * purpose and then has repaired.
 */
#include "tools/pixelart/PixelArt.h"

#include "support/Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

namespace pixelart
{
namespace
{

std::filesystem::path ArtDir()
{
    return testsupport::SourceDir() / "assets" / "art";
}

// Returns a reference into `sources`, so the caller must keep that vector in a named variable
// while using the result. A missing source throws with its name, which ends the test at once.
const ArtSource& Find(const std::vector<ArtSource>& sources, const std::string& name)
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

// Numbers start at 0: Numbered("hit", 4) gives hit_0, hit_1, hit_2 and hit_3.
std::vector<std::string> Numbered(const std::string& stem, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
    {
        out.push_back(stem + "_" + std::to_string(i));
    }
    return out;
}

// Any alpha above zero counts as ink, so a faint shadow is enough. Rows are counted from the top
// of the picture, as in the source text.
bool RowHasInk(const Image& image, int y)
{
    for (int x = 0; x < image.Width(); ++x)
    {
        if (image.At(x, y).a != 0)
        {
            return true;
        }
    }
    return false;
}

TEST(ShippedArt, CommittedFilesAgreeWithTheirSources)
{
    const auto files = PixelArt::Generate(ArtDir());
    // Without files there would be nothing to compare, and the check below would pass for no
    // reason.
    ASSERT_FALSE(files.empty());
    const auto differing = PixelArt::Differences(files, testsupport::SourceDir() / "assets");
    std::string list;
    for (const auto& path : differing)
    {
        // The paths are relative to assets, so the prefix makes them read from the source root in
        // the failure message.
        list += "\n  assets/" + path;
    }
    EXPECT_TRUE(differing.empty()) << "regenerate with pixelart and commit:" << list;
}

// The frame names the scenes, prefabs and animation clips refer to; a renamed or dropped frame would
// only show up as a load failure deep inside a level.
TEST(ShippedArt, SheetsHoldTheFramesTheGameNames)
{
    // Keyed by source name. The hero and pickups entries are added by the loops below, where
    // operator[] creates the list on first use.
    std::map<std::string, std::vector<std::string>> wanted = {
        {"hud", {"heart_full", "heart_empty", "heart_slot4", "coin", "spell_charge", "panel"}},
        {"touch", {"left", "right", "jump", "sword", "spell", "pause"}},
        {"fx", Numbered("hit", 4)},
        {"backdrop", {"sky", "hills_far", "hills_near"}},
        {"shop",
         {"video", "close", "switch_box", "switch_mark", "icon_music", "icon_sfx", "upgrade_spell",
          "upgrade_heart", "upgrade_charge", "notice_ok", "notice_owned", "notice_poor", "icon_video"}},
    };
    // Only the first entry spells out std::pair, and the braced ones after it take its type. The
    // pair "idle", 4 asks for idle_0 to idle_3.
    for (auto [stem, count] : {std::pair{"idle", 4},
                               {"run", 6},
                               {"jump", 2},
                               {"fall", 2},
                               {"attack", 4},
                               {"spell", 3},
                               {"hurt", 2},
                               {"die", 4}})
    {
        for (const auto& n : Numbered(stem, count))
        {
            wanted["hero"].push_back(n);
        }
    }
    for (auto [stem, count] : {std::pair{"firstaid", 2}, {"coin", 4}, {"silver", 4}, {"potion", 2}})
    {
        for (const auto& n : Numbered(stem, count))
        {
            wanted["pickups"].push_back(n);
        }
    }

    const auto sources = PixelArt::ReadSources(ArtDir());
    for (const auto& [sheet, frames] : wanted)
    {
        const ArtSource& source = Find(sources, sheet);
        EXPECT_EQ(source.kind, ArtKind::Sheet) << sheet;
        EXPECT_EQ(source.pixelsPerUnit, 32) << sheet;
        // Collecting the names first makes the check one-way: a sheet may hold further frames, in
        // any order, but must not lack a wanted one.
        std::set<std::string> have;
        for (const ArtFrame& f : source.frames)
        {
            have.insert(f.name);
        }
        for (const auto& f : frames)
        {
            EXPECT_TRUE(have.count(f)) << sheet << " lacks frame " << f;
        }
    }
}

TEST(ShippedArt, TheHeroStandsOnItsPivotAndTouchIconsShareOneSize)
{
    const auto sources = PixelArt::ReadSources(ArtDir());
    for (const ArtFrame& f : Find(sources, "hero").frames)
    {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.pixels.Width(), 32);
        EXPECT_EQ(f.pixels.Height(), 32);
        // An ASSERT, since the next lines dereference the pivot; a frame without one ends the
        // whole test here.
        ASSERT_TRUE(f.pivot.has_value());
        EXPECT_EQ(f.pivot->x, 0.5);
        EXPECT_EQ(f.pivot->y, 0.0);
        // The pivot is the feet: a frame whose lowest row is empty would float above the ground.
        // Only the airborne poses leave the ground.
        const bool airborne = f.name.rfind("jump", 0) == 0 || f.name.rfind("fall", 0) == 0;
        if (!airborne)
        {
            // Row 31 is the lowest of the 32 rows, the one that touches the pivot at y 0.
            EXPECT_TRUE(RowHasInk(f.pixels, 31));
        }
    }
    for (const ArtFrame& f : Find(sources, "touch").frames)
    {
        EXPECT_EQ(f.pixels.Width(), 48) << f.name;
        EXPECT_EQ(f.pixels.Height(), 48) << f.name;
    }
}

TEST(ShippedArt, GroundIsAOneUnitTileset)
{
    const auto sources = PixelArt::ReadSources(ArtDir());
    const ArtSource& ground = Find(sources, "ground");
    EXPECT_EQ(ground.kind, ArtKind::Tileset);
    EXPECT_EQ(ground.pixelsPerUnit, 32);
    std::set<std::string> names;
    for (const ArtFrame& f : ground.frames)
    {
        names.insert(f.name);
    }
    // Only presence is checked, so further tiles may join the tileset without a change here.
    for (const char* tile : {"grass_top", "grass_top_left", "grass_top_right", "dirt", "dirt_left",
                             "dirt_right", "platform", "stone"})
    {
        EXPECT_TRUE(names.count(tile)) << "no tile " << tile;
    }
}

TEST(ShippedArt, CheckFindsChangedAndMissingFilesAndWriteRepairsOnlyThose)
{
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pixelart-test-" + std::to_string(getpid()));
    // Files left by an earlier run with the same id could already match, and Write would then
    // report fewer than all of them.
    std::filesystem::remove_all(dir);
    const auto files = PixelArt::Generate(ArtDir());
    EXPECT_EQ(PixelArt::Write(files, dir).size(), files.size());
    EXPECT_TRUE(PixelArt::Differences(files, dir).empty());

    {
        // Opening for both reading and writing keeps the existing content, where writing alone
        // would empty the file. The enclosing block closes the stream, so the change is on disk
        // before Differences reads it.
        std::fstream png(dir / "sprites" / "hero.png", std::ios::in | std::ios::out | std::ios::binary);
        png.seekg(40);
        const char was = char(png.get());
        // Reading moved the position on by one, so it must be set back to overwrite the same byte.
        // Inverting the bits always changes the byte and leaves the file's length as it was.
        png.seekp(40);
        png.put(char(~was));
    }
    std::filesystem::remove(dir / "tilesets" / "ground.tsj");
    const std::vector<std::string> expected = {"sprites/hero.png", "tilesets/ground.tsj"};
    std::vector<std::string> differing = PixelArt::Differences(files, dir);
    // Sorted so that the test does not depend on the order in which the paths are reported.
    std::sort(differing.begin(), differing.end());
    EXPECT_EQ(differing, expected);

    std::vector<std::string> written = PixelArt::Write(files, dir);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(PixelArt::Differences(files, dir).empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pixelart
