#include "engine/prefs/DeviceOptionsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Health.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class SoftBlink : public testsupport::HeroWorld
{
};

// The hurt blink hides the hero twice; with reduced flashing it only fades, and the option applies to
// the very next hit.
TEST_F(SoftBlink, ReducedFlashingFadesTheHurtBlinkInsteadOfHidingTheHero)
{
    Ground({0, -0.5f}, {40, 1});
    Hero({0, 0.05f, 0});
    Frames(2);
    game::Health& health = *hero->GetComponent<game::Health>();
    SpriteRenderer& sprite = *hero->GetComponent<SpriteRenderer>();
    auto lowestAlpha = [&]
    {
        float lowest = 1.0f;
        for (int i = 0; i < 40; ++i)
        {
            Frames(1);
            lowest = std::min(lowest, sprite.GetColor().a);
        }
        return lowest;
    };
    health.TakeDamage(1, "Enemy");
    EXPECT_EQ(lowestAlpha(), 0.0f);

    DeviceOptionsStore& store = *t.app().Get<DeviceOptionsStore>();
    DeviceOptions o = store.Get();
    o.reducedFlashing = true;
    store.Set(o);
    health.TakeDamage(1, "Enemy");
    EXPECT_FLOAT_EQ(lowestAlpha(), DeviceOptions::kSoftBlinkAlpha);
}

} // namespace
