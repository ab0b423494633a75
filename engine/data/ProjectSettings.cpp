/*
 * Parses the project document into a ProjectSettings value and answers layer and tag lookups on
 * it. Load reads the file and hands it to Read, which wraps ReadChecked and turns the JSON
 * library's exceptions into DataError. ReadChecked must fill the layer names before it handles the
 * ignored collisions, because those pairs may refer to layers by name.
 */
#include "engine/data/ProjectSettings.h"

#include "engine/core/App.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <algorithm>

namespace engine
{

namespace
{
// Takes a layer as a number from 0 to 31, named or not, or as a name already present in s.layers.
// With layer 8 named "Player", both 8 and "Player" give 8; anything else throws.
int ResolveLayer(const ProjectSettings& s, const Json& v, const std::string& file, const std::string& where)
{
    if (std::optional<int64_t> n = IntegerIn(v, 0, 31))
    {
        return int(*n);
    }
    else if (v.is_string())
    {
        if (auto n = s.LayerNumber(v.get<std::string>()))
        {
            return *n;
        }
    }
    throw DataError(file, where, "unknown layer " + Excerpt(v));
}
} // namespace

ProjectSettings ProjectSettings::Load(const std::filesystem::path& path)
{
    return Read(ReadJsonFile(path), path.string());
}

ProjectSettings ProjectSettings::Read(const Json& j, const std::string& file)
{
    try
    {
        return ReadChecked(j, file);
    }
    catch (const Json::exception& e)
    {
        throw DataError(file, "", e.what());
    }
}

ProjectSettings ProjectSettings::ReadChecked(const Json& j, const std::string& file)
{
    ProjectSettings s;
    if (!j.is_object())
    {
        throw DataError(file, "", "expected one JSON object");
    }
    // Each section is optional: a missing member falls back to an empty list or object and its
    // loop does nothing.
    const Json scenes = j.value("scenes", Json::array());
    const Json layers = j.value("layers", Json::object());
    const Json tags = j.value("tags", Json::array());
    const Json ignored = j.value("ignoreCollisions", Json::array());
    for (const auto& scene : scenes)
    {
        if (!scene.is_string())
        {
            throw DataError(file, "scenes", "expected scene file names");
        }
        s.scenes.push_back(scene.get<std::string>());
    }
    for (const auto& [key, value] : layers.items())
    {
        // Stays -1 when stoi throws, so a key that is not a number fails the same range check as
        // one outside 0 to 31.
        int n = -1;
        try
        {
            n = std::stoi(key);
        }
        catch (const std::exception&)
        {
        }
        if (n < 0 || n > 31 || !value.is_string())
        {
            throw DataError(file, "layers", "bad layer entry \"" + key + "\"");
        }
        s.layers[size_t(n)] = value.get<std::string>();
    }
    for (const auto& tag : tags)
    {
        if (!tag.is_string())
        {
            throw DataError(file, "tags", "expected tag names, got " + Excerpt(tag));
        }
        s.tags.push_back(tag.get<std::string>());
    }
    // Every layer collides with every other unless the matrix says otherwise.
    s.collisionMatrix.fill(0xffffffffu);
    for (const auto& pair : ignored)
    {
        if (!pair.is_array() || pair.size() != 2)
        {
            throw DataError(file, "ignoreCollisions", "expected pairs of layers, got " + Excerpt(pair));
        }
        int a = ResolveLayer(s, pair[0], file, "ignoreCollisions");
        int b = ResolveLayer(s, pair[1], file, "ignoreCollisions");
        // Both entries are cleared to keep the matrix symmetric, so LayersCollide(a, b) equals
        // LayersCollide(b, a). The pair [3, 5] clears bit 5 of entry 3 and bit 3 of entry 5; [4,
        // 4] stops layer 4 from colliding with itself.
        s.collisionMatrix[size_t(a)] &= ~(1u << b);
        s.collisionMatrix[size_t(b)] &= ~(1u << a);
    }
    const Json step = j.value("fixedDeltaTime", Json(0.02));
    // Below a tenth of a millisecond a frame would run thousands of steps; above a second none feel right.
    if (!step.is_number() || !(step.get<double>() >= 1e-4 && step.get<double>() <= 1.0))
    {
        throw DataError(file, "fixedDeltaTime",
                        "expects a number of seconds from 0.0001 to 1, got " + Excerpt(step));
    }
    s.fixedDeltaTime = step.get<float>();
    return s;
}

std::optional<int> ProjectSettings::LayerNumber(std::string_view name) const
{
    for (size_t i = 0; i < layers.size(); ++i)
    {
        // Unused slots have empty names, so without the first test an empty query would match the
        // first unused layer. If two layers share a name, the lower number wins.
        if (!layers[i].empty() && layers[i] == name)
        {
            return int(i);
        }
    }
    return std::nullopt;
}

bool ProjectSettings::HasTag(std::string_view tag) const
{
    return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int LayerMask::NameToLayer(std::string_view name)
{
    App* app = App::TryInstance();
    const ProjectSettings* s = app ? app->Get<ProjectSettings>() : nullptr;
    if (s == nullptr)
    {
        // The same -1 covers a missing app, missing settings and an unknown name;
        // LayerMask::Contains answers false for it.
        return -1;
    }
    return s->LayerNumber(name).value_or(-1);
}

} // namespace engine
