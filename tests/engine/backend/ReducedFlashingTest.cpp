#include "BackendFixture.h"

#include "engine/prefs/DeviceOptionsStore.h"
#include "engine/render/Material.h"

using namespace engine;

namespace backendtest
{
namespace
{

// A flash softened for the player who asked for it: the sprite stays visible under a faint flash,
// instead of turning into a white (or red) silhouette.
TEST_F(BackendFixture, ReducedFlashingLaysTheFlashFaintlyOverTheSprite)
{
    MainCamera({0, 0, 0, 1});
    const Rgba texel{200, 100, 50, 255};
    SpriteRenderer& sprite =
        SpriteAt(WholeImage(WritePng("solid.png", 1, 1, {texel}), 1, 1, 1.0f), {0, 0, 0});
    sprite.SetMaterial(Material::Find("WhiteFlash"));
    EXPECT_TRUE(Near(PixelAt(*DrawFrame(app()), 320, 176), (Rgba{255, 255, 255, 255}), 1));

    DeviceOptionsStore& store = *app().Get<DeviceOptionsStore>();
    DeviceOptions o = store.Get();
    o.reducedFlashing = true;
    store.Set(o);
    const float k = DeviceOptions::kSoftFlash;
    const Rgba soft{uint8_t(200 + k * 55 + 0.5f), uint8_t(100 + k * 155 + 0.5f), uint8_t(50 + k * 205 + 0.5f),
                    255};
    const Rgba got = PixelAt(*DrawFrame(app()), 320, 176);
    EXPECT_TRUE(Near(got, soft, 3)) << got << " wanted " << soft;

    sprite.SetMaterial(Material::Default());
    EXPECT_TRUE(Near(PixelAt(*DrawFrame(app()), 320, 176), texel, 1)) << "no flash, nothing laid over";
}

} // namespace
} // namespace backendtest
