/*
 * Checks that --renderer accepts gpu, software and auto, falls back to auto when absent, and
 * refuses anything else with an error naming the flag.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace
{

TEST(CommandLine, RendererChoiceIsCheckedAndKept)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> good = {
        {{}, "auto"},
        {{"--renderer", "gpu"}, "gpu"},
        {{"--renderer", "software"}, "software"},
        {{"--renderer", "auto"}, "auto"},
    };
    for (const auto& [args, want] : good)
    {
        std::string error;
        auto o = app::ParseCommandLine(args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->renderer, want);
    }
    // Covers an unknown name, a missing value, and a following flag, which must not be swallowed
    // as the value.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--renderer", "opengl"}, std::vector<std::string>{"--renderer"},
          std::vector<std::string>{"--renderer", "--headless"}})
    {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(bad, error)) << bad.back();
        EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
    }
}

} // namespace
