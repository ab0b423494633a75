/*
 * Turns a folder of text art into files held in memory, then compares them with the disk or writes
 * them. ReadSources parses the shared palette first because each source is parsed against it, and
 * Generate builds on its sorted result. Write calls Differences to decide which files to replace.
 * No state is kept between calls.
 */
#include "tools/pixelart/PixelArt.h"

#include "tools/pixelart/ArtError.h"
#include "tools/pixelart/ArtParser.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>

namespace pixelart
{

namespace
{

// Binary mode keeps newline translation from altering the bytes that Differences compares. A file
// that cannot be opened gives nullopt, while an empty one gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Here an unreadable file is an error; Differences instead counts it as a file that differs.
std::string ReadSourceText(const std::filesystem::path& path)
{
    auto text = ReadFile(path);
    if (!text)
    {
        throw ArtError(path.string(), 0, "cannot read the file");
    }
    return *text;
}

} // namespace

std::vector<ArtSource> PixelArt::ReadSources(const std::filesystem::path& artDir)
{
    const std::filesystem::path palettePath = artDir / kPaletteFile;
    const Palette shared = ArtParser::ParsePalette(ReadSourceText(palettePath), palettePath.string());

    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(artDir))
    {
        // The iterator does not enter subfolders, so sources must lie directly in the art folder.
        // The extension must match exactly, in lower case.
        if (entry.is_regular_file() && entry.path().extension() == ".txt" &&
            entry.path().filename() != kPaletteFile)
        {
            paths.push_back(entry.path());
        }
    }
    // Directory order differs between file systems; the output must not.
    std::sort(paths.begin(), paths.end());

    std::vector<ArtSource> sources;
    for (const auto& path : paths)
    {
        ArtSource source = ArtParser::Parse(ReadSourceText(path), path.string(), shared);
        // A source declaring the name "hero" must live in hero.txt.
        if (source.name != path.stem().string())
        {
            throw ArtError(path.string(), 1,
                           "the source is named \"" + source.name + "\"; its file must be " + source.name +
                               ".txt");
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

std::vector<GeneratedFile> PixelArt::Generate(const std::filesystem::path& artDir)
{
    std::vector<GeneratedFile> files;
    std::set<std::string> paths;
    for (const ArtSource& source : ReadSources(artDir))
    {
        for (GeneratedFile& f : ArtBuilder::Build(source))
        {
            // A sheet and a tileset may share a name; only the same output path twice is a clash.
            if (!paths.insert(f.path).second)
            {
                throw ArtError(source.file, 1, "a second source also writes " + f.path);
            }
            // Moving comes last, since the clash test and its message still need f.path.
            files.push_back(std::move(f));
        }
    }
    return files;
}

std::vector<std::string> PixelArt::Differences(const std::vector<GeneratedFile>& files,
                                               const std::filesystem::path& assetsDir)
{
    std::vector<std::string> out;
    for (const GeneratedFile& f : files)
    {
        const auto committed = ReadFile(assetsDir / f.path);
        // Passing both end iterators makes a length mismatch count as a difference. The cast
        // matters where char is signed: byte 0x89 would read as -119 and not equal 137.
        if (!committed || !std::equal(committed->begin(), committed->end(), f.bytes.begin(), f.bytes.end(),
                                      [](char a, uint8_t b) { return uint8_t(a) == b; }))
        {
            out.push_back(f.path);
        }
    }
    return out;
}

std::vector<std::string> PixelArt::Write(const std::vector<GeneratedFile>& files,
                                         const std::filesystem::path& assetsDir)
{
    // The list is fixed before anything is written, so it can be returned as the record of what
    // changed. If a write throws, files already written stay on disk.
    const std::vector<std::string> changed = Differences(files, assetsDir);
    for (const GeneratedFile& f : files)
    {
        if (std::find(changed.begin(), changed.end(), f.path) == changed.end())
        {
            continue;
        }
        const std::filesystem::path target = assetsDir / f.path;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        // Flushing pushes buffered bytes out while the error can still be seen; the destructor
        // would not report it. A failed open or write shows up here too.
        if (!out.flush())
        {
            throw std::runtime_error("cannot write " + target.string());
        }
    }
    return changed;
}

} // namespace pixelart
