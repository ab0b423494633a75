#pragma once

#include "engine/core/Math.h"
#include "engine/render/LogicalScreen.h"

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine
{

class InputSystem;

/// Feeds SDL's keyboard, mouse, touch and game controller events into the virtual input layer:
///
/// - keyboard: arrows and A/D drive the "Horizontal" axis; Space, W and Up hold "Jump"; J or Z "Fire1";
///   K or X "Fire2"; S and Down "down"; Escape, Return and F11 are direct keys;
/// - the left mouse button is finger kMouseFinger, touch-screen fingers keep SDL's ids; points go through
///   the letterbox to normalised picture points, and a finger going down on a bar is ignored;
/// - game controllers, opened when plugged in (also while running) and released when pulled: left stick x
///   (dead zone kStickDeadZone) and the d-pad left/right drive "Horizontal"; A holds "Jump", X "Fire1",
///   Y or B "Fire2", d-pad down "down"; Start and Back are Escape;
/// - menu navigation as direct keys, beside the uses above: arrows, W/A/S/D and the d-pad are Up, Down,
///   Left and Right; Space, Return and controller A are Submit; controller B is Cancel.
///
/// Several keys or pads holding the same button hold it until the last lets go.
class SdlInput
{
public:
    static constexpr int64_t kMouseFinger = -1;
    static constexpr float kStickDeadZone = 0.25f;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Takes one event. `window` is where the logical picture lies in the window, in the window
    /// coordinates mouse events use; touch coordinates arrive as fractions of `windowSize`.
    void Handle(const SDL_Event& event, InputSystem& input, const Viewport& window, Vector2 windowSize);
    /// Lets go of every key (the window lost the keyboard, so key-up events would never come).
    void ReleaseKeyboard(InputSystem& input);
    /// Closes every open controller without telling the input layer; call before SDL's controller
    /// subsystem stops.
    void CloseControllers();
    /// Game controllers open now.
    size_t ControllerCount() const { return m_pads.size(); }

    /// A stick deflection (-1..1) with the dead zone cut out and the rest stretched back to -1..1.
    static float ApplyDeadZone(float value);

private:
    enum Target : uint8_t
    {
        Left,
        Right,
        Jump,
        Fire1,
        Fire2,
        Down,
        Escape,
        Return,
        F11,
        TargetCount,
    };
    struct Pad
    {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1;
        float stickX = 0.0f;
        std::array<uint32_t, TargetCount> held{}; // one bit per button holding the target
    };

    void OnKey(int32_t keycode, bool down, InputSystem& input);
    void OnPadAdded(int deviceIndex, InputSystem& input);
    void OnPadRemoved(int32_t id, InputSystem& input);
    void OnPadButton(int32_t id, int button, bool down, InputSystem& input);
    void OnPadAxis(int32_t id, int axis, int16_t value, InputSystem& input);
    void PublishKeyboard(InputSystem& input);
    void PublishPads(InputSystem& input);
    void PublishKeys(InputSystem& input);
    Pad* FindPad(int32_t id);

    std::array<uint32_t, TargetCount> m_keyboard{}; // one bit per physical key holding the target
    std::array<bool, TargetCount> m_keyboardHeld{};
    std::array<bool, TargetCount> m_padHeld{};
    float m_padAxis = 0.0f;
    std::array<bool, 3> m_directKeys{}; // Escape, Return, F11 as last told to the input layer
    std::vector<Pad> m_pads;
    bool m_mouseDown = false;
    std::vector<int64_t> m_touches; // fingers that went down on the picture
};

} // namespace engine
