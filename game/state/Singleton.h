#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// A generic single-instance base. Kept for completeness; the persistent holders use
/// ClaimSingleInstance instead and no component derives from this.
template <class T> class Singleton : public engine::Component
{
public:
    static inline engine::Ref<T> Instance;
};

} // namespace game
