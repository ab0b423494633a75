/*
 * Binds single characters to colours and turns colour text into RGBA values. Add reports a bad or
 * repeated key by throwing, while Find and ParseColour return an empty optional and leave the
 * reaction to the caller.
 */
#include "tools/pixelart/Palette.h"

#include "tools/pixelart/ArtError.h"

namespace pixelart
{

void Palette::Add(char key, Rgba colour, const std::string& file, int line, const Palette* shared)
{
    if (key <= ' ' || key > '~' || key == '#')
    {
        throw ArtError(file, line, std::string("'") + key + "' cannot be a palette key");
    }
    // `shared` is consulted only for this clash test; Find searches this palette's own map alone.
    if (m_colours.count(key) || (shared && shared->Find(key)))
    {
        throw ArtError(file, line, std::string("palette key '") + key + "' is already bound");
    }
    m_colours.emplace(key, colour);
}

std::optional<Rgba> Palette::Find(char key) const
{
    auto it = m_colours.find(key);
    if (it == m_colours.end())
    {
        return std::nullopt;
    }
    return it->second;
}

std::optional<Rgba> Palette::ParseColour(std::string_view text)
{
    if (text == "transparent")
    {
        return Rgba{0, 0, 0, 0};
    }
    // The length test comes first, so text[0] is not read from empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    {
        return std::nullopt;
    }
    auto hex = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
        {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f')
        {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F')
        {
            return c - 'A' + 10;
        }
        return -1;
    };
    // Alpha starts at 255, which makes the seven-character form opaque.
    uint8_t channel[4] = {0, 0, 0, 255};
    // Seven characters give three rounds, nine give four. For "#ff8000", round 1 reads '8' and '0'
    // and stores 128.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        const int hi = hex(text[1 + i * 2]);
        const int lo = hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
        {
            return std::nullopt;
        }
        channel[i] = uint8_t(hi * 16 + lo);
    }
    return Rgba{channel[0], channel[1], channel[2], channel[3]};
}

} // namespace pixelart
