#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Asks the ad controller for an interstitial; bound to a button or an animation event.
class VideoAdTriggerer : public engine::Component
{
public:
    void VideoAdsTrigger();

private:
    int RandomNumber = 1;
};

} // namespace game
