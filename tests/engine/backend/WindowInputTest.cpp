/*
 * Pushes made-up SDL events at a real window and checks what the game's input system reports. Key,
 * Mouse and the local helpers only queue events; Frame then lets the window read the queue and
 * steps the game once, and the assertions look at that one frame. The controller tests go a step
 * further back: they change a virtual joystick's state and let SDL make the events itself. Because
 * presses and releases are reported per frame, the number of Frame calls between pushing and
 * checking matters.
 */
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/input/InputSystem.h"
#include "support/GameFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace backendtest
{
namespace
{

// SDL's dummy video driver gives a real window and event queue without any display.
class WindowInputTest : public ::testing::Test
{
protected:
    // Skips the test if the window cannot be made. The test body then does not run, so tests may
    // use `window` without a null check.
    void SetUp() override
    {
        // Has to come before the window is made, as SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy window never has the keyboard focus, and pads are ignored without it by default.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        try
        {
            SdlWindowBackend::Options options;
            options.sound = false;
            options.pacing = false;
            window = std::make_unique<SdlWindowBackend>(options);
        }
        catch (const std::exception& e)
        {
            GTEST_SKIP() << "SDL cannot run here: " << e.what();
        }
    }

    // Lets the window go while the game app, a member, still exists.
    void TearDown() override { window.reset(); }

    InputSystem& input() { return *t.app().Get<InputSystem>(); }

    // Queues one key event for this window. Only the key code is filled in and the scancode stays
    // zero, so the key is known by its code alone.
    void Key(SDL_Keycode key, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->GetWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    // SDL_Event is a union, so only the part that belongs to `type` may be filled. Positions are
    // in window points, and every button event is for the left button.
    void Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.windowID = SDL_GetWindowID(window->GetWindow());
            e.motion.x = x;
            e.motion.y = y;
        }
        else
        {
            e.button.windowID = SDL_GetWindowID(window->GetWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    /// What the game sees in the next frame after the waiting events.
    void Frame()
    {
        // Pumping comes first: after the step, the events would not be seen until the next frame.
        window->PumpEvents(t.app());
        t.Step(1);
    }

    testsupport::GameApp t;
    std::unique_ptr<SdlWindowBackend> window;
};

TEST_F(WindowInputTest, KeysDriveTheVirtualButtonsAndAxis)
{
    struct Case
    {
        SDL_Keycode key;
        const char* button; // null: the key moves the axis
        float axis;
    };
    // Several keys share one button or direction, and each is pressed alone, so a missing binding
    // is named by its key.
    const Case cases[] = {
        {SDLK_LEFT, nullptr, -1}, {SDLK_a, nullptr, -1}, {SDLK_RIGHT, nullptr, 1}, {SDLK_d, nullptr, 1},
        {SDLK_SPACE, "Jump", 0},  {SDLK_w, "Jump", 0},   {SDLK_UP, "Jump", 0},     {SDLK_j, "Fire1", 0},
        {SDLK_z, "Fire1", 0},     {SDLK_k, "Fire2", 0},  {SDLK_x, "Fire2", 0},     {SDLK_s, "down", 0},
        {SDLK_DOWN, "down", 0},
    };
    for (const Case& c : cases)
    {
        const char* name = SDL_GetKeyName(c.key);
        // The press gets a frame of its own, because GetButtonDown reports only the frame in which
        // the button went down.
        Key(c.key, true);
        Frame();
        if (c.button != nullptr)
        {
            EXPECT_TRUE(input().GetButtonDown(c.button)) << name;
            // A key bound to a button must leave the axis alone.
            EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f) << name;
        }
        else
        {
            EXPECT_EQ(input().GetAxisRaw("Horizontal"), c.axis) << name;
        }
        Key(c.key, false);
        Frame();
        if (c.button != nullptr)
        {
            EXPECT_TRUE(input().GetButtonUp(c.button)) << name;
            EXPECT_FALSE(input().GetButton(c.button)) << name;
        }
        // Checked for both kinds of key, so the next case starts with the axis at rest.
        EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f) << name << " released";
    }
}

// Two keys hold Jump and two pull the axis opposite ways; letting go of one of each must leave the
// other in force.
TEST_F(WindowInputTest, SeveralKeysOnOneButtonHoldItUntilTheLastLetsGo)
{
    Key(SDLK_SPACE, true);
    Key(SDLK_w, true);
    Key(SDLK_LEFT, true);
    Key(SDLK_RIGHT, true);
    Frame();
    EXPECT_TRUE(input().GetButton("Jump"));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f) << "left and right together cancel";
    // W and Right are still down: Jump stays held without a release being reported, and the axis
    // goes from 0 to 1.
    Key(SDLK_SPACE, false);
    Key(SDLK_LEFT, false);
    Frame();
    EXPECT_TRUE(input().GetButton("Jump")) << "W still holds it";
    EXPECT_FALSE(input().GetButtonUp("Jump"));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 1.0f);

    // Losing the focus loses the key-ups: everything lets go.
    SDL_Event e{};
    // No key-up was sent for W or Right, so only the loss of focus can release them.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window->GetWindow());
    SDL_PushEvent(&e);
    Frame();
    EXPECT_FALSE(input().GetButton("Jump"));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f);
}

