/*
 * Turns SDL events into calls on an InputSystem, with Handle as the entry that routes each event
 * by type. Keys and controller buttons first set or clear a bit in a per-target mask, so a target
 * stays held while any bit is left. PublishKeyboard and PublishPads compare those masks with what
 * was last reported and pass on the differences, and both end in PublishKeys, which merges the two
 * sources for the direct keys. Menu navigation bypasses the masks and goes straight to SetKey.
 * Mouse and touch points become fingers, followed from a press inside the picture until their
 * release.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{

namespace
{

struct KeyBinding
{
    SDL_Keycode key;
    // Indexes m_keyboard, so it must stay below TargetCount.
    uint8_t target;
};

// Listed by target (left, right, jump, fire 1, fire 2, down, escape, return, F11: the order of
// SdlInput::Target); a key's bit is its place in this list.
constexpr KeyBinding kKeys[] = {
    {SDLK_LEFT, 0}, {SDLK_a, 0},      {SDLK_RIGHT, 1},   {SDLK_d, 1},      {SDLK_SPACE, 2},    {SDLK_w, 2},
    {SDLK_UP, 2},   {SDLK_j, 3},      {SDLK_z, 3},       {SDLK_k, 4},      {SDLK_x, 4},        {SDLK_s, 5},
    {SDLK_DOWN, 5}, {SDLK_ESCAPE, 6}, {SDLK_AC_BACK, 6}, {SDLK_RETURN, 7}, {SDLK_KP_ENTER, 7}, {SDLK_F11, 8},
};
// The list index is the shift in a uint32_t mask: Space is entry 4 and uses 0x10, W is entry 5 and
// uses 0x20. A thirty-third entry would shift past the mask.
static_assert(std::size(kKeys) <= 32, "one bit per key");

// The virtual buttons, by target; the first two targets make the axis and the last three are direct keys.
constexpr const char* kButtonNames[] = {nullptr, nullptr, "Jump", "Fire1", "Fire2", "down"};
// Entry k belongs to target kFirstDirect + k: Escape is 6, Return 7, F11 8. m_directKeys has a
// slot for each, so the two must change together.
constexpr KeyCode kDirectKeys[] = {KeyCode::Escape, KeyCode::Return, KeyCode::F11};
// Must equal both SdlInput::Escape and the length of kButtonNames, since it bounds the loops that
// index those names.
constexpr int kFirstDirect = 6;

// Menu navigation keys, read beside the game's own use of the same keys (Up also jumps, Space too).
struct NavBinding
{
    int32_t code; ///< a key or a controller button
    KeyCode key;
};
constexpr NavBinding kNavKeys[] = {
    {SDLK_UP, KeyCode::Up},           {SDLK_w, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},       {SDLK_s, KeyCode::Down},
    {SDLK_LEFT, KeyCode::Left},       {SDLK_a, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},     {SDLK_d, KeyCode::Right},
    {SDLK_SPACE, KeyCode::Submit},    {SDLK_RETURN, KeyCode::Submit},
    {SDLK_KP_ENTER, KeyCode::Submit},
};
constexpr NavBinding kNavPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
    {SDL_CONTROLLER_BUTTON_A, KeyCode::Submit},       {SDL_CONTROLLER_BUTTON_B, KeyCode::Cancel},
};

// Codes missing from the table do nothing. One function serves both tables because keycodes and
// controller buttons alike fit an int32_t.
void PublishNav(const NavBinding* table, size_t count, int32_t code, bool down, InputSystem& input)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (table[i].code == code)
        {
            input.SetKey(table[i].key, down);
        }
    }
}

// Gives the number of an SdlInput::Target as a plain int, as that enum is private to the class. -1
// means the button drives no target, as with d-pad up, which serves navigation alone.
int PadTarget(int button)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return 2;
    case SDL_CONTROLLER_BUTTON_X:
        return 3;
    case SDL_CONTROLLER_BUTTON_Y:
    case SDL_CONTROLLER_BUTTON_B:
        return 4;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 5;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 0;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 1;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
        return 6;
    default:
        return -1;
    }
}

// Pins a point outside the picture to its nearest edge, so a drag that leaves the picture goes on
// along the border. With v.x = 100 and v.width = 800, p.x = 500 gives 0.5 and p.x = 50 gives 0.
// The viewport must have a size, as it is divided by.
Vector2 ClampToPicture(const Viewport& v, Vector2 p)
{
    return {std::clamp((p.x - v.x) / v.width, 0.0f, 1.0f), std::clamp((p.y - v.y) / v.height, 0.0f, 1.0f)};
}

} // namespace

SdlInput::~SdlInput()
{
    CloseControllers();
}

void SdlInput::CloseControllers()
{
    for (Pad& pad : m_pads)
    {
        SDL_GameControllerClose(pad.controller);
    }
    // Emptying the list lets the destructor call this again after an explicit close without
    // closing a controller twice.
    m_pads.clear();
}

float SdlInput::ApplyDeadZone(float value)
{
    // A stick can report -32768, which divided by 32767 lands just below -1.
    const float v = std::clamp(value, -1.0f, 1.0f);
    const float magnitude = std::abs(v);
    if (magnitude < kStickDeadZone)
    {
        return 0.0f;
    }
    // Measuring from the edge of the dead zone avoids a jump there: 0.25 gives 0, 0.625 gives
    // 0.375 / 0.75 = 0.5 and 1 gives 1. copysign restores the direction, so -0.625 gives -0.5.
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

void SdlInput::Handle(const SDL_Event& e, InputSystem& input, const Viewport& window, Vector2 windowSize)
{
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeats of a held key bring no change of state and are dropped.
        if (e.key.repeat == 0)
        {
            OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, input);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send made-up mouse events; the fingers themselves are handled below.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        {
            const auto p = LogicalScreen::WindowToNormalised(window, {float(e.button.x), float(e.button.y)});
            // No point means the press fell outside the picture. m_mouseDown then stays false, so
            // the moves and the release that follow are ignored too.
            if (p)
            {
                input.FingerDown(kMouseFinger, *p);
                m_mouseDown = true;
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // The width test keeps ClampToPicture from dividing by a zero width.
        if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID && window.width > 0.0f)
        {
            input.FingerMove(kMouseFinger, ClampToPicture(window, {float(e.motion.x), float(e.motion.y)}));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (m_mouseDown && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        {
            input.FingerUp(kMouseFinger);
            m_mouseDown = false;
        }
        break;
    case SDL_FINGERDOWN:
    {
        const Vector2 w{e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
        if (const auto p = LogicalScreen::WindowToNormalised(window, w))
        {
            input.FingerDown(e.tfinger.fingerId, *p);
            // Remembered so that moves and the release are passed on just for fingers whose press
            // was.
            m_touches.push_back(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_FINGERMOTION:
        if (std::find(m_touches.begin(), m_touches.end(), e.tfinger.fingerId) != m_touches.end() &&
            window.width > 0.0f)
        {
            const Vector2 w{e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
            input.FingerMove(e.tfinger.fingerId, ClampToPicture(window, w));
        }
        break;
    case SDL_FINGERUP:
        if (auto it = std::find(m_touches.begin(), m_touches.end(), e.tfinger.fingerId);
            it != m_touches.end())
        {
            input.FingerUp(e.tfinger.fingerId);
            m_touches.erase(it);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, while the other controller events carry the instance id
        // kept in Pad::id.
        OnPadAdded(e.cdevice.which, input);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        OnPadRemoved(e.cdevice.which, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        OnPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
        break;
    case SDL_CONTROLLERAXISMOTION:
        OnPadAxis(e.caxis.which, e.caxis.axis, e.caxis.value, input);
        break;
    default:
        break;
    }
}

// Navigation goes first because the target loop returns at its match; one match is enough, as a
// keycode appears once in kKeys. With Space and W both down the Jump mask is 0x10 | 0x20 = 0x30,
// and letting go of Space leaves 0x20, so Jump stays held.
void SdlInput::OnKey(int32_t keycode, bool down, InputSystem& input)
{
    PublishNav(kNavKeys, std::size(kNavKeys), keycode, down, input);
    for (size_t i = 0; i < std::size(kKeys); ++i)
    {
        if (kKeys[i].key == keycode)
        {
            const uint32_t bit = 1u << i;
            uint32_t& held = m_keyboard[kKeys[i].target];
            held = down ? (held | bit) : (held & ~bit);
            PublishKeyboard(input);
            return;
        }
    }
}

void SdlInput::ReleaseKeyboard(InputSystem& input)
{
    // m_keyboardHeld is left as it was, so PublishKeyboard sees the difference and sends the
    // releases.
    m_keyboard.fill(0);
    PublishKeyboard(input);
}

void SdlInput::PublishKeyboard(InputSystem& input)
{
    const bool left = m_keyboard[Left] != 0;
    const bool right = m_keyboard[Right] != 0;
    // Tested before the loop below overwrites m_keyboardHeld. Left and right held together cancel
    // to 0.
    if (left != m_keyboardHeld[Left] || right != m_keyboardHeld[Right])
    {
        input.SetAxis("Horizontal", float(right) - float(left), InputSource::Keyboard);
    }
    for (int t = 0; t < TargetCount; ++t)
    {
        const bool held = m_keyboard[size_t(t)] != 0;
        // The bound is tested before the name is looked up because kButtonNames ends at
        // kFirstDirect. Left and Right have null names, having gone out as the axis.
        if (held != m_keyboardHeld[size_t(t)] && t < kFirstDirect && kButtonNames[t] != nullptr)
        {
            input.SetButton(kButtonNames[t], held, InputSource::Keyboard);
        }
        m_keyboardHeld[size_t(t)] = held;
    }
    PublishKeys(input);
}

// Each direct key is held while either source holds it: with Escape down on the keyboard and Start
// down on a pad, the key is let go when both are up. Call it after m_keyboardHeld or m_padHeld has
// been updated.
void SdlInput::PublishKeys(InputSystem& input)
{
    for (size_t k = 0; k < std::size(kDirectKeys); ++k)
    {
        const size_t t = kFirstDirect + k;
        const bool held = m_keyboardHeld[t] || m_padHeld[t];
        if (held != m_directKeys[k])
        {
            input.SetKey(kDirectKeys[k], held);
            m_directKeys[k] = held;
        }
    }
}

// The result points into m_pads, so adding or removing a pad invalidates it. An id that is not
// open gives null.
SdlInput::Pad* SdlInput::FindPad(int32_t id)
{
    for (Pad& pad : m_pads)
    {
        if (pad.id == id)
        {
            return &pad;
        }
    }
    return nullptr;
}

void SdlInput::OnPadAdded(int deviceIndex, InputSystem& input)
{
    // SDL announces the pads present at start-up as well; one may already be open.
    if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr)
    {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
    {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    m_pads.push_back(pad);
    // SDL may have no name for the device, and a std::string cannot be built from null.
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("game controller connected: ") + (name != nullptr ? name : "unnamed"));
    PublishPads(input);
}

void SdlInput::OnPadRemoved(int32_t id, InputSystem& input)
{
    auto it = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == m_pads.end())
    {
        return;
    }
    SDL_GameControllerClose(it->controller);
    m_pads.erase(it);
    // A pulled pad never sends its releases; whatever the others still hold is told again below.
    input.ReleaseAll(InputSource::Controller);
    for (const NavBinding& nav : kNavPad)
    {
        input.SetKey(nav.key, false);
    }
    // The record of what was reported is reset along with the release above. Otherwise PublishPads
    // would see no change for a button another pad still holds and would leave it released.
    // m_directKeys is kept, so PublishKeys can let go of a direct key that nobody holds now.
    m_padHeld.fill(false);
    m_padAxis = 0.0f;
    PublishPads(input);
}

void SdlInput::OnPadButton(int32_t id, int button, bool down, InputSystem& input)
{
    Pad* pad = FindPad(id);
    if (pad != nullptr)
    {
        PublishNav(kNavPad, std::size(kNavPad), button, down, input);
    }
    const int target = PadTarget(button);
    // D-pad up stops here, having no target, which is why navigation is published first. The upper
    // bound keeps the shift below inside 32 bits.
    if (pad == nullptr || target < 0 || button >= 32)
    {
        return;
    }
    // Buttons that share a target need bits of their own: with Y and B both down, releasing one
    // keeps Fire2 held.
    const uint32_t bit = 1u << button;
    uint32_t& held = pad->held[size_t(target)];
    held = down ? (held | bit) : (held & ~bit);
    PublishPads(input);
}

void SdlInput::OnPadAxis(int32_t id, int axis, int16_t value, InputSystem& input)
{
    Pad* pad = FindPad(id);
    if (pad == nullptr || axis != SDL_CONTROLLER_AXIS_LEFTX)
    {
        return;
    }
    pad->stickX = ApplyDeadZone(float(value) / 32767.0f);
    PublishPads(input);
}

// Merges the pads: a target is held if any pad holds it, and the axis is the sum of every stick
// and d-pad, cut back to -1..1. A stick at 0.5 with d-pad right makes 1.5 and is sent as 1; full
// left on one pad cancels full right on another.
void SdlInput::PublishPads(InputSystem& input)
{
    std::array<bool, TargetCount> held{};
    float axis = 0.0f;
    for (const Pad& pad : m_pads)
    {
        for (size_t t = 0; t < held.size(); ++t)
        {
            held[t] = held[t] || pad.held[t] != 0;
        }
        axis += pad.stickX + float(pad.held[Right] != 0) - float(pad.held[Left] != 0);
    }
    axis = std::clamp(axis, -1.0f, 1.0f);
    if (axis != m_padAxis)
    {
        input.SetAxis("Horizontal", axis, InputSource::Controller);
        m_padAxis = axis;
    }
    // Left and Right went out as the axis, and targets from kFirstDirect on are left to
    // PublishKeys, which reads m_padHeld and so must run after it is updated.
    for (int t = Jump; t < kFirstDirect; ++t)
    {
        if (held[size_t(t)] != m_padHeld[size_t(t)])
        {
            input.SetButton(kButtonNames[t], held[size_t(t)], InputSource::Controller);
        }
    }
    m_padHeld = held;
    PublishKeys(input);
}

} // namespace engine
