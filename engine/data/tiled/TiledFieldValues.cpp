/*
 * Converts custom properties of a Tiled map into the JSON values that component fields take.
 * SplitFieldName looks only at the property's name, while ToField picks a conversion by the
 * property's declared type and passes on a value that needs none. The component registry is
 * consulted for text alone, to learn whether the target field is text too.
 */
#include "engine/data/tiled/TiledFieldValues.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"

namespace engine
{

TiledFieldValues::TiledFieldValues(std::string mapFile, std::filesystem::path assetsRoot,
                                   const ComponentRegistry& registry, std::map<int, PlacedObject> placed)
    : m_mapFile(std::move(mapFile)), m_assetsRoot(std::move(assetsRoot)), m_registry(registry),
      m_placed(std::move(placed))
{
}

bool TiledFieldValues::SplitFieldName(const std::string& name, std::string& key, std::string& field)
{
    const size_t dot = name.rfind('.');
    const size_t colon = name.rfind(':');
    // Refused are a missing dot, an empty side, a last dot inside the child path ("a.b:Door") and
    // no component after the colon ("child:.speed"). "a.b:Door.speed" gives "a.b:Door" and
    // "speed".
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() ||
        (colon != std::string::npos && (colon > dot || colon + 1 == dot)))
    {
        return false;
    }
    key = name.substr(0, dot);
    field = name.substr(dot + 1);
    return true;
}

Json TiledFieldValues::ToField(const TiledProperty& p, const std::string& component, const std::string& field,
                               const std::string& where) const
{
    // Always throws, so code after a call may rely on the check having passed; the use of `it`
    // after the m_placed lookup depends on this.
    auto fail = [&](const std::string& message)
    {
        throw DataError(m_mapFile, where, "property \"" + p.name + "\": " + message);
    };
    if (p.type == "color")
    {
        const std::string s = p.value.get<std::string>();
        if (s.empty())
        {
            return nullptr;
        }
        // The editor writes alpha first; scene data writes it last.
        if (s.size() != 9)
        {
            return s;
        }
        // Moves the two alpha digits to the end: "#80ff0000" becomes "#" + "ff0000" + "80".
        std::string rgba = s.substr(0, 1);
        rgba += s.substr(3);
        rgba += s.substr(1, 2);
        return rgba;
    }
    if (p.type == "file")
    {
        const std::filesystem::path file =
            std::filesystem::absolute(std::filesystem::path(m_mapFile).parent_path() /
                                      p.value.get<std::string>())
                .lexically_normal();
        // Both paths are absolute and normalised because this comparison is purely textual and
        // does not resolve ".." by itself.
        const std::filesystem::path relative =
            file.lexically_relative(std::filesystem::absolute(m_assetsRoot).lexically_normal());
        // An empty result means the two paths share no root. Comparing the first path element, not
        // the text, still accepts a folder named "..art".
        if (relative.empty() || *relative.begin() == "..")
        {
            fail("file \"" + p.value.get<std::string>() + "\" is outside the assets folder");
        }
        return relative.generic_string();
    }
    if (p.type == "object")
    {
        const int id = p.value.get<int>();
        if (id == 0)
        {
            return nullptr;
        }
        auto it = m_placed.find(id);
        if (it == m_placed.end())
        {
            fail("no object with id " + std::to_string(id) + " in this map");
        }
        if (it->second.ambiguous)
        {
            fail("object " + std::to_string(id) + " (\"" + it->second.path +
                 "\") shares its name with another object of its layer; give it a name of its own");
        }
        return "/" + it->second.path;
    }
    if (p.type == "class")
    {
        fail("class properties cannot set a field; use one property per field");
    }
    if (p.type == "string")
    {
        const std::string& s = p.value.get_ref<const std::string&>();
        const ComponentSchema* schema = m_registry.Find(component);
        // Stays null for an unknown component or field, and the text is then passed on unchanged.
        const FieldInfo* info = schema != nullptr ? schema->FindField(field) : nullptr;
        // The editor has no list type, so lists and vectors are typed in as JSON text.
        if (info != nullptr && info->typeName != "text" && !s.empty() && (s[0] == '[' || s[0] == '{'))
        {
            try
            {
                return ParseJson(s, "");
            }
            catch (const DataError&)
            {
                fail(Excerpt(p.value) + " is not a valid list for a " + info->typeName + " field");
            }
        }
    }
    return p.value;
}

} // namespace engine
