#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

// The fortress levels are where shots and blades first share the screen with cages, so these are the
// faults their layout can hide from a scripted run that rushes past.
class FortressLevels : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("eb-fortress-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
};

// A cannon, spit or blade that reaches a cage breaks it with nobody there, and the player finds it
// broken; the start must also be out of every hazard's reach.
TEST_P(FortressLevels, LeftAloneNothingBreaksACageOrHurtsTheHero)
{
    const int level = GetParam();
    const auto prefs = dir / "prefs.json";
    std::string error;
    auto options = app::ParseCommandLine({"--headless", "--scene", std::to_string(level + 2), "--frames",
                                          "1800", "--seed", "1", "--report", "--prefs", prefs.string()},
                                         error);
    ASSERT_TRUE(options) << error;
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();
    const std::string text = out.str();
    const engine::Json report = engine::Json::parse(text.substr(text.find('{')));
    EXPECT_EQ(report["Helthval"], 3) << "hurt while standing at the start";
    for (auto it = report["prefs_changed"].begin(); it != report["prefs_changed"].end(); ++it)
    {
        EXPECT_NE(it.key().rfind("Level" + std::to_string(level) + ",", 0), 0u)
            << "cage broken by itself: " << it.key();
    }
}

// Every object of the map is a piece, a pickup or one of the named places the scene uses: a marker
// without a piece on it is a hole in the level that nothing reports.
TEST_P(FortressLevels, EveryMapObjectIsAPieceOrAPlaceTheSceneUses)
{
    const auto file =
        testsupport::SourceDir() / "assets" / "maps" / ("level" + std::to_string(GetParam()) + ".tmj");
    std::ifstream in(file);
    const engine::Json map = engine::Json::parse(in);
    const std::regex places("PlayerStart|Finish|Cage[123]|[A-Za-z]+[0-9]+Post[AB]");
    for (const engine::Json& layer : map["layers"])
    {
        if (layer["type"] != "objectgroup")
        {
            continue;
        }
        for (const engine::Json& o : layer["objects"])
        {
            bool piece = false;
            for (const engine::Json& p : o.value("properties", engine::Json::array()))
            {
                piece = piece || p["name"] == "prefab";
            }
            const std::string name = o["name"];
            EXPECT_TRUE(piece || std::regex_match(name, places))
                << name << " marks a place but holds nothing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FortressLevels, ::testing::Values(7, 8, 9),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Level" + std::to_string(info.param); });

} // namespace
