/*
 * Asks the running app for its options on each call, else returns one shared set of defaults.
 */
#include "engine/core/DeviceOptions.h"

#include "engine/core/App.h"

namespace engine
{

const DeviceOptions& CurrentDeviceOptions()
{
    static const DeviceOptions defaults;
    App* app = App::TryInstance();
    const DeviceOptions* live = app != nullptr ? app->Get<DeviceOptions>() : nullptr;
    return live != nullptr ? *live : defaults;
}

} // namespace engine
