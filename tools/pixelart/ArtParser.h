#pragma once

#include "tools/pixelart/ArtSource.h"
#include "tools/pixelart/Palette.h"

#include <string>
#include <string_view>

namespace pixelart
{

/// Reads the text form of art sources:
///
///     sheet NAME PIXELS_PER_UNIT [pivot X,Y]     (or: tileset NAME TILE_SIZE columns N)
///     palette                                    local colours, one "KEY COLOUR" a line
///       1 #16111c80
///     frame NAME WxH [pivot X,Y] [scale N] [repeat N]
///     ....kk....                                 exactly H rows of W palette keys
///     row                                        the next frame starts a new row of the sheet
///     tile NAME                                  tilesets: TILE_SIZE rows of TILE_SIZE keys
///
/// A '#' at the start of a line, or after a blank and before a blank or the line's end, starts a
/// comment. Every fault throws ArtError naming the file and line.
class ArtParser
{
public:
    /// The shared palette file: a "palette" line and its entries, nothing else.
    static Palette ParsePalette(std::string_view text, const std::string& file);
    /// A sheet or tileset source; its grids may use the keys of `shared` and of its own palette.
    static ArtSource Parse(std::string_view text, const std::string& file, const Palette& shared);
};

} // namespace pixelart
