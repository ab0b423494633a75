#pragma once

#include "engine/core/Component.h"
#include "engine/core/DeviceOptions.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game
{

/// The device part of the settings panel: size and opacity of the on-screen controls, the left-handed
/// layout, reduced motion, reduced flashing and full screen. Each button changes the option at once;
/// the options live in their own file beside the save, so a progress reset leaves them.
class DeviceOptionsUI : public engine::Component
{
public:
    static constexpr float kScaleStep = 0.25f;
    static constexpr float kOpacityStep = 0.1f;

    engine::Ref<engine::Text> controlsSizeLabel;
    engine::Ref<engine::Text> controlsOpacityLabel;
    engine::Ref<engine::Image> leftHandedMark;
    engine::Ref<engine::Image> reducedMotionMark;
    engine::Ref<engine::Image> reducedFlashingMark;
    engine::Ref<engine::Image> fullscreenMark;

    /// Shows the options as they stand.
    void Update() override;

    void ControlsSmaller();
    void ControlsBigger();
    void ControlsFainter();
    void ControlsStronger();
    void LeftHanded();
    void ReducedMotion();
    void ReducedFlashing();
    void FullScreen();

private:
    template <class F> void Change(F change);
};

} // namespace game
