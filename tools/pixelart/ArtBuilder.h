#pragma once

#include "tools/pixelart/ArtSource.h"
#include "tools/pixelart/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pixelart
{

/// A file the generator makes, its path relative to the assets folder ("sprites/hero.png").
struct GeneratedFile
{
    std::string path;
    std::vector<uint8_t> bytes;
};

/// A frame's place in the composed image, in pixels from the top-left.
struct FrameRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The composed image of a source and where each frame landed (in the source's frame order).
struct ComposedArt
{
    Image image;
    std::vector<FrameRect> rects;
};

/// Lays a parsed source out as one image and writes the files the game and the Tiled editor read.
class ArtBuilder
{
public:
    /// Transparent gap, in pixels, between neighbouring sheet frames, so a scaled or filtered draw of
    /// one frame never picks up its neighbour's edge. Tilesets have none: Tiled expects the plain grid.
    static constexpr int kSheetGap = 2;

    /// Sheets: frames left to right, a "row" line starting a new row under the tallest frame so far.
    /// Tilesets: tiles row by row, `columns` to a row, the last row padded with empty tiles.
    static ComposedArt Compose(const ArtSource& source);
    /// Sheets: sprites/NAME.png and sprites/NAME.json; tilesets: tilesets/NAME.png and tilesets/NAME.tsj.
    static std::vector<GeneratedFile> Build(const ArtSource& source);
    /// The shortest decimal text that reads back as `v` ("0.5", "0", "0.25").
    static std::string Number(double v);
};

} // namespace pixelart
