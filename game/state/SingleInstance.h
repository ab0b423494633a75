#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// The rule the persistent holders share: at creation the object marks itself to survive scene loads;
/// if its class already holds a live instance it removes its own object and the caller does nothing
/// more; otherwise it becomes the instance. Returns true for the surviving one.
template <class T> bool ClaimSingleInstance(T& self, engine::Ref<T>& instance)
{
    self.GetGameObject().DontDestroyOnLoad();
    if (instance && instance.Get() != &self)
    {
        engine::Object::Destroy(&self.GetGameObject());
        return false;
    }
    instance = &self;
    return true;
}

} // namespace game
