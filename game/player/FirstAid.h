#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game
{

/// A first-aid kit: heals one hit point on touch, unless the toucher is at full health.
class FirstAid : public engine::Component
{
public:
    engine::AudioClipRef HealthPickUp;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
