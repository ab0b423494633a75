#pragma once

#include "tools/pixelart/Image.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pixelart
{

/// The colours a pixel grid may use, each named by one printable character.
class Palette
{
public:
    /// Binds `key` to `colour`. Throws ArtError (at file:line) when the key is already bound, here or in
    /// `shared`, or is not a usable key: blanks and '#' are never keys, so grids and comments stay apart.
    void Add(char key, Rgba colour, const std::string& file, int line, const Palette* shared = nullptr);
    /// The colour of `key`, or nothing when the key is unbound.
    std::optional<Rgba> Find(char key) const;
    /// "transparent", "#rrggbb" or "#rrggbbaa" (hex digits in either case); nothing for any other text.
    static std::optional<Rgba> ParseColour(std::string_view text);

private:
    std::map<char, Rgba> m_colours;
};

} // namespace pixelart
