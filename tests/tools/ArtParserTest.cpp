/*
 * Checks the path from pixel-art text to output files: ArtParser turns text and a shared palette
 * into an ArtSource, ArtBuilder::Compose packs its frames into one image, and ArtBuilder::Build
 * yields the image file and its description. Expected values are worked out by hand from small
 * drawings. Faulty sources stop at the parser, and the ArtError's text is matched against a
 * fragment.
 */
#include "tools/pixelart/ArtParser.h"
#include "tools/pixelart/ArtBuilder.h"
#include "tools/pixelart/ArtError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace pixelart
{
namespace
{

// Must stay equal to the palette text: k and r in Shared, h in kSheet and the word transparent,
// since the tests compare pixels with these.
constexpr Rgba kBlack{0x10, 0x10, 0x10, 255};
constexpr Rgba kRed{0xc0, 0x30, 0x30, 255};
constexpr Rgba kHalf{0xff, 0xff, 0xff, 0x80};
constexpr Rgba kClear{0, 0, 0, 0};

// Binds the keys . k r for the sources parsed below. The k line carries a trailing comment, so the
// parser has to tell the # that opens a colour from the # that opens a comment.
Palette Shared()
{
    return ArtParser::ParsePalette("palette\n  . transparent\n  k #101010   # outline\n  r #C03030\n",
                                   "pal.txt");
}

std::string Text(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Two frames on the first row (the second enlarged and repeated), a "row" break, then a frame with
// its own pivot and a colour from the local palette.
constexpr const char* kSheet = R"(# a comment line
sheet demo 16 pivot 0.5,0   # feet at the bottom
frame a 3x2
k.k
rkr
frame b 2x1 scale 2 repeat 2
kr
row
palette
  h #ffffff80
frame c 1x3 pivot 0.25,1
h
.
k
)";

TEST(ArtParser, SheetFramesLayOutAndDescribeThemselves)
{
    const ArtSource source = ArtParser::Parse(kSheet, "demo.txt", Shared());
    ASSERT_EQ(source.frames.size(), 3u);
    EXPECT_EQ(source.name, "demo");
    EXPECT_EQ(source.pixelsPerUnit, 16);

    const Image& b = source.frames[1].pixels;
    ASSERT_EQ(b.Width(), 8);
    ASSERT_EQ(b.Height(), 2);
    // b is drawn as kr; scale 2 makes it kkrr over two rows and repeat 2 sets two copies side by
    // side, so 2 * 2 * 2 = 8 columns of kkrrkkrr. Row 1 exists only through the scaling.
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_EQ(b.At(x, 1), (x / 2) % 2 == 0 ? kBlack : kRed) << "column " << x;
    }

    const ComposedArt art = ArtBuilder::Compose(source);
    ASSERT_EQ(art.rects.size(), 3u);
    // a at the origin, b after a gap, c below the taller of them after a gap.
    EXPECT_EQ(art.rects[1].x, 3 + ArtBuilder::kSheetGap);
    // The first row is 2 pixels tall and the gap is 2, as b's x of 5 in the JSON below shows, so c
    // starts at y 4.
    EXPECT_EQ(art.rects[2].y, 2 + ArtBuilder::kSheetGap);
    EXPECT_EQ(art.image.Width(), 3 + ArtBuilder::kSheetGap + 8);
    EXPECT_EQ(art.image.Height(), 2 + ArtBuilder::kSheetGap + 3);
    EXPECT_EQ(art.image.At(1, 1), kBlack);
    EXPECT_EQ(art.image.At(1, 0), kClear);
    EXPECT_EQ(art.image.At(art.rects[2].x, art.rects[2].y), kHalf);
    EXPECT_EQ(art.image.At(3, 0), kClear) << "the gap stays empty";

    const auto files = ArtBuilder::Build(source);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "sprites/demo.png");
    EXPECT_EQ(files[1].path, "sprites/demo.json");
    // Compared as exact text, so key order, indentation and number format are fixed too: a pivot
    // of 0 must not become 0.0. Frames a and b inherit the sheet's pivot, while c replaces it with
    // its own.
    EXPECT_EQ(Text(files[1].bytes), "{\n"
                                    "    \"image\": \"demo.png\",\n"
                                    "    \"pixelsPerUnit\": 16,\n"
                                    "    \"frames\": {\n"
                                    "        \"a\": {\"rect\": [0, 0, 3, 2], \"pivot\": [0.5, 0]},\n"
                                    "        \"b\": {\"rect\": [5, 0, 8, 2], \"pivot\": [0.5, 0]},\n"
                                    "        \"c\": {\"rect\": [0, 4, 1, 3], \"pivot\": [0.25, 1]}\n"
                                    "    }\n"
                                    "}\n");
}

