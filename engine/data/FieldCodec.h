#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ProjectSettings.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

/// How a designer field of type T is read from scene data. Specialise for new field types; every Read
/// throws (through ctx.Fail) naming the field when the value has the wrong type.
template <class T, class Enable = void> struct FieldCodec;

/// The values a number field accepts. A float field with no range of its own is still finite and within
/// +-kLimit, so no field can carry a value that the physics or the frame loop cannot work with; a field
/// that needs tighter bounds (a size above 0, a fraction) registers its own.
struct FieldRange
{
    /// The default bound of every float and vector field, in the field's own unit.
    static constexpr double kLimit = 1e6;
    double min = -kLimit;
    double max = kLimit;

    /// The whole range of a 32-bit integer: the default of integer fields.
    static constexpr FieldRange Int32()
    {
        return {double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())};
    }
    /// At least `minimum` (and at most the default limit).
    static constexpr FieldRange AtLeast(double minimum) { return {minimum, kLimit}; }
};

namespace detail
{
/// `v` as a finite number inside `range`; fails naming `field` otherwise.
double ReadNumber(const Json& v, const FieldRange& range, LoadContext& ctx, const std::string& field);
/// Text for a range in messages: "from 0 to 1".
std::string DescribeRange(const FieldRange& range);
} // namespace detail

template <> struct FieldCodec<int32_t>
{
    static constexpr const char* kTypeName = "int";
    static void Read(const Json& v, int32_t& out, LoadContext& ctx, const std::string& field,
                     const FieldRange& range = FieldRange::Int32())
    {
        const std::optional<int64_t> n = IntegerIn(v, int64_t(range.min), int64_t(range.max));
        if (!n)
        {
            const bool whole = range.min <= FieldRange::Int32().min && range.max >= FieldRange::Int32().max;
            ctx.Fail(field, (whole ? std::string("expects a 32-bit integer")
                                   : "expects a whole number " + detail::DescribeRange(range)) +
                                ", got " + Excerpt(v));
        }
        out = int32_t(*n);
    }
};

template <> struct FieldCodec<float>
{
    static constexpr const char* kTypeName = "float";
    static void Read(const Json& v, float& out, LoadContext& ctx, const std::string& field,
                     const FieldRange& range = {})
    {
        out = float(detail::ReadNumber(v, range, ctx, field));
    }
};

template <> struct FieldCodec<bool>
{
    static constexpr const char* kTypeName = "bool";
    static void Read(const Json& v, bool& out, LoadContext& ctx, const std::string& field)
    {
        if (!v.is_boolean())
        {
            ctx.Fail(field, "expects true or false, got " + Excerpt(v));
        }
        out = v.get<bool>();
    }
};

template <> struct FieldCodec<std::string>
{
    static constexpr const char* kTypeName = "text";
    static void Read(const Json& v, std::string& out, LoadContext& ctx, const std::string& field)
    {
        if (!v.is_string())
        {
            ctx.Fail(field, "expects text, got " + Excerpt(v));
        }
        out = v.get<std::string>();
    }
};

namespace detail
{
/// Reads an array of 2..4 numbers into `out`; missing trailing entries keep their value.
void ReadNumbers(const Json& v, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                 const std::string& field, const FieldRange& range = {});
} // namespace detail

template <> struct FieldCodec<Vector2>
{
    static constexpr const char* kTypeName = "vector2";
    static void Read(const Json& v, Vector2& out, LoadContext& ctx, const std::string& field,
                     const FieldRange& range = {})
    {
        float n[2] = {out.x, out.y};
        detail::ReadNumbers(v, n, 2, 2, ctx, field, range);
        out = {n[0], n[1]};
    }
};

template <> struct FieldCodec<Vector3>
{
    static constexpr const char* kTypeName = "vector3";
    static void Read(const Json& v, Vector3& out, LoadContext& ctx, const std::string& field,
                     const FieldRange& range = {})
    {
        float n[3] = {out.x, out.y, 0.0f};
        detail::ReadNumbers(v, n, 2, 3, ctx, field, range);
        out = {n[0], n[1], n[2]};
    }
};

