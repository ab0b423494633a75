#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game
{

/// One upgrade's line on the upgrades panel: its price, or "Owned" with the owned mark once its key is
/// 1, kept current every frame (a progress reset or a purchase shows at once).
class UpgradePriceTag : public engine::Component
{
public:
    std::string key;
    int32_t price = 0;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> ownedMark;

    void Update() override;
};

} // namespace game
