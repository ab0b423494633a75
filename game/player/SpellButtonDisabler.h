#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game
{

/// Shows the spell button and the charge icons only once the spell ability is owned; decided once, when
/// the level's controls start.
class SpellButtonDisabler : public engine::Component
{
public:
    engine::Ref<engine::GameObject> SpellButton;
    engine::Ref<engine::Image> img1;
    engine::Ref<engine::Image> img2;
    engine::Ref<engine::Image> img3;
    engine::Ref<engine::Image> bg1;
    engine::Ref<engine::Image> bg2;
    engine::Ref<engine::Image> bg3;

    void Start() override;
};

} // namespace game