TEST(ArtParser, TilesetBecomesATiledTileset)
{
    const ArtSource source = ArtParser::Parse("tileset ground 2 columns 2\n"
                                              "tile grass\nrr\nkk\n"
                                              "tile dirt\nkk\nkk\n"
                                              "tile ledge\nr.\nk.\n",
                                              "ground.txt", Shared());
    // Three 2x2 tiles in two columns need two rows, giving a 4x4 image with one cell left over at
    // (2, 2).
    const ComposedArt art = ArtBuilder::Compose(source);
    EXPECT_EQ(art.image.Width(), 4);
    EXPECT_EQ(art.image.Height(), 4);
    EXPECT_EQ(art.image.At(0, 2), kRed) << "the third tile starts the second row";
    EXPECT_EQ(art.image.At(2, 2), kClear) << "the padding tile is empty";

    const auto files = ArtBuilder::Build(source);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "tilesets/ground.png");
    EXPECT_EQ(files[1].path, "tilesets/ground.tsj");
    // Parsed rather than compared as text, so layout and key order in the .tsj may change freely.
    const auto tsj = nlohmann::json::parse(Text(files[1].bytes));
    EXPECT_EQ(tsj["type"], "tileset");
    EXPECT_EQ(tsj["name"], "ground");
    EXPECT_EQ(tsj["image"], "ground.png");
    EXPECT_EQ(tsj["columns"], 2);
    EXPECT_EQ(tsj["tilecount"], 4) << "Tiled counts the padding tile from the image size";
    EXPECT_EQ(tsj["tilewidth"], 2);
    EXPECT_EQ(tsj["tileheight"], 2);
    EXPECT_EQ(tsj["imagewidth"], 4);
    EXPECT_EQ(tsj["imageheight"], 4);
    EXPECT_EQ(tsj["margin"], 0);
    EXPECT_EQ(tsj["spacing"], 0);
    EXPECT_TRUE(tsj["version"].is_string());
    EXPECT_TRUE(tsj["tiledversion"].is_string());
    // Only the drawn tiles get an entry, so this is 3 while tilecount is 4; ids count from 0.
    ASSERT_EQ(tsj["tiles"].size(), 3u);
    EXPECT_EQ(tsj["tiles"][2]["id"], 2);
    EXPECT_EQ(tsj["tiles"][2]["properties"][0]["value"], "ledge");
}

TEST(ArtParser, FaultsNameTheFileAndLine)
{
    const struct
    {
        const char* text;
        // A fragment that must occur in the error text, so long messages can be cut short. Lines,
        // rows and columns count from 1: in kz the z is column 2.
        const char* message;
    } cases[] = {
        {"", "x.txt:1: the source is empty"},
        {"sprite x 32\n", "x.txt:1: the source starts with"},
        {"sheet x 0\n", "x.txt:1: the pixels per unit expects a whole number"},
        {"sheet bad-name 32\nframe a 1x1\nk\n", "x.txt:1: \"bad-name\" is not a name"},
        {"sheet x 32 pivot 0.5\nframe a 1x1\nk\n", "x.txt:1: pivot expects X,Y"},
        {"sheet x 32 flip 1\nframe a 1x1\nk\n", "x.txt:1: unknown option \"flip\""},
        {"tileset x 32\ntile a\n", "x.txt:1: a tileset needs \"columns N\""},
        {"sheet x 32\n", "x.txt:1: the source defines no frame"},
        {"sheet x 32\nframe a 2x2\nkk\nk\n", "x.txt:4: row 2 of 2 of \"a\" has 1 pixels, expected 2"},
        {"sheet x 32\nframe a 2x2\nkk\n\n", "x.txt:4: row 2 of 2 of \"a\" has 0 pixels"},
        {"sheet x 32\nframe a 2x3\nkk\nkk\n", "the file ends inside row 3 of 3 of \"a\""},
        {"sheet x 32\nframe a 2x1\nkz\n",
         "x.txt:3: 'z' at column 2 of row 1 of 1 of \"a\" is not in the palette"},
        {"sheet x 32\nframe a 1x1\nk\nframe a 1x1\nk\n", "x.txt:4: \"a\" is defined twice"},
        {"sheet x 32\nframe a 1x1 scale 0\nk\n", "x.txt:2: scale expects a whole number from 1 to 16"},
        {"sheet x 32\nframe a 3\nk\n", "x.txt:2: the frame size is WIDTHxHEIGHT"},
        {"sheet x 32\ntile a\n", "x.txt:2: expected \"frame NAME WxH ...\""},
        {"tileset x 2 columns 1\nframe a 2x2\nkk\nkk\n", "x.txt:2: expected \"tile NAME\""},
        {"sheet x 32\nframe a 1x1\nk\nrow\n", "x.txt:4: \"row\" with no frame after it"},
        {"sheet x 32\npalette\n  k #000000\n", "x.txt:3: palette key 'k' is already bound"},
        {"sheet x 32\npalette\n  q #12345\n", "x.txt:3: \"#12345\" is not a colour"},
        {"sheet x 32\npalette\n  q\n", "x.txt:3: a palette entry is \"KEY COLOUR\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            ArtParser::Parse(c.text, "x.txt", Shared());
            // Reached only if Parse accepted the text. The failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "parsed without a fault";
        }
        catch (const ArtError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ArtParser, PaletteColoursAndFileFaults)
{
    EXPECT_EQ(Palette::ParseColour("#C03030"), kRed);
    EXPECT_EQ(Palette::ParseColour("#ffffff80"), kHalf);
    EXPECT_EQ(Palette::ParseColour("transparent"), kClear);
    for (const char* bad : {"#c0303", "c03030", "#c0303g", "#c03030ff0", "clear"})
    {
        EXPECT_FALSE(Palette::ParseColour(bad).has_value()) << bad;
    }
    // In turn: an entry before the palette heading, a frame line in a palette file, and one key
    // bound twice.
    EXPECT_THROW(ArtParser::ParsePalette("k #000000\n", "p.txt"), ArtError);
    EXPECT_THROW(ArtParser::ParsePalette("palette\n  k #000000\nframe a 1x1\n", "p.txt"), ArtError);
    EXPECT_THROW(ArtParser::ParsePalette("palette\n  k #000000\n  k #111111\n", "p.txt"), ArtError);
}

} // namespace
} // namespace pixelart
