#pragma once

#include "engine/core/Math.h"
#include "engine/data/Json.h"

#include <memory>
#include <string>

namespace engine
{

class GameObject;

/// A template object tree, kept as data: Instantiate builds a fresh tree from it, so no live state is
/// ever copied. Loaded by name from assets/prefabs/<name>.json.
struct Prefab
{
    std::string name;
    std::string file;
    Json root; ///< the object description (see ObjectBuilder)
};

using PrefabRef = std::shared_ptr<const Prefab>;

/// Builds a copy of `prefab` at a world position and rotation, under `parent` if given. Components get
/// Awake/OnEnable once the whole tree and its references are in place. Throws DataError on bad data,
/// leaving nothing behind.
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
/// Null-safe form: returns null (and logs an error) when the prefab is unset.
GameObject* Instantiate(const PrefabRef& prefab, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);

} // namespace engine