// Separates the two signals: WindowFocusLost marks the one frame in which it happened, while
// IsWindowFocused and the mute last until the window returns.
TEST_F(WindowInputTest, LosingOrMinimisingTheWindowIsLatchedOnceAndMutesTheSoundUntilItIsBack)
{
    auto windowEvent = [&](Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->GetWindow());
        SDL_PushEvent(&e);
    };
    struct Case
    {
        Uint8 away, back;
    };
    // Minimising counts as losing the window even though no focus event is sent, and restoring
    // undoes it.
    for (const Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}})
    {
        windowEvent(c.away);
        Frame();
        EXPECT_TRUE(input().WindowFocusLost());
        EXPECT_FALSE(input().IsWindowFocused());
        EXPECT_TRUE(window->GetAudioDevice().IsMuted());
        // A frame without any new event, to show that the mark clears by itself.
        Frame();
        EXPECT_FALSE(input().WindowFocusLost()) << "seen in one frame only";
        windowEvent(c.back);
        Frame();
        EXPECT_TRUE(input().IsWindowFocused());
        EXPECT_FALSE(window->GetAudioDevice().IsMuted());
    }
}

// The same key event feeds both the menu keys and the game's buttons, and neither may swallow the
// other.
TEST_F(WindowInputTest, MenuKeysArriveBesideTheGameButtons)
{
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_UP, KeyCode::Up},       {SDLK_DOWN, KeyCode::Down},    {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right}, {SDLK_SPACE, KeyCode::Submit}, {SDLK_RETURN, KeyCode::Submit},
    };
    for (const auto& [sdl, key] : cases)
    {
        // Press and release fall between two frames, and the press must still be reported in the
        // next one.
        Key(sdl, true);
        Key(sdl, false);
        Frame();
        EXPECT_TRUE(input().GetKeyDown(key)) << SDL_GetKeyName(sdl);
    }
    // Up is both a menu direction and a jump key.
    Key(SDLK_UP, true);
    Frame();
    EXPECT_TRUE(input().GetButton("Jump")) << "Up still jumps";
    Key(SDLK_UP, false);
    Frame();
}

TEST_F(WindowInputTest, EscapeIsADirectKeyAndClosingTheWindowQuits)
{
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape)) << "a press between two frames is still seen";
    // Escape is only reported as a key; it must not ask the game to quit by itself.
    EXPECT_FALSE(t.app().IsQuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(t.app().IsQuitRequested());
}

