#pragma once

#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"
#include "engine/data/tiled/TiledFieldValues.h"
#include "engine/data/tiled/TiledMap.h"

#include <memory>
#include <set>
#include <string>

namespace engine
{

class GameObject;

/// Builds the objects a map stands for, through the same object builder as scene data:
///
/// - the map's root object, from the scene's desc {"map": ..., "name", "position", ...}: the map's
///   bottom-left corner stands at its position, one world unit is "pixelsPerUnit" map pixels (a map
///   property, default the tile width, so that one tile is one unit); the map property "difficulty" (a
///   string: what the level teaches and asks) is for designers and is not read;
/// - one child per layer, groups included, at the layer's offset; a tile layer gets one TilemapRenderer per
///   tileset it uses, its sorting order counting up from 0 in drawing order; a tile layer whose property
///   "collision" is true, or that is named "Ground" without saying otherwise, also gets a
///   TileBoxesCollider2D of merged boxes on the physics layer named by "physicsLayer" (default "Ground");
///   "oneWay": true makes it a one-way platform (boxes used by a PlatformEffector2D);
/// - under an object layer, one object per map object at its anchor: a prefab instance when the object
///   has a "prefab" property or a class/type (the prefab's name), else an empty marker object.
///
/// The scene's map entry may add components to layers, {"layerComponents": {"Platforms": [{"type": ...}]}},
/// keyed by layer path: for components that refer to the scene's own objects, which the map cannot name.
///
/// Properties "Component.field" ("child/path:Component.field" on prefab instances) set designer fields:
/// on a prefab instance they override the prefab's, elsewhere they add or configure components of the
/// layer or marker object. Object properties "tag", "layer" and "active" set those members. Every error
/// names the map, the layer and the object.
class TiledMapBuilder
{
public:
    /// `ctx` is the load the map is part of; its fix-ups finish the map's references and checks.
    TiledMapBuilder(const TiledMap& map, LoadContext& ctx);
    ~TiledMapBuilder();

    /// Builds the map under `parent` (null = scene root). Returns the map's root object, or null when a
    /// check run could not build it.
    GameObject* Build(const Json& desc, GameObject* parent);

private:
    struct State;

    void ReadMapProperties();
    std::map<int, TiledFieldValues::PlacedObject> PlanPaths(const std::string& rootPath) const;
    void BuildLayers(const std::vector<TiledLayer>& layers, GameObject& parent, bool topLevel, float opacity,
                     bool visible);
    Json DescribeLayer(const TiledLayer& layer, bool topLevel) const;
    void AddPropertyComponents(const TiledLayer& layer, Json& components) const;
    Json DescribeObject(const TiledObject& object, const std::string& where) const;
    void AddComponentFields(const TiledProperty& p, const std::string& key, const std::string& field,
                            Json& components, const std::string& where) const;
    GameObject* BuildGuarded(const std::string& where, const Json& desc, GameObject* parent);
    void Report(const DataError& error) const;

    const TiledMap& m_map;
    LoadContext& m_outer;
    std::shared_ptr<State> m_state;
    std::unique_ptr<TiledFieldValues> m_values;
    float m_pixelsPerUnit = 1.0f;
    Json m_layerComponents = Json::object();
    std::set<std::string> m_layersSeen;
    int m_sortingOrder = 0;
};

} // namespace engine
