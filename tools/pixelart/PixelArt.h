#pragma once

#include "tools/pixelart/ArtBuilder.h"
#include "tools/pixelart/ArtSource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pixelart
{

/// The whole generator: every source in the art folder to every file under the assets folder.
class PixelArt
{
public:
    /// The shared palette in the art folder; every other *.txt there is a sheet or tileset source.
    static constexpr const char* kPaletteFile = "palette.txt";

    /// Parses the palette and every source (in file-name order). Throws ArtError for a fault in a
    /// source, a source whose declared name differs from its file name, or two sources of one name.
    static std::vector<ArtSource> ReadSources(const std::filesystem::path& artDir);
    /// Every file the sources make, in source order, each source's image before its data file.
    static std::vector<GeneratedFile> Generate(const std::filesystem::path& artDir);
    /// The relative paths of the files that are missing under `assetsDir` or differ from what was
    /// generated, in the order generated. Empty when the committed files agree with their sources.
    static std::vector<std::string> Differences(const std::vector<GeneratedFile>& files,
                                                const std::filesystem::path& assetsDir);
    /// Writes the files that differ (creating folders), leaving equal ones untouched; returns their paths.
    static std::vector<std::string> Write(const std::vector<GeneratedFile>& files,
                                          const std::filesystem::path& assetsDir);
};

} // namespace pixelart
