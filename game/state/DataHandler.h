#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace game
{

/// A scene component holding one game-wide value that nothing reads; its hooks do nothing.
class DataHandler : public engine::Component
{
public:
    static inline int32_t CoinData = 0;
};

} // namespace game
