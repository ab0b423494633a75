/*
 * Turns a parsed map into game objects by writing a JSON description of each layer and object and
 * handing it to ObjectBuilder. Build reads the map properties first, since layer and object
 * positions are divided by m_pixelsPerUnit, then creates the root, plans the objects' paths and
 * walks the layer tree, building a layer before its objects and child layers. The root goes
 * through the caller's context, layers and objects through the private one in State, so that their
 * errors can be relabelled with the place in the map. A check run collects errors and goes on;
 * otherwise Report throws the first.
 */
#include "engine/data/tiled/TiledMapBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/tiled/TiledTileLayerComponents.h"

#include <set>
#include <utility>

namespace engine
{

/// The map's own load context: it outlives the builder so that the references and checks it queued run
/// with the rest of the load.
struct TiledMapBuilder::State
{
    State(const std::string& file, LoadContext& outer) : ctx(file, outer.assets, outer.registry)
    {
        // Both contexts collect or throw alike, so a check run stays a check run inside the map.
        ctx.collectErrors = outer.collectErrors;
        // The context points into this same State, so a State must stay at one address; the
        // builder and the queued fix-up share it through a shared_ptr instead of copying it.
        ctx.errors = &errors;
    }
    LoadContext ctx;
    std::vector<DataError> errors;
};

namespace
{

std::string LayerWhere(const TiledLayer& layer)
{
    return "layer \"" + layer.path + "\"";
}

std::string ObjectWhere(const TiledLayer& layer, const TiledObject& o)
{
    return LayerWhere(layer) + ", object " + std::to_string(o.id) +
           (o.name.empty() ? "" : " \"" + o.name + "\"");
}

/// The message of `e` without its "file: where: " prefix.
std::string MessageOf(const DataError& e)
{
    // Rebuilds the prefix from the error's own parts: file "a.tmj" and place "layer" give "a.tmj:
    // layer: ", and an empty place gives "a.tmj: ". Text that does not start with it is returned
    // whole.
    const std::string prefix = e.File() + (e.Where().empty() ? "" : ": " + e.Where()) + ": ";
    const std::string what = e.what();
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

// A text "prefab" property wins over the object's class even when it is empty, so an empty one
// turns an object with a class into a marker. A value that is not text falls back to the class
// here, because PlanPaths asks before DescribeObject has checked the property's type.
std::string PrefabOf(const TiledObject& o)
{
    const TiledProperty* p = o.properties.Find("prefab");
    return p != nullptr && p->value.is_string() ? p->value.get<std::string>() : o.type;
}

// PlanPaths and DescribeObject both take the name from here; if they differed, planned paths would
// not match the objects built. An unnamed object takes its prefab's name, and without a prefab
// object 7 becomes "Object 7".
std::string PlacedName(const TiledObject& o)
{
    if (!o.name.empty())
    {
        return o.name;
    }
    const std::string prefab = PrefabOf(o);
    return prefab.empty() ? "Object " + std::to_string(o.id) : prefab;
}

Json Pair(float x, float y)
{
    return Json::array({x, y});
}

} // namespace

// Map and context are kept by reference and must outlive the builder; only the State may live
// longer than it.
TiledMapBuilder::TiledMapBuilder(const TiledMap& map, LoadContext& ctx)
    : m_map(map), m_outer(ctx), m_state(std::make_shared<State>(map.file, ctx))
{
}

TiledMapBuilder::~TiledMapBuilder() = default;

// Returns normally in a check run, so a caller must skip the failed item itself after calling
// this. Without an error list to fill, the error is thrown.
void TiledMapBuilder::Report(const DataError& error) const
{
    if (m_outer.collectErrors && m_outer.errors != nullptr)
    {
        m_outer.errors->push_back(error);
        return;
    }
    throw error;
}

// Throws at the first bad property, which makes Build give up before it has created anything: with
// a wrong scale no position would be right.
void TiledMapBuilder::ReadMapProperties()
{
    // Default scale: with tiles 16 pixels wide, 16 pixels make one unit and a tile is one unit
    // wide.
    m_pixelsPerUnit = float(m_map.tileWidth);
    for (const TiledProperty& p : m_map.properties.All())
    {
        if (p.name == "difficulty")
        {
            // The designer's one line on what the level teaches and asks; for people, not for the game.
            if (p.type != "string")
            {
                throw DataError(m_map.file, "", "map property \"difficulty\" must be of type string");
            }
            continue;
        }
        if (p.name != "pixelsPerUnit")
        {
            throw DataError(m_map.file, "",
                            "unknown map property \"" + p.name + "\" (known: pixelsPerUnit, difficulty)");
        }
        // Outside this range a map's pixels turn into positions the physics cannot hold.
        constexpr double kMin = 0.01;
        constexpr double kMax = 10000.0;
        // The number test comes before the conversions, which need a numeric value. The range is
        // written as a negated "inside" test so that a value that compares false with everything
        // is refused too.
        if ((p.type != "float" && p.type != "int") || !p.value.is_number() ||
            !(p.value.get<double>() >= kMin && p.value.get<double>() <= kMax))
        {
            throw DataError(m_map.file, "",
                            "map property \"pixelsPerUnit\" expects a number from 0.01 to 10000, got " +
                                Excerpt(p.value));
        }
        m_pixelsPerUnit = p.value.get<float>();
    }
}

// The order matters: scale, root, planned paths, layers, then the check for unmatched
// "layerComponents" names and the queued fix-up. Null comes back when the map properties, the
// shape of "layerComponents" or the root fail; a failing layer or object is reported but leaves
// the root in place.
GameObject* TiledMapBuilder::Build(const Json& desc, GameObject* parent)
{
    try
    {
        ReadMapProperties();
    }
    catch (const DataError& e)
    {
        Report(e);
        return nullptr;
    }
    // Works on a copy, since keys meant for this builder are removed before the rest describes the
    // root as an ordinary object. A check passes an empty object, for which the erase does
    // nothing.
    Json rootData = desc;
    rootData.erase("map");
    if (const auto it = desc.find("layerComponents"); it != desc.end())
    {
        // Components the scene adds to the map's layers: the ones that reach the scene's own objects (the
        // hero, the camera rig), which a map checked on its own cannot name.
        if (!it->is_object())
        {
            Report(DataError(m_outer.file, "",
                             "\"layerComponents\" must map layer names to lists of components"));
            return nullptr;
        }
        m_layerComponents = *it;
        rootData.erase("layerComponents");
    }
    if (!rootData.contains("name"))
    {
        // An unnamed map takes its file name without folder and extension: "maps/level1.tmj"
        // becomes "level1".
        rootData["name"] = std::filesystem::path(m_map.file).stem().string();
    }
    // Members of the scene's map entry are the scene's business, so their errors name the scene.
    GameObject* root = ObjectBuilder::Build(rootData, parent, m_outer);
    if (root == nullptr)
    {
        return nullptr;
    }
    // Has to wait for the root, whose path begins each planned path, and has to come before
    // BuildLayers, whose property conversions go through m_values.
    m_values = std::make_unique<TiledFieldValues>(m_map.file, m_outer.assets.Root(), m_outer.registry,
                                                  PlanPaths(root->GetPath()));
    BuildLayers(m_map.layers, *root, true, 1.0f, true);
    // BuildLayers has noted the names it used, so what is left over matches no layer it reached;
    // this can be told only after the whole walk.
    for (const auto& [layer, components] : m_layerComponents.items())
    {
        if (!m_layersSeen.count(layer))
        {
            Report(DataError(m_map.file, "",
                             "\"layerComponents\" names layer \"" + layer + "\", which the map lacks"));
        }
    }
    // Queued rather than run here, so the map's references are resolved together with those of the
    // surrounding load. The lambda shares ownership of the State because the builder may be gone
    // by then, but holds the outer context as a plain pointer, so that context must still exist
    // when its fix-ups run.
    m_outer.fixups.push_back(
        [state = m_state, outer = &m_outer]
        {
            state->ctx.RunFixups();
            // The exchange empties the list while its errors are handed on, so none is passed on
            // twice.
            for (const DataError& e : std::exchange(state->errors, {}))
            {
                if (outer->collectErrors && outer->errors != nullptr)
                {
                    outer->errors->push_back(e);
                }
            }
        });
    return root;
}

// Works out each object's path before any layer is built, so that a property can refer to an
// object that comes later in the map. An entry is ambiguous when its path, its layer's path or its
// id occurs more than once: two objects "Coin" on the layer "Items" share one path with a count of
// 2, and both are marked.
std::map<int, TiledFieldValues::PlacedObject> TiledMapBuilder::PlanPaths(const std::string& rootPath) const
{
    std::map<int, TiledFieldValues::PlacedObject> placed;
    std::map<std::string, int> uses;
    std::set<int> repeatedIds; // hand-edited files: such an id cannot say which object it means
    // The lambda receives itself as an argument because it cannot name itself while it is being
    // defined.
    auto walk = [&](const auto& self, const std::vector<TiledLayer>& layers) -> void
    {
        for (const TiledLayer& layer : layers)
        {
            ++uses[rootPath + "/" + layer.path];
            for (const TiledObject& o : layer.objects)
            {
                const std::string path = rootPath + "/" + layer.path + "/" + PlacedName(o);
                // emplace keeps the first object with an id and refuses later ones; the refusal is
                // what reveals a repeated id.
                if (!placed.emplace(o.id, TiledFieldValues::PlacedObject{path, false}).second)
                {
                    repeatedIds.insert(o.id);
                }
                ++uses[path];
            }
            self(self, layer.children);
        }
    };
    walk(walk, m_map.layers);
    // Needs a second pass, as the counts are complete only once the whole tree has been walked.
    for (auto& [id, p] : placed)
    {
        // Cuts the object's name off the path: "Map/Items/Coin" gives "Map/Items".
        const std::string layerPath = p.path.substr(0, p.path.rfind('/'));
        p.ambiguous = uses[p.path] > 1 || uses[layerPath] > 1 || repeatedIds.count(id) != 0;
    }
    return placed;
}

// Gathers thrown and collected errors in one list and passes them on with `where` in front, so
// they point to a place in the map. Returns null when the build threw; callers then skip whatever
// would hang below.
GameObject* TiledMapBuilder::BuildGuarded(const std::string& where, const Json& desc, GameObject* parent)
{
    GameObject* go = nullptr;
    try
    {
        go = ObjectBuilder::Build(desc, parent, m_state->ctx);
    }
    catch (const DataError& e)
    {
        m_state->errors.push_back(e);
    }
    // The list is emptied before Report can throw, so the fix-up queued by Build does not meet
    // these errors again.
    for (const DataError& e : std::exchange(m_state->errors, {}))
    {
        // An error of the map's own file is rebuilt with its inner place appended, as in "layer
        // "Ground": components". One from another file keeps its full text as the message, so that
        // file stays named.
        Report(e.File() == m_map.file
                   ? DataError(m_map.file, where + (e.Where().empty() ? "" : ": " + e.Where()), MessageOf(e))
                   : DataError(m_map.file, where, e.what()));
    }
    return go;
}

// Sets one field on the components with type `key`, or adds such a component if there is none.
// "Mover.speed" followed by "Mover.range" therefore gives one Mover with two fields: the first
// property adds it, the second finds it.
void TiledMapBuilder::AddComponentFields(const TiledProperty& p, const std::string& key,
                                         const std::string& field, Json& components,
                                         const std::string& where) const
{
    if (key.find(':') != std::string::npos)
    {
        throw DataError(m_map.file, where,
                        "property \"" + p.name + "\": only prefab instances have children to set fields on");
    }
    const Json value = m_values->ToField(p, key, field, where);
    // A colour that converts to null sets nothing and does not add the component either.
    if (value.is_null() && p.type == "color")
    {
        return;
    }
    bool found = false;
    // No early exit: if several components have this type, each of them gets the value.
    for (Json& c : components)
    {
        if (c["type"] == key)
        {
            c[field] = value;
            found = true;
        }
    }
    if (!found)
    {
        components.push_back({{"type", key}, {field, value}});
    }
}

// Builds layers in file order and goes into a group's children before its next sibling. Opacity
// and visibility are handed down from the groups and used here for tile layers; objects are built
// whether or not their layer is visible.
void TiledMapBuilder::BuildLayers(const std::vector<TiledLayer>& layers, GameObject& parent, bool topLevel,
                                  float opacity, bool visible)
{
    for (const TiledLayer& layer : layers)
    {
        const std::string where = LayerWhere(layer);
        // Opacity multiplies down the tree: a layer at 0.5 in a group at 0.5 is drawn at 0.25. One
        // hidden group hides the tile layers below it.
        const float layerOpacity = opacity * layer.opacity;
        const bool layerVisible = visible && layer.visible;
        Json desc;
        try
        {
            desc = DescribeLayer(layer, topLevel);
            if (layer.kind == TiledLayer::Kind::Tiles)
            {
                // The counter is a member, so numbering runs on through nested groups, and only
                // tile layers take a number: tiles, objects, tiles get 0, none, 1.
                TiledTileLayerComponents::Options options{m_pixelsPerUnit, m_outer.assets.Root(),
                                                          m_sortingOrder++, layerOpacity, layerVisible};
                TiledTileLayerComponents::AddComponents(m_map, layer, options, desc);
            }
            // Runs after the tile components are in place, so a "Component.field" property can
            // configure one of them instead of adding a second. The scene's components come last
            // and are appended as they are, out of reach of the map's properties.
            AddPropertyComponents(layer, desc["components"]);
            if (const auto it = m_layerComponents.find(layer.path); it != m_layerComponents.end())
            {
                // Noted before the shape is checked, so a badly formed entry is not also reported
                // as naming a layer the map lacks.
                m_layersSeen.insert(layer.path);
                if (!it->is_array())
                {
                    throw DataError(m_map.file, where, "\"layerComponents\" for this layer must be a list");
                }
                for (const Json& component : *it)
                {
                    desc["components"].push_back(component);
                }
            }
        }
        catch (const DataError& e)
        {
            Report(e);
            // Skips the layer's objects and child layers as well, since they would have no parent.
            continue;
        }
        GameObject* go = BuildGuarded(where, desc, &parent);
        if (go == nullptr)
        {
            continue;
        }
        for (const TiledObject& o : layer.objects)
        {
            const std::string objectWhere = ObjectWhere(layer, o);
            Json objectData;
            try
            {
                objectData = DescribeObject(o, objectWhere);
            }
            catch (const DataError& e)
            {
                Report(e);
                // A bad object costs only itself; its siblings are still built.
                continue;
            }
            BuildGuarded(objectWhere, objectData, go);
        }
        BuildLayers(layer.children, *go, false, layerOpacity, layerVisible);
    }
}

Json TiledMapBuilder::DescribeLayer(const TiledLayer& layer, bool topLevel) const
{
    // Top-level layers hang from the map's top-left corner; nested ones from their group.
    const float top = topLevel ? float(m_map.height * m_map.tileHeight) / m_pixelsPerUnit : 0.0f;
    // Map y grows downwards and world y upwards, hence the subtraction. With 20 rows of 16-pixel
    // tiles at 16 pixels per unit, top is 20, and a top-level layer offset 32 pixels down stands
    // at y = 18; in a group the same offset gives -2.
    Json desc = {{"name", layer.name},
                 {"position", Pair(layer.offset.x / m_pixelsPerUnit, top - layer.offset.y / m_pixelsPerUnit)},
                 {"components", Json::array()}};
    for (const TiledProperty& p : layer.properties.All())
    {
        std::string key;
        std::string field;
        if (TiledFieldValues::SplitFieldName(p.name, key, field))
        {
            continue; // added once the layer's own components are in place
        }
        // These three are only checked here for place and type; their values are not copied into
        // the description.
        const bool tileProperty = p.name == "collision" || p.name == "oneWay" || p.name == "physicsLayer";
        if (!tileProperty || layer.kind != TiledLayer::Kind::Tiles)
        {
            throw DataError(m_map.file, LayerWhere(layer),
                            "unknown layer property \"" + p.name +
                                "\" (tile layers know collision, oneWay and physicsLayer; any layer takes "
                                "\"Component.field\")");
        }
        if (p.type != (p.name == "physicsLayer" ? "string" : "bool"))
        {
            throw DataError(m_map.file, LayerWhere(layer),
                            "layer property \"" + p.name + "\" must be of type " +
                                (p.name == "physicsLayer" ? "string" : "bool"));
        }
    }
    return desc;
}

// Picks up the "Component.field" properties that DescribeLayer passed over.
void TiledMapBuilder::AddPropertyComponents(const TiledLayer& layer, Json& components) const
{
    for (const TiledProperty& p : layer.properties.All())
    {
        std::string key;
        std::string field;
        if (TiledFieldValues::SplitFieldName(p.name, key, field))
        {
            AddComponentFields(p, key, field, components, LayerWhere(layer));
        }
    }
}

Json TiledMapBuilder::DescribeObject(const TiledObject& o, const std::string& where) const
{
    const std::string prefab = PrefabOf(o);
    // The layer already stands at the map's top edge, so an object needs only its y negated: (48,
    // 32) at 16 pixels per unit becomes (3, -2) below its layer.
    Json desc = {{"name", PlacedName(o)}, {"position", Pair(o.x / m_pixelsPerUnit, -o.y / m_pixelsPerUnit)}};
    if (o.rotation != 0.0f)
    {
        // The editor turns clockwise on a y-down screen; the world turns counter-clockwise with y up.
        desc["rotation"] = Json::array({0.0f, 0.0f, -o.rotation});
    }
    // A prefab instance fills `overrides`, a marker object fills `components`; which of the two
    // depends on `prefab` alone.
    Json overrides = Json::object();
    Json components = Json::array();
    for (const TiledProperty& p : o.properties.All())
    {
        std::string key;
        std::string field;
        if (p.name == "prefab")
        {
            if (p.type != "string")
            {
                throw DataError(m_map.file, where, "property \"prefab\" must be of type string");
            }
        }
        else if (p.name == "tag" || p.name == "active" || p.name == "layer")
        {
            const char* wanted = p.name == "active" ? "bool" : p.name == "tag" ? "string" : "string or int";
            const bool ok = p.name == "active" ? p.type == "bool"
                            : p.name == "tag"  ? p.type == "string"
                                               : p.type == "string" || p.type == "int";
            if (!ok)
            {
                throw DataError(m_map.file, where, "property \"" + p.name + "\" must be of type " + wanted);
            }
            desc[p.name] = p.value;
        }
        else if (!TiledFieldValues::SplitFieldName(p.name, key, field))
        {
            throw DataError(m_map.file, where,
                            "unknown object property \"" + p.name +
                                "\" (known: prefab, tag, layer, active, and \"Component.field\")");
        }
        else if (prefab.empty())
        {
            AddComponentFields(p, key, field, components, where);
        }
        else
        {
            // For "Arm/Hand:Sprite" the conversion gets the component name "Sprite", while the
            // override is stored under the whole key, which also says which child is meant.
            const size_t colon = key.rfind(':');
            const Json value =
                m_values->ToField(p, colon == std::string::npos ? key : key.substr(colon + 1), field, where);
            // A null colour is left out, so no override is written for that field.
            if (!(value.is_null() && p.type == "color"))
            {
                overrides[key][field] = value;
            }
        }
    }
    if (prefab.empty())
    {
        if (!components.empty())
        {
            desc["components"] = std::move(components);
        }
        return desc;
    }
    desc["prefab"] = prefab;
    if (!overrides.empty())
    {
        desc["overrides"] = std::move(overrides);
    }
    return desc;
}

} // namespace engine
