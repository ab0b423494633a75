#pragma once

#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace engine
{

/// Reads a designer field written as one of `names`; any other value fails the load naming the field and
/// the names it accepts.
template <class E>
E ReadEnumField(const Json& v, LoadContext& ctx, const std::string& field,
                std::initializer_list<std::pair<const char*, E>> names)
{
    std::string accepted;
    for (const auto& [name, value] : names)
    {
        if (v.is_string() && v.get<std::string>() == name)
        {
            return value;
        }
        accepted += (accepted.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    ctx.Fail(field, "expects one of " + accepted + ", got " + Excerpt(v));
    return names.begin()->second;
}

} // namespace engine
