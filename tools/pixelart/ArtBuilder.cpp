/*
 * Turns one parsed ArtSource into a PNG and the JSON text that describes it, both held in memory.
 * Build composes the image once and passes the same result to the PNG encoder and the JSON writer,
 * so rectangles and pixels agree; entry i of the rectangles belongs to frame i of the source. The
 * JSON is put together by hand in a fixed order, so the same source gives the same text each time.
 * The code relies on what ArtParser enforces: names that need no JSON escaping, and a tile size
 * and column count of at least 1, since both are divisors here.
 */
#include "tools/pixelart/ArtBuilder.h"

#include "tools/pixelart/PngWriter.h"

#include <algorithm>
#include <charconv>

namespace pixelart
{

namespace
{

// Tiled 1.x reads this format; writing the versions keeps the file the same as one Tiled saves itself.
constexpr const char* kTiledFormat = "1.10";
constexpr const char* kTiledVersion = "1.10.2";

std::vector<uint8_t> ToBytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// `art` must come from Compose on this same source, because frames and rectangles are matched by
// index alone.
std::string SheetJson(const ArtSource& source, const ComposedArt& art)
{
    std::string out = "{\n    \"image\": \"" + source.name +
                      ".png\",\n    \"pixelsPerUnit\": " + std::to_string(source.pixelsPerUnit) +
                      ",\n    \"frames\": {\n";
    for (size_t i = 0; i < source.frames.size(); ++i)
    {
        const ArtFrame& f = source.frames[i];
        const FrameRect& r = art.rects[i];
        out += "        \"" + f.name + "\": {\"rect\": [" + std::to_string(r.x) + ", " + std::to_string(r.y) +
               ", " + std::to_string(r.width) + ", " + std::to_string(r.height) + "]";
        // The key is left out when neither the frame nor the sheet header gave a pivot, which
        // leaves the choice to the reader of the file.
        if (f.pivot)
        {
            out += ", \"pivot\": [" + ArtBuilder::Number(f.pivot->x) + ", " + ArtBuilder::Number(f.pivot->y) +
                   "]";
        }
        // JSON allows no comma after the last entry, so that frame closes without one.
        out += i + 1 < source.frames.size() ? "},\n" : "}\n";
    }
    out += "    }\n}\n";
    return out;
}

// Each tile keeps its source name as a property, so the designer sees "grass_top" in Tiled's tile
// panel and map tools can find tiles by name rather than by position.
std::string TilesetJson(const ArtSource& source, const ComposedArt& art)
{
    const int size = source.pixelsPerUnit;
    // Counts the cells of the image, padding included: 10 tiles in 4 columns fill 3 rows, so the
    // count is 12 while the list below names ids 0 to 9.
    const int count = (art.image.Width() / size) * (art.image.Height() / size);
    std::string out = "{\n";
    out += "    \"columns\": " + std::to_string(source.columns) + ",\n";
    out += "    \"image\": \"" + source.name + ".png\",\n";
    out += "    \"imageheight\": " + std::to_string(art.image.Height()) + ",\n";
    out += "    \"imagewidth\": " + std::to_string(art.image.Width()) + ",\n";
    out += "    \"margin\": 0,\n";
    out += "    \"name\": \"" + source.name + "\",\n";
    out += "    \"spacing\": 0,\n";
    out += "    \"tilecount\": " + std::to_string(count) + ",\n";
    out += std::string("    \"tiledversion\": \"") + kTiledVersion + "\",\n";
    out += "    \"tileheight\": " + std::to_string(size) + ",\n";
    out += "    \"tiles\": [\n";
    for (size_t i = 0; i < source.frames.size(); ++i)
    {
        // The id is the tile's position in the source, which is also its cell in the image. Maps
        // refer to tiles by number, so reordering tiles in a source changes what existing maps
        // show.
        out += "        {\"id\": " + std::to_string(i) +
               ", \"properties\": [{\"name\": \"name\", \"type\": \"string\", \"value\": \"" +
               source.frames[i].name + "\"}]}";
        out += i + 1 < source.frames.size() ? ",\n" : "\n";
    }
    out += "    ],\n";
    out += "    \"tilewidth\": " + std::to_string(size) + ",\n";
    out += "    \"type\": \"tileset\",\n";
    out += std::string("    \"version\": \"") + kTiledFormat + "\"\n";
    out += "}\n";
    return out;
}

} // namespace

// to_chars without a precision gives the shortest text that reads back exactly and ignores the
// locale, so the decimal mark is always a point. The buffer has room for any double in this form.
// Negative zero is folded into "0".
std::string ArtBuilder::Number(double v)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    (void)ec;
    std::string s(buffer, end);
    return s == "-0" ? "0" : s;
}

ComposedArt ArtBuilder::Compose(const ArtSource& source)
{
    ComposedArt art;
    if (source.kind == ArtKind::Tileset)
    {
        const int size = source.pixelsPerUnit;
        const int count = int(source.frames.size());
        // Rounds up so that a part-filled last row still gets its space: 10 tiles in 4 columns
        // give (10 + 3) / 4 = 3 rows.
        const int rows = (count + source.columns - 1) / source.columns;
        art.image = Image(source.columns * size, rows * size);
        for (int i = 0; i < count; ++i)
        {
            // With 4 columns of 32 pixels, tile 5 is in column 1 of row 1, so it lands at 32, 32.
            const FrameRect r{(i % source.columns) * size, (i / source.columns) * size, size, size};
            art.image.Blit(source.frames[size_t(i)].pixels, r.x, r.y);
            art.rects.push_back(r);
        }
        return art;
    }

    // Sheets take two passes, because the image size is known only once each frame has its place.
    // Two 32x32 frames land at x 0 and 34 and give a width of 66; a new row after them starts at y
    // 34.
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int width = 0;
    for (const ArtFrame& f : source.frames)
    {
        // x is 0 only before the first frame, so a "row" line ahead of that frame does not leave
        // an empty band at the top.
        if (f.startsRow && x > 0)
        {
            y += rowHeight + kSheetGap;
            x = 0;
            rowHeight = 0;
        }
        art.rects.push_back({x, y, f.pixels.Width(), f.pixels.Height()});
        // Measured before x moves past the gap, so no gap is left at the right edge.
        width = std::max(width, x + f.pixels.Width());
        rowHeight = std::max(rowHeight, f.pixels.Height());
        x += f.pixels.Width() + kSheetGap;
    }
    art.image = Image(width, y + rowHeight);
    for (size_t i = 0; i < source.frames.size(); ++i)
    {
        art.image.Blit(source.frames[i].pixels, art.rects[i].x, art.rects[i].y);
    }
    return art;
}

std::vector<GeneratedFile> ArtBuilder::Build(const ArtSource& source)
{
    const ComposedArt art = Compose(source);
    const bool sheet = source.kind == ArtKind::Sheet;
    const std::string folder = sheet ? "sprites/" : "tilesets/";
    std::vector<GeneratedFile> files;
    files.push_back({folder + source.name + ".png", PngWriter::Encode(art.image)});
    files.push_back({folder + source.name + (sheet ? ".json" : ".tsj"),
                     ToBytes(sheet ? SheetJson(source, art) : TilesetJson(source, art))});
    return files;
}

} // namespace pixelart
