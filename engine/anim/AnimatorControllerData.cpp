#include "engine/anim/AnimatorControllerData.h"

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine
{

int AnimatorControllerData::ParameterIndex(const std::string& name) const
{
    // A controller has a handful of parameters: a scan beats hashing and keeps the data copyable by hand.
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        if (parameters[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorControllerData::LayerIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        if (layers[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorControllerData::StateIndex(int layer, const std::string& name) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
    {
        return -1;
    }
    const std::vector<AnimState>& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorControllerData AnimatorControllerData::Parse(const std::string& text, const std::string& source)
{
    nlohmann::json root;
    try
    {
        // The shared parser: every JSON failure (a number beyond a double, nesting too deep) is an error
        // naming the file, never an exception of the JSON library.
        root = ParseJson(text, source);
    }
    catch (const DataError& e)
    {
        throw AnimDataError(e.what());
    }
    return ReadAnimatorController(root, source);
}

AnimatorControllerData AnimatorControllerData::LoadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw AnimDataError(path.string() + ": cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        throw AnimDataError(path.string() + ": cannot read the file");
    }
    return Parse(text.str(), path.string());
}

} // namespace engine
