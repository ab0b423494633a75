#include "game/menus/DeviceOptionsUI.h"

#include "engine/core/App.h"
#include "engine/prefs/DeviceOptionsStore.h"

#include <cmath>
#include <string>

namespace game
{

namespace
{

std::string Percent(float fraction)
{
    return std::to_string(int(std::lround(fraction * 100.0f))) + " %";
}

void Mark(const engine::Ref<engine::Image>& mark, bool on)
{
    if (engine::Image* image = mark.Get())
    {
        image->SetEnabled(on);
    }
}

} // namespace

template <class F> void DeviceOptionsUI::Change(F change)
{
    engine::DeviceOptionsStore* store = engine::App::Instance().Get<engine::DeviceOptionsStore>();
    if (store == nullptr)
    {
        return;
    }
    engine::DeviceOptions o = store->Get();
    change(o);
    store->Set(o);
}

void DeviceOptionsUI::Update()
{
    const engine::DeviceOptions& o = engine::CurrentDeviceOptions();
    if (engine::Text* t = controlsSizeLabel.Get())
    {
        t->SetText(Percent(o.controlsScale));
    }
    if (engine::Text* t = controlsOpacityLabel.Get())
    {
        t->SetText(Percent(o.controlsOpacity));
    }
    Mark(leftHandedMark, o.leftHanded);
    Mark(reducedMotionMark, o.reducedMotion);
    Mark(reducedFlashingMark, o.reducedFlashing);
    Mark(fullscreenMark, o.fullscreen);
}

void DeviceOptionsUI::ControlsSmaller()
{
    Change([](engine::DeviceOptions& o) { o.controlsScale -= kScaleStep; });
}

void DeviceOptionsUI::ControlsBigger()
{
    Change([](engine::DeviceOptions& o) { o.controlsScale += kScaleStep; });
}

void DeviceOptionsUI::ControlsFainter()
{
    Change([](engine::DeviceOptions& o) { o.controlsOpacity -= kOpacityStep; });
}

void DeviceOptionsUI::ControlsStronger()
{
    Change([](engine::DeviceOptions& o) { o.controlsOpacity += kOpacityStep; });
}

void DeviceOptionsUI::LeftHanded()
{
    Change([](engine::DeviceOptions& o) { o.leftHanded = !o.leftHanded; });
}

void DeviceOptionsUI::ReducedMotion()
{
    Change([](engine::DeviceOptions& o) { o.reducedMotion = !o.reducedMotion; });
}

void DeviceOptionsUI::ReducedFlashing()
{
    Change([](engine::DeviceOptions& o) { o.reducedFlashing = !o.reducedFlashing; });
}

void DeviceOptionsUI::FullScreen()
{
    Change([](engine::DeviceOptions& o) { o.fullscreen = !o.fullscreen; });
}

} // namespace game
