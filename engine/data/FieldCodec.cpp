#include "engine/data/FieldCodec.h"

namespace engine
{

namespace detail
{
void ReadNumbers(const Json& v, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                 const std::string& field)
{
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    {
        ctx.Fail(field, "expects a list of " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                            " numbers, got " + v.dump());
    }
    for (size_t i = 0; i < v.size(); ++i)
    {
        if (!v[i].is_number())
        {
            ctx.Fail(field, "expects numbers, got " + v.dump());
        }
        out[i] = v[i].get<float>();
    }
}
} // namespace detail

void FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext& ctx, const std::string& field)
{
    if (v.is_string())
    {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
        {
            auto channel = [&](size_t at)
            {
                return float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            return;
        }
        ctx.Fail(field, "expects a colour \"#rrggbb\" or \"#rrggbbaa\", got " + v.dump());
    }
    float n[4] = {out.r, out.g, out.b, 1.0f};
    detail::ReadNumbers(v, n, 3, 4, ctx, field);
    out = {n[0], n[1], n[2], n[3]};
}

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, LoadContext& ctx, const std::string& field)
{
    if (v.is_number_integer())
    {
        out.value = uint32_t(v.get<int64_t>() & 0xffffffff);
        return;
    }
    if (!v.is_array())
    {
        ctx.Fail(field, "expects a list of layers, got " + v.dump());
    }
    out.value = 0;
    for (const auto& layer : v)
    {
        int n = -1;
        if (layer.is_number_integer())
        {
            n = layer.get<int>();
        }
        else if (layer.is_string())
        {
            n = LayerMask::NameToLayer(layer.get<std::string>());
        }
        if (n < 0 || n > 31)
        {
            ctx.Fail(field, "unknown layer " + layer.dump());
        }
        out.value |= 1u << n;
    }
}

} // namespace engine