// Clicks are mapped to 0..1 over the 16:9 picture, not over the window, with y running down from
// the top.
TEST_F(WindowInputTest, TheMouseIsAFingerThroughTheLetterbox)
{
    struct Case
    {
        int width, height; // window points
        int x, y;          // where the click lands
        bool onPicture;
        Vector2 expected;
    };
    // At 1280 by 720 there are no bars: 320 / 1280 = 0.25 and 540 / 720 = 0.75. In the square
    // window, y = 500 becomes (500 - 218.75) / 562.5 = 0.5, while y = 100 is still on the top bar.
    // In the wide one, x = 800 becomes (800 - 266.67) / 1066.67 = 0.5.
    const Case cases[] = {
        {1280, 720, 640, 360, true, {0.5f, 0.5f}},
        {1280, 720, 320, 540, true, {0.25f, 0.75f}},
        // 1000 × 1000: the picture is 1000 × 562.5, with bars of 218.75 above and below.
        {1000, 1000, 250, 500, true, {0.25f, 0.5f}},
        {1000, 1000, 500, 100, false, {}},
        // 1600 × 600: the picture is 1066.67 × 600, with bars of 266.67 left and right.
        {1600, 600, 800, 150, true, {0.5f, 0.25f}},
        {1600, 600, 100, 300, false, {}},
    };
    for (const Case& c : cases)
    {
        SDL_SetWindowSize(window->GetWindow(), c.width, c.height);
        Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        Frame();
        const auto& fingers = input().GetFingers();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                                  std::to_string(c.x) + "," + std::to_string(c.y);
        if (!c.onPicture)
        {
            EXPECT_TRUE(fingers.empty()) << label << ": a click on a bar touches nothing";
            continue;
        }
        ASSERT_EQ(fingers.size(), 1u) << label;
        EXPECT_EQ(fingers[0].id, SdlInput::kMouseFinger) << label;
        EXPECT_TRUE(fingers[0].began) << label;
        EXPECT_NEAR(fingers[0].position.x, c.expected.x, 1e-3f) << label;
        EXPECT_NEAR(fingers[0].position.y, c.expected.y, 1e-3f) << label;
        Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        // A lifted finger stays in the list for one frame with `ended` set, so the game can react
        // to it.
        Frame();
        ASSERT_EQ(input().GetFingers().size(), 1u) << label;
        EXPECT_TRUE(input().GetFingers()[0].ended) << label;
        // Drops the ended finger, so the next case counts only its own.
        Frame();
    }
}

// The finger takes the latest position of the frame: 960 / 1280 = 0.75 and 180 / 720 = 0.25,
// although the press was at the middle.
TEST_F(WindowInputTest, AHeldMouseDragsItsFingerAndStaysOnThePictureEdge)
{
    SDL_SetWindowSize(window->GetWindow(), 1280, 720);
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    Mouse(SDL_MOUSEMOTION, 960, 180);
    Frame();
    ASSERT_EQ(input().GetFingers().size(), 1u);
    EXPECT_NEAR(input().GetFingers()[0].position.x, 0.75f, 1e-3f);
    EXPECT_NEAR(input().GetFingers()[0].position.y, 0.25f, 1e-3f);
    Mouse(SDL_MOUSEMOTION, 2000, -50); // dragged out of the window
    Frame();
    ASSERT_EQ(input().GetFingers().size(), 1u);
    // Past the right edge and above the top, both values are held at the border. The finger stays
    // down; it does not end by leaving the picture.
    EXPECT_EQ(input().GetFingers()[0].position, Vector2(1.0f, 0.0f));
}

// Touch positions come as fractions of the window, so they too must be mapped to the picture. A
// touch that starts on a bar is dropped for its whole life.
TEST_F(WindowInputTest, TouchFingersKeepTheirIdsAndMapThroughTheLetterbox)
{
    SDL_SetWindowSize(window->GetWindow(), 1000, 1000);
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    // 0.1 of 1000 is y = 100, above the picture's top at 218.75.
    finger(SDL_FINGERDOWN, 8, 0.5f, 0.1f); // on the top bar
    finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f);
    Frame();
    const auto& fingers = input().GetFingers();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].id, 7);
    EXPECT_EQ(fingers[1].id, 9);
    EXPECT_NEAR(fingers[1].position.x, 0.75f, 1e-3f);
    EXPECT_NEAR(fingers[1].position.y, 0.5f, 1e-3f);
    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 8, 0.5f, 0.1f);
    Frame();
    // Finger 7 is still listed as ended and 9 is still down. The release of 8 adds nothing, since
    // its press was never taken.
    ASSERT_EQ(input().GetFingers().size(), 2u);
    EXPECT_TRUE(input().GetFingers()[0].ended);
    EXPECT_FALSE(input().GetFingers()[1].ended);
}

TEST(StickDeadZone, CutsTheMiddleAndStretchesTheRest)
{
    // The pairs fit a zone of 0.25 with the rest stretched to 0..1: (0.625 - 0.25) / 0.75 = 0.5.
    // The output starts from 0 at the zone's edge without a jump, the sign is kept, and -1.2 is
    // held at -1.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},  {0.2f, 0.0f},   {-0.24f, 0.0f},
                                             {0.25f, 0.0f}, {0.625f, 0.5f}, {-0.625f, -0.5f},
                                             {1.0f, 1.0f},  {-1.2f, -1.0f}};
    for (auto [in, out] : cases)
    {
        EXPECT_NEAR(SdlInput::ApplyDeadZone(in), out, 1e-6f) << in;
    }
}

