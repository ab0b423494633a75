#pragma once

#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"

namespace engine
{

class GameObject;
class Component;

/// Builds game objects from their data description:
///
///     { "name": "Player", "tag": "Player", "layer": 8 | "Player", "active": true,
///       "position": [x, y, z], "rotation": [ex, ey, ez] (degrees), "scale": [sx, sy, sz],
///       "components": [ { "type": "Health", "enabled": true, "<field>": value, ... } ],
///       "children": [ <object>, ... ] }
///
/// or a prefab instance, whose members override the prefab's:
///
///     { "prefab": "Hero", "name": ..., "position": ..., "active": ...,
///       "overrides": { "Health": { "<field>": value }, "GroundCheck:Transform"... } }
///
/// where an override key is "Component" for the instance root or "child/path:Component" for a
/// descendant. Other kinds (e.g. { "map": "level1.tmj" }) go to handlers in the ComponentRegistry.
class ObjectBuilder
{
public:
    /// Builds one object tree under `parent` (null = scene root). Returns null only for object kinds
    /// that produce no single root.
    static GameObject* Build(const Json& desc, GameObject* parent, LoadContext& ctx);
    /// Reads the designer fields of `component` from `fields` (every member but "type"/"enabled").
    static void ReadFields(Component& component, const std::string& typeName, const Json& fields,
                           LoadContext& ctx);

private:
    static GameObject* BuildChecked(const Json& desc, GameObject* parent, LoadContext& ctx);
};

} // namespace engine
