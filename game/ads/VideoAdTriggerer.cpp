#include "game/ads/VideoAdTriggerer.h"

#include "game/ads/AdController.h"

namespace game
{

void VideoAdTriggerer::VideoAdsTrigger()
{
    // A scene without the persistent controller (a level started on its own) simply shows nothing.
    if (RandomNumber == 1 && AdController::instance)
    {
        AdController::instance->ShowVideoAds();
    }
}

} // namespace game
