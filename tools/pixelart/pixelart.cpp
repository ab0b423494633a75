/*
 * Reads the command line and does one of three jobs: write the generated files, only compare them,
 * or save an enlarged preview of one source. A preview request wins over --check. The exit code is
 * 0 for success, 1 when --check finds differences, and 2 for bad arguments or a failure. Standard
 * exceptions thrown while working end in the single handler in main.
 */
#include "tools/pixelart/PixelArt.h"
#include "tools/pixelart/ArtBuilder.h"
#include "tools/pixelart/ArtError.h"
#include "tools/pixelart/PngWriter.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr const char* kUsage =
    "usage: pixelart [--check] [--art DIR] [--assets DIR]\n"
    "       pixelart --preview NAME SCALE FILE.png [--art DIR]\n"
    "Regenerates the PNG sheets and tilesets from the text sources in the art folder\n"
    "(default assets/art) into the assets folder (default assets). --check writes\n"
    "nothing and exits 1 listing every file that differs from its sources.\n"
    "--preview writes the image of source NAME enlarged SCALE times over a\n"
    "checkerboard, for looking at small sprites.\n";

// Returns the exit code, so callers can end with `return Usage(...)`.
int Usage(const std::string& problem)
{
    std::fprintf(stderr, "pixelart: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Transparent pixels show as a two-grey checkerboard, as image editors do.
pixelart::Image Checkerboard(int width, int height, int square)
{
    pixelart::Image board(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Integer division numbers the squares and the parity of the sum picks the grey. With
            // square 8, (9, 3) gives 1 + 0, the lighter one, and (9, 9) gives 1 + 1, the darker.
            const uint8_t v = ((x / square + y / square) % 2) ? 0x9a : 0x80;
            board.Set(x, y, {v, v, v, 255});
        }
    }
    return board;
}

// ReadSources parses the whole folder before the name is looked up, so a fault in another source
// stops the preview too.
int Preview(const std::filesystem::path& artDir, const std::string& name, int scale, const std::string& file)
{
    for (const auto& source : pixelart::PixelArt::ReadSources(artDir))
    {
        if (source.name != name)
        {
            continue;
        }
        const pixelart::Image big = pixelart::ArtBuilder::Compose(source).image.Scaled(scale);
        // The squares grow with the scale, so each covers 8 x 8 source pixels: at scale 4 they are
        // 32 output pixels wide. Over needs equal sizes, hence the board takes those of the
        // enlarged image.
        const pixelart::Image flat = big.Over(Checkerboard(big.Width(), big.Height(), 8 * scale));
        const auto bytes = pixelart::PngWriter::Encode(flat);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // This one test covers a failed open, write or flush.
        if (!out.flush())
        {
            std::fprintf(stderr, "pixelart: cannot write %s\n", file.c_str());
            return 2;
        }
        return 0;
    }
    std::fprintf(stderr, "pixelart: no source named \"%s\" in %s\n", name.c_str(), artDir.string().c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path artDir = "assets/art";
    std::filesystem::path assetsDir = "assets";
    bool check = false;
    // Holds name, scale and file in that order; staying empty means no preview was asked for.
    std::vector<std::string> preview;
    // An option with values matches only when enough arguments follow, otherwise it falls through
    // to the usage error. For "--preview hero 4", argc is 4 and i + 3 is 4, so it is rejected.
    // When an option is repeated, the last one wins.
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--check")
        {
            check = true;
        }
        else if ((arg == "--art" || arg == "--assets") && i + 1 < argc)
        {
            (arg == "--art" ? artDir : assetsDir) = argv[++i];
        }
        else if (arg == "--preview" && i + 3 < argc)
        {
            preview = {argv[i + 1], argv[i + 2], argv[i + 3]};
            // Steps over the three values; the loop's own increment then moves to the next option.
            i += 3;
        }
        else if (arg == "--help" || arg == "-h")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        else
        {
            return Usage("unknown or incomplete argument \"" + std::string(arg) + "\"");
        }
    }
    try
    {
        if (!preview.empty())
        {
            int scale = 0;
            const std::string& s = preview[1];
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
            // from_chars stops at the first character that does not fit, so comparing `end`
            // rejects "4x", while `ec` catches empty text and overflow. The upper limit bounds the
            // output: at 32, a 64 x 64 image becomes 2048 x 2048.
            if (ec != std::errc() || end != s.data() + s.size() || scale < 1 || scale > 32)
            {
                return Usage("--preview SCALE expects a whole number from 1 to 32, got \"" + s + "\"");
            }
            return Preview(artDir, preview[0], scale, preview[2]);
        }
        // Everything is generated in memory before any asset is touched, so a faulty source leaves
        // the assets folder as it was.
        const auto files = pixelart::PixelArt::Generate(artDir);
        if (check)
        {
            const auto differing = pixelart::PixelArt::Differences(files, assetsDir);
            for (const auto& path : differing)
            {
                std::printf("differs from its source: %s\n", (assetsDir / path).string().c_str());
            }
            if (!differing.empty())
            {
                std::printf("%zu of %zu generated files differ; run pixelart and commit the result\n",
                            differing.size(), files.size());
                // A code of its own lets a script tell outdated files from a run that failed.
                return 1;
            }
            std::printf("all %zu generated files agree with their sources\n", files.size());
            return 0;
        }
        // Only the files that were replaced come back, so a repeated run with unchanged sources
        // lists none and reports 0 changed.
        const auto written = pixelart::PixelArt::Write(files, assetsDir);
        for (const auto& path : written)
        {
            std::printf("wrote %s\n", (assetsDir / path).string().c_str());
        }
        std::printf("%zu of %zu files changed\n", written.size(), files.size());
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "pixelart: %s\n", e.what());
        return 2;
    }
}
