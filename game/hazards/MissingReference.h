#pragma once

#include <string>
#include <vector>

namespace engine
{
class Component;
}

namespace game
{

/// Remembers which designer references of one component were found missing, so that a level built
/// without a clip, template or muzzle says so once instead of every frame (or crashing).
class MissingReference
{
public:
    /// True when `present` is false. The first time for `field` it logs one warning naming the
    /// component type, the object's path and the field.
    bool Check(const engine::Component& owner, bool present, const char* field);

private:
    std::vector<std::string> m_warned;
};

} // namespace game
