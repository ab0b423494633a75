#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app
{

/// What the player or a script asked for on the command line.
struct Options
{
    std::optional<int> scene;   ///< --scene N: start here instead of the title screen
    bool headless = false;      ///< --headless: no window, no sound device
    std::optional<long> frames; ///< --frames N: stop after N frames
    std::optional<float> dt;    ///< --dt SECONDS: fixed frame time instead of the measured one
    std::optional<std::filesystem::path> script;     ///< --script FILE
    std::optional<std::filesystem::path> prefs;      ///< --prefs PATH
    std::optional<uint64_t> seed;                    ///< --seed N
    std::optional<std::filesystem::path> screenshot; ///< --screenshot FILE.png|.bmp
    std::optional<std::filesystem::path> trace;      ///< --trace FILE
    std::optional<std::filesystem::path> sceneFile;  ///< --scene FILE: a scene outside the build order
    std::optional<std::filesystem::path> overview;   ///< --overview FILE.png: the whole map, for designers
    bool report = false;                             ///< --report
    std::string ads = "ready";                       ///< --ads ready|never|fail|skip
    std::vector<std::filesystem::path> check;        ///< --check FILE...
    std::string renderer = "auto";                   ///< --renderer auto|gpu|software
    bool help = false;
};

/// Parses argv. Returns the options, or sets `error` to one line naming the bad argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The usage text printed by --help.
std::string Usage();

} // namespace app
