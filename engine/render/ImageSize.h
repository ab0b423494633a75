#pragma once

#include <filesystem>

namespace engine
{

/// Width and height of an image in pixels.
struct ImageSize
{
    int width = 0;
    int height = 0;

    /// Reads the size from a PNG file's header without decoding any pixels, so data checks can catch
    /// frames and tiles that fall outside their image. Throws DataError naming the file when it is
    /// missing or not a PNG.
    static ImageSize ReadPng(const std::filesystem::path& file);
};

} // namespace engine
