/*
 * Turns the text of palettes and art sources into Palette and ArtSource objects, and stops at the
 * first fault with an ArtError. LineReader hands out lines in two ways, as directives or as raw
 * grid rows, and both advance the same position. Parse reads the header and then loops over
 * directives; a frame or tile header is followed at once by its grid, and a palette block runs
 * until a line that cannot be an entry, which is put back. Lines and tokens are views into the
 * caller's text, which must stay alive during the parse. Colours must be defined before the grid
 * that uses them.
 */
#include "tools/pixelart/ArtParser.h"

#include "tools/pixelart/ArtError.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace pixelart
{

namespace
{

// kMaxSize limits the pixels per unit, the tile size and each side of a frame as written, before
// scale and repeat apply. kMaxFactor limits scale and repeat.
constexpr int kMaxSize = 4096;
constexpr int kMaxFactor = 16;

// The carriage return counts as blank, so files with Windows line ends read the same as others.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Returns a narrower view of the same text, empty if there was nothing but blanks.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
    {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back()))
    {
        s.remove_suffix(1);
    }
    return s;
}

// A colour such as "#a0b0c0" also starts with '#', so only a '#' standing on its own opens a comment.
std::string_view StripComment(std::string_view s)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        // In "k #16111c # dark" the first '#' has a digit after it and stays part of the colour.
        // The second has blanks on both sides, so the result is "k #16111c".
        const bool openedHere =
            s[i] == '#' && (i == 0 || IsBlank(s[i - 1])) && (i + 1 == s.size() || IsBlank(s[i + 1]));
        // The second test catches a '#' that comes first on its line with text right behind it, as
        // in "#note". A palette entry can therefore not use '#' as its key.
        if (openedHere || (s[i] == '#' && Trim(s.substr(0, i)).empty()))
        {
            return Trim(s.substr(0, i));
        }
    }
    return Trim(s);
}

// Splits at runs of blanks and never yields an empty token. A directive from LineReader is not
// empty, so its callers can read tokens[0] without a check.
std::vector<std::string_view> Tokens(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size())
    {
        while (i < s.size() && IsBlank(s[i]))
        {
            ++i;
        }
        const size_t start = i;
        while (i < s.size() && !IsBlank(s[i]))
        {
            ++i;
        }
        if (i > start)
        {
            out.push_back(s.substr(start, i - start));
        }
    }
    return out;
}