/// Colours are [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color>
{
    static constexpr const char* kTypeName = "colour";
    static void Read(const Json& v, Color& out, LoadContext& ctx, const std::string& field);
};

/// Layer masks are an integer bit set or a list of layer names/numbers.
template <> struct FieldCodec<LayerMask>
{
    static constexpr const char* kTypeName = "layer mask";
    static void Read(const Json& v, LayerMask& out, LoadContext& ctx, const std::string& field);
};

namespace detail
{
/// Reads a reference path (null = unset) and queues its resolution for when every object of the load
/// exists; `assign` gets the object the path names and stores whatever the field keeps of it.
template <class R>
void ReadReferencePath(const Json& v, R& out, LoadContext& ctx, const std::string& field,
                       std::function<void(R&, GameObject&, LoadContext&, const std::string& path)> assign)
{
    if (v.is_null())
    {
        out.Reset();
        return;
    }
    if (!v.is_string())
    {
        ctx.Fail(field, "expects an object path, got " + Excerpt(v));
    }
    LoadContext* c = &ctx;
    std::string where = ctx.objectPath;
    std::string path = v.get<std::string>();
    ctx.fixups.push_back(
        [c, where, path, field, &out, assign]
        {
            c->objectPath = where;
            assign(out, c->ResolvePath(path, field), *c, path);
        });
}
} // namespace detail

/// A reference to an object by path; null leaves it unset. Resolved once every object of the load exists.
template <> struct FieldCodec<Ref<GameObject>>
{
    static constexpr const char* kTypeName = "object reference";
    static void Read(const Json& v, Ref<GameObject>& out, LoadContext& ctx, const std::string& field)
    {
        detail::ReadReferencePath<Ref<GameObject>>(
            v, out, ctx, field,
            [](Ref<GameObject>& o, GameObject& target, LoadContext&, const std::string&) { o = &target; });
    }
};

/// A reference to a component: the path of its object; the first component of type T there.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>
{
    static constexpr const char* kTypeName = "component reference";
    static void Read(const Json& v, Ref<T>& out, LoadContext& ctx, const std::string& field)
    {
        detail::ReadReferencePath<Ref<T>>(
            v, out, ctx, field,
            [field](Ref<T>& o, GameObject& target, LoadContext& c, const std::string& path)
            {
                T* component = target.GetComponent<T>();
                if (component == nullptr)
                {
                    c.Fail(field, "object \"" + path + "\" has no component of the required type");
                }
                o = component;
            });
    }
};

/// An asset by name (prefab, sound clip, sprite, controller, material), loaded through Assets.
template <class T> struct FieldCodec<std::shared_ptr<const T>>
{
    static constexpr const char* kTypeName = "asset";
    static void Read(const Json& v, std::shared_ptr<const T>& out, LoadContext& ctx, const std::string& field)
    {
        if (v.is_null())
        {
            out.reset();
            return;
        }
        if (!v.is_string())
        {
            ctx.Fail(field, "expects an asset name, got " + Excerpt(v));
        }
        try
        {
            out = ctx.assets.Load<T>(v.get<std::string>());
        }
        catch (const DataError& e)
        {
            ctx.Fail(field, std::string("cannot load asset \"") + v.get<std::string>() + "\": " + e.what());
        }
    }
};

template <class T> struct FieldCodec<std::vector<T>>
{
    static constexpr const char* kTypeName = "list";
    template <class... Range>
    static void Read(const Json& v, std::vector<T>& out, LoadContext& ctx, const std::string& field,
                     const Range&... range)
    {
        if (!v.is_array())
        {
            ctx.Fail(field, "expects a list, got " + Excerpt(v));
        }
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
        {
            FieldCodec<T>::Read(v[i], out[i], ctx, field + "[" + std::to_string(i) + "]", range...);
        }
    }
};

} // namespace engine