// A virtual pad stands in for a real one: SDL announces it, maps it as a standard controller and sends
// its buttons and axes as controller events.
class ControllerTest : public WindowInputTest
{
protected:
    // Attaches the virtual pad and opens it, so that the test can set its state. The closing Frame
    // delivers SDL's notice of the new device before a test presses anything.
    void Plug()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With as many axes and buttons as SDL's standard controller has, the controller constants
        // can be used directly as joystick indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Frame();
    }

    void Unplug()
    {
        SDL_JoystickClose(joystick);
        // Cleared so that TearDown does not close the same joystick again.
        joystick = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
        Frame();
    }

    void Button(SDL_GameControllerButton b, bool down)
    {
        // The new state takes effect only at the next SDL_JoystickUpdate, which then queues the
        // events; Frame is still needed to deliver them.
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        SDL_JoystickUpdate();
    }

    // Moves the left stick sideways. `x` must lie in -1..1 to fit 16 bits: 0.2 becomes 6553 and -1
    // becomes -32767.
    void Stick(float x)
    {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767.0f));
        SDL_JoystickUpdate();
    }

    void TearDown() override
    {
        // Null when the test never plugged a pad, was skipped or has already pulled the pad out.
        if (joystick != nullptr)
        {
            SDL_JoystickClose(joystick);
        }
        WindowInputTest::TearDown();
    }

    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(ControllerTest, APluggedPadDrivesTheButtonsAndAxis)
{
    Plug();
    struct Case
    {
        SDL_GameControllerButton button;
        const char* name;
    };
    // Y and B share Fire2, so each is tried alone.
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, "Jump"},
                          {SDL_CONTROLLER_BUTTON_X, "Fire1"},
                          {SDL_CONTROLLER_BUTTON_Y, "Fire2"},
                          {SDL_CONTROLLER_BUTTON_B, "Fire2"},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"}};
    for (const Case& c : cases)
    {
        Button(c.button, true);
        Frame();
        EXPECT_TRUE(input().GetButtonDown(c.name)) << SDL_GameControllerGetStringForButton(c.button);
        Button(c.button, false);
        Frame();
        EXPECT_FALSE(input().GetButton(c.name)) << SDL_GameControllerGetStringForButton(c.button);
    }
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape)) << "start is the back key";
    Button(SDL_CONTROLLER_BUTTON_START, false);

    // 0.2 is below the dead zone's edge of 0.25, so the axis must be exactly 0.
    Stick(0.2f);
    Frame();
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f) << "inside the dead zone";
    Stick(-1.0f);
    Frame();
    EXPECT_NEAR(input().GetAxisRaw("Horizontal"), -1.0f, 1e-3f);
    // The stick is centred first, so the 1 that follows can come only from the d-pad.
    Stick(0.0f);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Frame();
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 1.0f) << "the d-pad";
    EXPECT_EQ(input().LastUsedSource(), InputSource::Controller);
}

// Pad buttons also act as menu keys, with A as Submit and B as Cancel, beside the Jump and Fire2
// they give in the game.
TEST_F(ControllerTest, ThePadNavigatesMenusBesideItsGameButtons)
{
    Plug();
    const std::pair<SDL_GameControllerButton, KeyCode> cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Submit},       {SDL_CONTROLLER_BUTTON_B, KeyCode::Cancel},
    };
    for (const auto& [button, key] : cases)
    {
        Button(button, true);
        Frame();
        EXPECT_TRUE(input().GetKeyDown(key)) << SDL_GameControllerGetStringForButton(button);
        Button(button, false);
        Frame();
        EXPECT_FALSE(input().GetKey(key)) << SDL_GameControllerGetStringForButton(button);
    }
}

// The test never releases A or the stick, so the pad's removal itself has to let go of both.
TEST_F(ControllerTest, PullingAPadOutReleasesWhatItHeld)
{
    Plug();
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Stick(1.0f);
    Frame();
    ASSERT_TRUE(input().GetButton("Jump"));
    Unplug();
    Frame();
    EXPECT_FALSE(input().GetButton("Jump"));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f);
    // And a pad plugged in again works again.
    Plug();
    // X, not the A held before, so the press seen here can only be a new one from the second pad.
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Fire1"));
}

} // namespace
} // namespace backendtest
