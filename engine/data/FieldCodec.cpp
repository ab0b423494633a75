/*
 * Turns JSON values into numbers, number lists, colours and layer masks, with a range check on the
 * numbers. Scalars and lists both end in ReadNumber, so they share one finite-and-in-range rule. A
 * value that does not fit leaves through ctx.Fail, which throws, so the code after such a call can
 * rely on the check.
 */
#include "engine/data/FieldCodec.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace engine
{

namespace detail
{
std::string DescribeRange(const FieldRange& range)
{
    // With the default precision of 6 the limit 1e6 would print as "1e+06"; 10 digits give
    // "1000000" and also hold a full 32-bit integer.
    std::ostringstream text;
    text << std::setprecision(10) << "from " << range.min << " to " << range.max;
    return text.str();
}

double ReadNumber(const Json& v, const FieldRange& range, LoadContext& ctx, const std::string& field)
{
    if (!v.is_number())
    {
        ctx.Fail(field, "expects a number, got " + Excerpt(v));
    }
    const double d = v.get<double>();
    // Also keeps the value inside a float: a larger one would not convert.
    if (!std::isfinite(d) || d < range.min || d > range.max)
    {
        ctx.Fail(field, "expects a number " + DescribeRange(range) + ", got " + Excerpt(v));
    }
    return d;
}

void ReadNumbers(const Json& v, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                 const std::string& field, const FieldRange& range)
{
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    {
        ctx.Fail(field, "expects a list of " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                            " numbers, got " + Excerpt(v));
    }
    // Only the entries present are written, so the caller presets `out` with the defaults for the
    // optional trailing ones.
    for (size_t i = 0; i < v.size(); ++i)
    {
        if (!v[i].is_number())
        {
            ctx.Fail(field, "expects numbers, got " + Excerpt(v));
        }
        out[i] = float(ReadNumber(v[i], range, ctx, field));
    }
}
} // namespace detail

void FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext& ctx, const std::string& field)
{
    if (v.is_string())
    {
        std::string s = v.get<std::string>();
        // The digit check starts after the '#' and rejects signs and spaces, which std::stoi would
        // otherwise accept.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
        {
            // `at` is the position of a two-digit pair: "#ff8000" gives 255/255 = 1, 128/255 =
            // about 0.5 and 0, with alpha 1.
            auto channel = [&](size_t at)
            {
                return float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            return;
        }
        ctx.Fail(field, "expects a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Excerpt(v));
    }
    // Alpha is preset to 1, not to the old out.a, so a three-number list is opaque.
    float n[4] = {out.r, out.g, out.b, 1.0f};
    detail::ReadNumbers(v, n, 3, 4, ctx, field, FieldRange{0.0, 1.0});
    out = {n[0], n[1], n[2], n[3]};
}

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, LoadContext& ctx, const std::string& field)
{
    if (v.is_number_integer())
    {
        // A bit set fits 32 bits; -1 (every layer) is how masks are often written.
        const std::optional<int64_t> n = IntegerIn(v, std::numeric_limits<int32_t>::min(), 0xffffffffll);
        if (!n)
        {
            ctx.Fail(field, "expects a 32-bit layer mask, got " + Excerpt(v));
        }
        // Keeps the low 32 bits, so -1 becomes 0xffffffff.
        out.value = uint32_t(*n & 0xffffffff);
        return;
    }
    if (!v.is_array())
    {
        ctx.Fail(field, "expects a list of layers, got " + Excerpt(v));
    }
    // The list replaces the old mask, and an empty list selects no layer. [0, 3] gives 1 | 8 = 9.
    out.value = 0;
    for (const auto& layer : v)
    {
        // Stays -1 for an entry that is neither integer nor text, so the range check below rejects
        // it too.
        int n = -1;
        if (layer.is_number_integer())
        {
            n = int(IntegerIn(layer, 0, 31).value_or(-1));
        }
        else if (layer.is_string())
        {
            n = LayerMask::NameToLayer(layer.get<std::string>());
        }
        if (n < 0 || n > 31)
        {
            ctx.Fail(field, "unknown layer " + Excerpt(layer));
        }
        out.value |= 1u << n;
    }
}

} // namespace engine
