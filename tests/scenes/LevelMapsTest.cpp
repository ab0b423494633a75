#include "app/Runner.h"
#include "engine/data/Json.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{

// One shipped level map read as the Tiled editor saves it, with the questions a level designer asks.
struct LevelMap
{
    int number = 0;
    engine::Json doc;
    int width = 0;
    int height = 0;

    explicit LevelMap(int n) : number(n)
    {
        std::ifstream in(File());
        doc = engine::Json::parse(in);
        width = doc["width"];
        height = doc["height"];
    }
    std::filesystem::path File() const
    {
        return testsupport::SourceDir() / "assets" / "maps" / ("level" + std::to_string(number) + ".tmj");
    }
    const engine::Json* Layer(const std::string& name) const
    {
        for (const engine::Json& l : doc["layers"])
        {
            if (l["name"] == name)
            {
                return &l;
            }
        }
        return nullptr;
    }
    bool Filled(const std::string& layer, int x, int row) const
    {
        const engine::Json* l = Layer(layer);
        return l != nullptr && x >= 0 && x < width && row >= 0 && row < height &&
               (*l)["data"][size_t(row * width + x)].get<int64_t>() != 0;
    }
    std::vector<engine::Json> Objects() const
    {
        std::vector<engine::Json> out;
        for (const engine::Json& l : doc["layers"])
        {
            if (l["type"] == "objectgroup")
            {
                out.insert(out.end(), l["objects"].begin(), l["objects"].end());
            }
        }
        return out;
    }
    std::string Property(const std::string& name) const
    {
        for (const engine::Json& p : doc.value("properties", engine::Json::array()))
        {
            if (p["name"] == name)
            {
                return p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
            }
        }
        return "";
    }
};

TEST(LevelMaps, EveryLevelMapPassesTheCheck)
{
    std::vector<std::filesystem::path> files;
    for (int n = 1; n <= 10; ++n)
    {
        files.push_back(LevelMap(n).File());
    }
    std::ostringstream out, err;
    EXPECT_EQ(app::CheckFiles(files, out, err), app::kExitOk) << err.str();
}

// Levels 2 to 10: long enough, themed, described, and with the places the level pieces stand on.
TEST(LevelMaps, EachLevelHasItsStartFinishCagesAndADifficultyLine)
{
    std::set<std::string> tilesets;
    for (int n = 2; n <= 10; ++n)
    {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelMap map(n);
        EXPECT_TRUE(map.width >= 150 || map.height >= 100) << "as long as level 1, or an equal climb";
        EXPECT_GE(map.Property("difficulty").size(), 40u) << "one line on what it teaches and asks";
        tilesets.insert(map.doc["tilesets"][0]["source"].get<std::string>());
        std::set<std::string> names;
        for (const engine::Json& o : map.Objects())
        {
            names.insert(o["name"].get<std::string>());
        }
        for (const char* needed : {"PlayerStart", "Finish", "Cage1", "Cage2", "Cage3"})
        {
            EXPECT_TRUE(names.count(needed)) << "no " << needed;
        }
    }
    EXPECT_GE(tilesets.size(), 3u) << "at least three worlds";
}

// A fall always ends on a floor, and nothing to collect or stand on is buried in rock or left hanging
// outside the map: the faults a map editor does not show.
TEST(LevelMaps, NoBottomlessFallsAndNothingBuriedInRock)
{
    for (int n = 1; n <= 10; ++n)
    {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelMap map(n);
        int open = 0;
        for (int x = 0; x < map.width; ++x)
        {
            open += !map.Filled("Ground", x, map.height - 1);
        }
        EXPECT_EQ(open, 0) << "columns open at the bottom edge";
        // Both ends are cliffs the hero cannot jump (a double jump rises about 3 tiles), so nobody runs
        // or jumps out of the world past the start or the finish.
        // The height of a column's ground, under a cave's roof (solid from the top edge down) if it has one.
        auto surface = [&](int x)
        {
            int row = 0;
            while (row < map.height && map.Filled("Ground", x, row))
            {
                ++row;
            }
            if (row == map.height)
            {
                return map.height; // solid all the way down: a wall to the top of the map
            }
            while (row < map.height && !map.Filled("Ground", x, row))
            {
                ++row;
            }
            return map.height - row;
        };
        // The floor the hero starts on and the one the finish stands on, in tiles above the bottom edge.
        double startFloor = 0.0;
        double finishFloor = 0.0;
        for (const engine::Json& o : map.Objects())
        {
            const double floor = map.height - o["y"].get<double>() / 32.0;
            startFloor = o["name"] == "PlayerStart" ? floor : startFloor;
            finishFloor = o["name"] == "Finish" ? floor : finishFloor;
        }
        EXPECT_GE(surface(0), startFloor + 4) << "the start's end of the map is no cliff";
        EXPECT_GE(surface(map.width - 1), finishFloor + 4) << "the finish's end of the map is no cliff";
        for (const engine::Json& o : map.Objects())
        {
            const std::string name = o["name"];
            const double px = o["x"];
            const double py = o["y"];
            ASSERT_TRUE(px >= 0 && px <= map.width * 32 && py >= 0 && py <= map.height * 32) << name;
            // The cell the object's point is in: a point on a tile's top edge belongs to the cell above.
            const int x = std::min(int(px / 32), map.width - 1);
            const int row = int(std::ceil(py / 32)) - 1;
            EXPECT_FALSE(map.Filled("Ground", x, row)) << name << " is inside solid ground";
            const bool standsOnSomething =
                map.Filled("Ground", x, row + 1) || map.Filled("Platforms", x, row + 1);
            if (name == "PlayerStart" || name == "Finish" || name.rfind("Cage", 0) == 0)
            {
                EXPECT_TRUE(standsOnSomething) << name << " hangs in the air";
            }
        }
    }
}

} // namespace
