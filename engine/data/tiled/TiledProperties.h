#pragma once

#include "engine/data/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class TiledJsonReader;

/// One custom property as the map editor saves it.
struct TiledProperty
{
    std::string name;
    /// "string", "int", "float", "bool", "color" ("#aarrggbb", or "" for none), "file" (relative to the
    /// file it was read from), "object" (an object id, 0 = none) or "class" (an object of members).
    std::string type;
    Json value;
};

/// The custom properties of a map, layer, tileset or object, in the order they were saved.
class TiledProperties
{
public:
    /// Reads the "properties" member of `owner`: the list form [{name, type, value}] of current editors,
    /// or the older object form {name: value} with "propertytypes". Fails through `owner` naming the
    /// property when its value does not match its type.
    static TiledProperties Read(const TiledJsonReader& owner);

    /// The property named `name`, or null.
    const TiledProperty* Find(std::string_view name) const;
    /// Every property, in file order.
    const std::vector<TiledProperty>& All() const { return m_properties; }
    /// True when there are none.
    bool Empty() const { return m_properties.empty(); }

    /// Adds or replaces a property (object templates and tests).
    void Set(TiledProperty property);

private:
    std::vector<TiledProperty> m_properties;
};

} // namespace engine
