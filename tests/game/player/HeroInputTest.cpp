#include "engine/input/InputSystem.h"
#include "game/player/HeroControls.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace
{

// The hero's cached reads must say what the named reads say in every frame, also for names they found
// before any source ever set them.
TEST(HeroInput, CachedReadsMatchTheNamedReadsFrameByFrame)
{
    testsupport::TestApp t;
    game::HeroButton jump("Jump");
    game::HeroAxis horizontal("Horizontal");
    InputSystem& in = InstallInput(t.app());
    struct Frame
    {
        std::optional<bool> jumpHeld; ///< set before the frame, when given
        bool tap = false;             ///< pressed and released between two frames
        std::optional<float> axis;
        bool down;
        float raw;
    };
    const Frame frames[] = {
        {std::nullopt, false, std::nullopt, false, 0.0f}, // neither known to the layer yet
        {true, false, 0.5f, true, 0.5f},
        {std::nullopt, false, std::nullopt, false, 0.5f}, // held, not down again
        {false, false, -1.0f, false, -1.0f},
        {std::nullopt, true, 0.0f, true, 0.0f},
        {std::nullopt, false, std::nullopt, false, 0.0f},
    };
    for (const Frame& f : frames)
    {
        if (f.jumpHeld)
        {
            in.SetButton("Jump", *f.jumpHeld, InputSource::Keyboard);
        }
        if (f.tap)
        {
            in.SetButton("Jump", true, InputSource::Touch);
            in.SetButton("Jump", false, InputSource::Touch);
        }
        if (f.axis)
        {
            in.SetAxis("Horizontal", *f.axis, InputSource::Script);
        }
        t.Step(1);
        EXPECT_EQ(jump.Down(), f.down);
        EXPECT_EQ(jump.Down(), Input::GetButtonDown("Jump"));
        EXPECT_EQ(horizontal.Raw(), f.raw);
        EXPECT_EQ(horizontal.Raw(), Input::GetAxisRaw("Horizontal"));
    }
}

} // namespace
