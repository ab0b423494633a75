#pragma once

#include "engine/data/Json.h"
#include "engine/data/tiled/TiledProperties.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine
{

class ComponentRegistry;

/// Turns custom properties named "Component.field" into designer-field values, the way scene data
/// writes them: colours "#aarrggbb" become "#rrggbbaa", files become paths relative to the assets folder,
/// object ids become the scene path of the object placed for them, and text holding a list ("[1, 2]")
/// becomes that list for fields that are not text.
class TiledFieldValues
{
public:
    /// Where the object placed for a map object id will be found.
    struct PlacedObject
    {
        std::string path;       ///< scene path
        bool ambiguous = false; ///< another object or layer shares that path
    };

    /// `mapFile` names the map in messages and anchors file properties.
    TiledFieldValues(std::string mapFile, std::filesystem::path assetsRoot, const ComponentRegistry& registry,
                     std::map<int, PlacedObject> placed);

    /// Splits "Component.field" or "child/path:Component.field" at its last dot into the override key
    /// ("Component" / "child/path:Component") and the field. False when the name has no such dot.
    static bool SplitFieldName(const std::string& name, std::string& key, std::string& field);

    /// The designer-field value of `property` for field `field` of component type `component`; null for an
    /// unset colour or object. Throws DataError naming the map, `where` and the property.
    Json ToField(const TiledProperty& property, const std::string& component, const std::string& field,
                 const std::string& where) const;

private:
    std::string m_mapFile;
    std::filesystem::path m_assetsRoot;
    const ComponentRegistry& m_registry;
    std::map<int, PlacedObject> m_placed;
};

} // namespace engine
