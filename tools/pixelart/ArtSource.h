#pragma once

#include "tools/pixelart/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace pixelart
{

/// What a source makes: a sprite sheet (PNG + sheet JSON) or a tileset (PNG + Tiled tileset).
enum class ArtKind
{
    Sheet,
    Tileset
};

/// Where a frame's origin lies, as fractions of its width and height from the bottom-left.
struct Pivot
{
    double x = 0.5;
    double y = 0.5;
};

/// One frame of a sheet, or one tile of a tileset, with its pixels already enlarged and repeated.
struct ArtFrame
{
    std::string name;
    Image pixels;
    std::optional<Pivot> pivot; ///< none: the sheet's default, or the reader's (the centre)
    bool startsRow = false;     ///< a "row" line came before it: the sheet starts a new row of frames here
    int line = 0;               ///< of its header in the source, for messages
};

/// A parsed art source file.
struct ArtSource
{
    ArtKind kind = ArtKind::Sheet;
    std::string name;      ///< the output file stem; equals the source file's stem
    std::string file;      ///< the source path, for messages
    int pixelsPerUnit = 0; ///< sheets: pixels per world unit; tilesets: the tile size in pixels
    int columns = 0;       ///< tilesets: tiles per image row
    std::vector<ArtFrame> frames;
};

} // namespace pixelart
