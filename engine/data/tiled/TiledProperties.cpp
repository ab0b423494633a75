/*
 * Reads the custom properties of a Tiled JSON element into a list and checks that each value fits
 * its type. Read accepts two layouts, an object of names and values or a list of entries, and
 * sends both through Check and then Set. Code that uses the list can therefore convert a value
 * according to its type.
 */
#include "engine/data/tiled/TiledProperties.h"

#include "engine/data/tiled/TiledJsonReader.h"

namespace engine
{

namespace
{

// Accepts '#' with six or eight hex digits, so "#ff8800" passes and "#f80" does not. Empty text
// passes too and stands for a colour that is not set. The digit search starts at 1 to step over
// the '#'.
bool IsColor(const std::string& s)
{
    return s.empty() || ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos);
}

// The type may come from the file and need not match the value, so the pair is compared here
// before it is stored.
void Check(const TiledJsonReader& owner, const TiledProperty& p)
{
    const Json& v = p.value;
    bool ok = false;
    std::string expects;
    if (p.type == "string" || p.type == "file")
    {
        ok = v.is_string();
        expects = "text";
    }
    else if (p.type == "int" || p.type == "object")
    {
        // Looks at how the number is written: 3 passes, 3.0 does not. The float case below takes
        // both.
        ok = v.is_number_integer();
        expects = "a whole number";
    }
    else if (p.type == "float")
    {
        ok = v.is_number();
        expects = "a number";
    }
    else if (p.type == "bool")
    {
        ok = v.is_boolean();
        expects = "true or false";
    }
    else if (p.type == "color")
    {
        ok = v.is_string() && IsColor(v.get<std::string>());
        expects = "a colour \"#aarrggbb\"";
    }
    else if (p.type == "class")
    {
        ok = v.is_object();
        expects = "an object of members";
    }
    else
    {
        owner.Fail("property \"" + p.name + "\" has unknown type \"" + p.type + "\"");
    }
    if (!ok)
    {
        owner.Fail("property \"" + p.name + "\" of type " + p.type + " expects " + expects + ", got " +
                   Excerpt(v));
    }
}

// Supplies a type where the file gives none. Whole numbers must be tested before numbers in
// general, which include them, or 3 would become a float. Null and lists end up as "string", which
// Check then refuses.
std::string TypeOfValue(const Json& v)
{
    if (v.is_boolean())
    {
        return "bool";
    }
    if (v.is_number_integer())
    {
        return "int";
    }
    if (v.is_number())
    {
        return "float";
    }
    if (v.is_object())
    {
        return "class";
    }
    return "string";
}

} // namespace

TiledProperties TiledProperties::Read(const TiledJsonReader& owner)
{
    TiledProperties out;
    const Json* list = owner.Find("properties");
    // Absent and null properties both mean an empty list, not an error.
    if (list == nullptr || list->is_null())
    {
        return out;
    }
    if (list->is_object())
    {
        // In this layout the types stand in a separate object under the same names; a name without
        // a text entry there keeps the type derived from its value.
        const Json* types = owner.Find("propertytypes");
        for (const auto& [name, value] : list->items())
        {
            std::string type = TypeOfValue(value);
            if (types != nullptr && types->is_object() && types->contains(name) && (*types)[name].is_string())
            {
                type = (*types)[name].get<std::string>();
            }
            TiledProperty p{name, type, value};
            Check(owner, p);
            out.Set(std::move(p));
        }
        return out;
    }
    if (!list->is_array())
    {
        owner.Fail("\"properties\" expects a list, got " + Excerpt(*list));
    }
    for (const Json& entry : *list)
    {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
        {
            owner.Fail("every property needs a \"name\", got " + Excerpt(entry));
        }
        TiledProperty p;
        p.name = entry["name"].get<std::string>();
        if (!entry.contains("value"))
        {
            owner.Fail("property \"" + p.name + "\" has no \"value\"");
        }
        p.value = entry["value"];
        // A derived type first, replaced below when the entry states its own.
        p.type = TypeOfValue(p.value);
        if (entry.contains("type"))
        {
            if (!entry["type"].is_string())
            {
                owner.Fail("property \"" + p.name + "\" has a \"type\" that is not text");
            }
            p.type = entry["type"].get<std::string>();
        }
        Check(owner, p);
        out.Set(std::move(p));
    }
    return out;
}

// The pointer leads into the list itself, so a later Set may leave it dangling or change what it
// shows. Null means there is no such property.
const TiledProperty* TiledProperties::Find(std::string_view name) const
{
    for (const TiledProperty& p : m_properties)
    {
        if (p.name == name)
        {
            return &p;
        }
    }
    return nullptr;
}

// Keeps names unique: a repeated name replaces the earlier value but stays at its position, so the
// last one in the file wins.
void TiledProperties::Set(TiledProperty property)
{
    for (TiledProperty& p : m_properties)
    {
        if (p.name == property.name)
        {
            p = std::move(property);
            return;
        }
    }
    m_properties.push_back(std::move(property));
}

} // namespace engine