// The permitted characters leave out dots, slashes, quotes and backslashes, so a name can serve as
// a file stem and go into JSON without escaping.
bool IsName(std::string_view s)
{
    if (s.empty() || s.size() > 64)
    {
        return false;
    }
    for (char c : s)
    {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

// The text split into numbered lines, read either as directives (blank and comment lines skipped) or
// as grid rows (taken as they stand, since a blank row would silently shift a picture).
class LineReader
{
public:
    LineReader(std::string_view text, const std::string& file) : m_file(file)
    {
        // Drops one final newline, so "a\nb\n" gives two lines rather than two and an empty third.
        if (!text.empty() && text.back() == '\n')
        {
            text.remove_suffix(1);
        }
        size_t start = 0;
        // The "<=" keeps an empty last line, and makes empty text one blank line. After the last
        // line, start is size + 1, which ends the loop.
        while (start <= text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
            {
                end = text.size();
            }
            m_lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    /// The next line with something on it besides a comment; false at the end.
    bool NextDirective(std::string_view& out, int& number)
    {
        while (m_next < m_lines.size())
        {
            std::string_view s = StripComment(m_lines[m_next++]);
            if (!s.empty())
            {
                out = s;
                // m_next has already moved past the line, so it equals the line's number counted
                // from 1. At the end of the text both outputs keep their old values, and Parse
                // uses that to report the last directive's line.
                number = int(m_next);
                return true;
            }
        }
        return false;
    }

    /// Returns the directive just read to the reader.
    void Unread() { --m_next; }

    // Comments are not stripped here, so '#' can be a pixel. Blanks at both ends are trimmed,
    // which allows indented grids but means a blank cannot be a key at the edge of a row. An empty
    // line comes back as an empty row and fails the width check in ReadGrid.
    std::string_view NextRow(int& number, const std::string& what)
    {
        if (m_next >= m_lines.size())
        {
            throw ArtError(m_file, int(m_lines.size()), "the file ends inside " + what);
        }
        number = int(++m_next);
        return Trim(m_lines[m_next - 1]);
    }

private:
    std::string m_file;
    std::vector<std::string_view> m_lines;
    // Index of the next line to read, and so also the number, counted from 1, of the line just
    // read.
    size_t m_next = 0;
};

// Ties the value checks to one line of the source, so that their errors name it. It holds the file
// name by reference and must not outlive that string.
struct Context
{
    const std::string& file;
    int line;

    [[noreturn]] void Fail(const std::string& message) const { throw ArtError(file, line, message); }

    int Int(std::string_view s, int minimum, int maximum, const std::string& what) const
    {
        int v = 0;
        // The number must fill the whole token, so "12px", "+5" and an empty token fail, as does a
        // value too large for int. Both limits are themselves allowed.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v < minimum || v > maximum)
        {
            Fail(what + " expects a whole number from " + std::to_string(minimum) + " to " +
                 std::to_string(maximum) + ", got \"" + std::string(s) + "\"");
        }
        return v;
    }

    Pivot ReadPivot(std::string_view s) const
    {
        // "0.5,0" gives x 0.5 and y 0. No blank may follow the comma, since Tokens would split the
        // value there and leave y empty.
        const size_t comma = s.find(',');
        Pivot p;
        bool ok = comma != std::string_view::npos;
        if (ok)
        {
            auto x = std::from_chars(s.data(), s.data() + comma, p.x);
            auto y = std::from_chars(s.data() + comma + 1, s.data() + s.size(), p.y);
            // from_chars also accepts "inf" and "nan", hence the test for finite values. Values
            // outside 0 to 1 are accepted, which puts the pivot outside the frame.
            ok = x.ec == std::errc() && x.ptr == s.data() + comma && y.ec == std::errc() &&
                 y.ptr == s.data() + s.size() && std::isfinite(p.x) && std::isfinite(p.y);
        }
        if (!ok)
        {
            Fail("pivot expects X,Y (fractions of the frame from its bottom-left), got \"" + std::string(s) +
                 "\"");
        }
        return p;
    }

    /// Options after the fixed words: "key value" pairs from `allowed`, each at most once.
    std::map<std::string, std::string_view> Options(const std::vector<std::string_view>& tokens, size_t from,
                                                    std::initializer_list<const char*> allowed) const
    {
        std::map<std::string, std::string_view> out;
        // Steps over key and value together: for "frame a 8x8 scale 2" with from = 3, token 3 is
        // the key and token 4 its value. Values are returned unread, and the caller converts them.
        for (size_t i = from; i < tokens.size(); i += 2)
        {
            const std::string key(tokens[i]);
            bool known = false;
            for (const char* a : allowed)
            {
                known = known || key == a;
            }
            if (!known)
            {
                Fail("unknown option \"" + key + "\" after \"" + std::string(tokens[0]) + "\"");
            }
            if (i + 1 >= tokens.size())
            {
                Fail("option \"" + key + "\" needs a value");
            }
            // emplace leaves an existing key alone and reports false, which is how a repeated
            // option is noticed.
            if (!out.emplace(key, tokens[i + 1]).second)
            {
                Fail("option \"" + key + "\" is given twice");
            }
        }
        return out;
    }
};

// Takes entries as long as the first word is a single character, and also ends quietly at the end
// of the text. `shared` is null when the shared palette itself is being read.
void ReadPaletteEntries(LineReader& reader, const std::string& file, Palette& palette, const Palette* shared)
{
    std::string_view s;
    int number = 0;
    while (reader.NextDirective(s, number))
    {
        const auto tokens = Tokens(s);
        if (tokens[0].size() != 1)
        {
            // The longer word belongs to the caller, so the line goes back. This works because
            // Unread steps back exactly one line and nothing has been read since.
            reader.Unread();
            return;
        }
        if (tokens.size() != 2)
        {
            throw ArtError(file, number, "a palette entry is \"KEY COLOUR\", e.g. \"k #16111c\"");
        }
        const auto colour = Palette::ParseColour(tokens[1]);
        if (!colour)
        {
            throw ArtError(file, number,
                           "\"" + std::string(tokens[1]) +
                               "\" is not a colour (#rrggbb, #rrggbbaa, transparent)");
        }
        palette.Add(tokens[0][0], *colour, file, number, shared);
    }
}

// Reads exactly `height` lines from the reader's current position, the first becoming the top row
// of the image. One character is one pixel.
Image ReadGrid(LineReader& reader, const Context& at, const std::string& name, int width, int height,
               const Palette& local, const Palette& shared)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
    {
        int number = 0;
        const std::string what =
            "row " + std::to_string(y + 1) + " of " + std::to_string(height) + " of \"" + name + "\"";
        const std::string_view row = reader.NextRow(number, what);
        // Errors below should name the line of the row, not that of the frame header held in `at`.
        const Context here{at.file, number};
        // The length is counted in bytes, so a character outside ASCII in a UTF-8 file counts as
        // more than one pixel.
        if (int(row.size()) != width)
        {
            here.Fail(what + " has " + std::to_string(row.size()) + " pixels, expected " +
                      std::to_string(width));
        }
        for (int x = 0; x < width; ++x)
        {
            // The source's own palette is asked first, so its colour wins where both palettes hold
            // the same key.
            auto colour = local.Find(row[size_t(x)]);
            if (!colour)
            {
                colour = shared.Find(row[size_t(x)]);
            }
            if (!colour)
            {
                here.Fail(std::string("'") + row[size_t(x)] + "' at column " + std::to_string(x + 1) +
                          " of " + what + " is not in the palette");
            }
            image.Set(x, y, *colour);
        }
    }
    return image;
}

} // namespace

Palette ArtParser::ParsePalette(std::string_view text, const std::string& file)
{
    LineReader reader(text, file);
    Palette palette;
    std::string_view s;
    int number = 0;
    if (!reader.NextDirective(s, number) || s != "palette")
    {
        throw ArtError(file, number, "a palette file starts with a \"palette\" line");
    }
    ReadPaletteEntries(reader, file, palette, nullptr);
    // ReadPaletteEntries returns only at the end of the text or at a line it put back, so a
    // directive found here is one that is not an entry.
    if (reader.NextDirective(s, number))
    {
        throw ArtError(file, number, "a palette file holds only \"KEY COLOUR\" entries");
    }
    return palette;
}

// Reads the header, then palettes, row marks and frames in the order they stand. `shared` serves
// as a fallback for keys that the source does not define itself.
ArtSource ArtParser::Parse(std::string_view text, const std::string& file, const Palette& shared)
{
    LineReader reader(text, file);
    ArtSource source;
    source.file = file;
    std::string_view s;
    int number = 0;
    if (!reader.NextDirective(s, number))
    {
        throw ArtError(file, 1,
                       "the source is empty; it starts with \"sheet NAME PIXELS_PER_UNIT\" or "
                       "\"tileset NAME TILE_SIZE columns N\"");
    }
    std::optional<Pivot> defaultPivot;
    {
        const Context at{file, number};
        const auto tokens = Tokens(s);
        if (tokens[0] == "sheet" && tokens.size() >= 3)
        {
            source.kind = ArtKind::Sheet;
            source.pixelsPerUnit = at.Int(tokens[2], 1, kMaxSize, "the pixels per unit");
            auto options = at.Options(tokens, 3, {"pivot"});
            if (options.count("pivot"))
            {
                defaultPivot = at.ReadPivot(options["pivot"]);
            }
        }
        else if (tokens[0] == "tileset" && tokens.size() >= 3)
        {
            source.kind = ArtKind::Tileset;
            source.pixelsPerUnit = at.Int(tokens[2], 1, kMaxSize, "the tile size");
            auto options = at.Options(tokens, 3, {"columns"});
            // There is no default, because ArtBuilder divides by the column count to place the
            // tiles.
            if (!options.count("columns"))
            {
                at.Fail("a tileset needs \"columns N\"");
            }
            source.columns = at.Int(options["columns"], 1, 256, "columns");
        }
        else
        {
            at.Fail("the source starts with \"sheet NAME PIXELS_PER_UNIT\" or \"tileset NAME TILE_SIZE "
                    "columns N\"");
        }
        if (!IsName(tokens[1]))
        {
            at.Fail("\"" + std::string(tokens[1]) + "\" is not a name (letters, digits, '_')");
        }
        source.name = std::string(tokens[1]);
    }

    // All palette blocks of a source add to this one palette, and a grid sees only the entries
    // that stand above it.
    Palette local;
    std::set<std::string, std::less<>> names;
    // Set by a "row" line and used up by the next frame. Two "row" lines in succession act as one,
    // and a palette block in between does not clear the mark.
    bool rowPending = false;
    int rowLine = 0;
    while (reader.NextDirective(s, number))
    {
        const Context at{file, number};
        const auto tokens = Tokens(s);
        const std::string_view word = tokens[0];
        if (word == "palette" && tokens.size() == 1)
        {
            ReadPaletteEntries(reader, file, local, &shared);
            continue;
        }
        if (word == "row" && tokens.size() == 1 && source.kind == ArtKind::Sheet)
        {
            rowPending = true;
            rowLine = number;
            continue;
        }
        // A frame may carry options after its size, but a tile takes nothing beyond its name. A
        // "row" line in a tileset also ends up in the error below.
        const bool isFrame = word == "frame" && source.kind == ArtKind::Sheet && tokens.size() >= 3;
        const bool isTile = word == "tile" && source.kind == ArtKind::Tileset && tokens.size() == 2;
        if (!isFrame && !isTile)
        {
            at.Fail("expected " +
                    std::string(source.kind == ArtKind::Sheet ? "\"frame NAME WxH ...\", \"row\""
                                                              : "\"tile NAME\"") +
                    " or \"palette\", got \"" + std::string(s) + "\"");
        }
        ArtFrame frame;
        frame.name = std::string(tokens[1]);
        frame.line = number;
        if (!IsName(frame.name))
        {
            at.Fail("\"" + frame.name + "\" is not a name (letters, digits, '_')");
        }
        // Names must be unique within a source, since they are the keys of the sheet's JSON and
        // the way tiles are found.
        if (!names.insert(frame.name).second)
        {
            at.Fail("\"" + frame.name + "\" is defined twice");
        }
        // Tiles are squares of the tile size and keep these values; a frame replaces them with its
        // own size.
        int width = source.pixelsPerUnit;
        int height = source.pixelsPerUnit;
        int scale = 1;
        int repeat = 1;
        if (isFrame)
        {
            const std::string_view size = tokens[2];
            // Splits at the first 'x': "32x48" gives 32 and 48, while "32x48x2" fails because
            // "48x2" is not a whole number.
            const size_t x = size.find('x');
            if (x == std::string_view::npos)
            {
                at.Fail("the frame size is WIDTHxHEIGHT, got \"" + std::string(size) + "\"");
            }
            width = at.Int(size.substr(0, x), 1, kMaxSize, "the frame width");
            height = at.Int(size.substr(x + 1), 1, kMaxSize, "the frame height");
            auto options = at.Options(tokens, 3, {"pivot", "scale", "repeat"});
            if (options.count("pivot"))
            {
                frame.pivot = at.ReadPivot(options["pivot"]);
            }
            if (options.count("scale"))
            {
                scale = at.Int(options["scale"], 1, kMaxFactor, "scale");
            }
            if (options.count("repeat"))
            {
                repeat = at.Int(options["repeat"], 1, kMaxFactor, "repeat");
            }
        }
        // A frame's own pivot wins over the sheet's. Tiles have neither, so theirs stays empty.
        if (!frame.pivot)
        {
            frame.pivot = defaultPivot;
        }
        frame.startsRow = rowPending;
        rowPending = false;
        // Must come before any other read, as the rows follow the header directly. A comment or
        // blank line between the two would be taken as the first row.
        Image grid = ReadGrid(reader, at, frame.name, width, height, local, shared);
        // The size in the header counts keys and rows as written, so enlarging has to wait until
        // the grid is read. ArtBuilder then lays the frame out by its final size.
        if (scale > 1)
        {
            grid = grid.Scaled(scale);
        }
        if (repeat > 1)
        {
            grid = grid.RepeatedAcross(repeat);
        }
        frame.pixels = std::move(grid);
        source.frames.push_back(std::move(frame));
    }
    // The mark would have no effect without a frame to carry it, so it is reported at its own
    // line.
    if (rowPending)
    {
        throw ArtError(file, rowLine, "\"row\" with no frame after it");
    }
    if (source.frames.empty())
    {
        // With no frame read, `number` still holds the line of the last directive seen, which may
        // be the header.
        throw ArtError(file, number,
                       "the source defines no " +
                           std::string(source.kind == ArtKind::Sheet ? "frame" : "tile"));
    }
    return source;
}

} // namespace pixelart
