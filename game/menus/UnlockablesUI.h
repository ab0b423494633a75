#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace game
{

/// The upgrades panel: sells the spell ability, the fourth heart and the fourth spell charge for saved
/// coins, and answers every tap with one of three notices, each shown for one second of real time.
class UnlockablesUI : public engine::Component
{
public:
    static constexpr int kSpellPrice = 500;
    static constexpr int kHeartPrice = 1000;
    static constexpr int kChargePrice = 2000;

    engine::Ref<engine::GameObject> PurchaseSuccess;
    engine::Ref<engine::GameObject> AlreadyPurchased;
    engine::Ref<engine::GameObject> NotEnoughCoins;

    void EnableCastAbility();
    void IncreaseHealthCapacity();
    void IncreaseManaCapacity();

private:
    void Buy(int price, std::string_view key);
    engine::Routine noEnoughCoins();
    engine::Routine alreadyPurchased();
    engine::Routine successPurchase();
};

/// Shows a notice panel, then hides it one second of real time later; a pause does not hold it.
engine::Routine ShowNoticeForARealSecond(engine::Ref<engine::GameObject> panel);

} // namespace game
