#pragma once

#include "engine/core/App.h"
#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

/// Where an input value comes from. Each source keeps its own held state; the virtual layer merges them
/// (a button is held while any source holds it; axes add up, clamped to -1..1).
enum class InputSource : uint8_t
{
    Keyboard,
    Controller,
    Touch,
    Script,
    Count,
};

/// Keys read directly rather than through a virtual button (the phone's back key arrives as Escape).
enum class KeyCode : uint8_t
{
    Escape,
    Return,
    F11,
    // Menu navigation: arrows or d-pad move the focus, Submit (Enter, Space, controller A) presses the
    // focused button, Cancel (controller B) is the back key while a menu has the focus.
    Up,
    Down,
    Left,
    Right,
    Submit,
    Cancel,
    Count,
};

/// One finger on the screen (the mouse counts as one). Positions are normalised screen points: 0..1
/// each, (0, 0) the top-left corner of the logical picture, y down, the way touches arrive.
struct Finger
{
    int64_t id = 0;
    Vector2 position;
    bool began = false; ///< it went down since the previous frame
    bool ended = false; ///< it lifted since the previous frame; listed one last time
};

/// The virtual input layer. Sources report changes at any time; BeginFrame latches them, so that within
/// one frame every hook (fixed steps included) sees the same values and a press is "down" in exactly one
/// frame, even when it was pressed and released between two frames.
class InputSystem : public AppSystem
{
public:
    /// A source's held state of a virtual button ("Jump", "Fire1", "Fire2", "down", ...).
    void SetButton(std::string_view name, bool held, InputSource source);
    /// A source's value of an axis ("Horizontal"), -1..1.
    void SetAxis(std::string_view name, float value, InputSource source);
    /// A direct key went down or up.
    void SetKey(KeyCode key, bool held);
    /// A finger went down, moved or lifted (touch screens, the mouse, scripted taps).
    void FingerDown(int64_t id, Vector2 position);
    void FingerMove(int64_t id, Vector2 position);
    void FingerUp(int64_t id);
    /// The fingers of this frame, in the order they went down.
    const std::vector<Finger>& GetFingers() const { return m_frameFingers; }
    /// The source of the latest press, release or axis change: touch controls hide while a controller
    /// is in use.
    InputSource LastUsedSource() const { return m_lastSource; }

    /// Releases everything a source holds (a controller unplugged, a script ended, focus lost).
    void ReleaseAll(InputSource source);

    /// The window gained or lost the player's attention (focus, minimising, an app sent to the
    /// background). The loss is latched like a press: seen in exactly the next frame.
    void SetWindowFocused(bool focused);
    bool IsWindowFocused() const { return m_windowFocused; }
    /// True in the frame after the window lost focus.
    bool WindowFocusLost() const { return m_frameFocusLost; }

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// Unsmoothed axis value of this frame, -1..1; 0 for an unknown axis.
    float GetAxisRaw(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;

    static std::optional<KeyCode> KeyFromName(std::string_view name);

    /// Where this frame's "down" latch of button `name` (GetButtonDown) and the raw value of axis `name`
    /// (GetAxisRaw) are kept, adding the button or axis (released, 0) when new: a hook that reads one
    /// every frame finds it once. Stays valid for the life of this input layer.
    const bool* ButtonDownLatch(std::string_view name) { return &ButtonNamed(name).frameDown; }
    const float* AxisRawValue(std::string_view name);

    void BeginFrame(App& app) override;
    /// Folds changes made after this frame's latch (by systems that read this frame's fingers, such as
    /// the on-screen controls) into this frame, so a touch drives the game in the frame it lands.
    /// Fingers are not re-read.
    void LatchLate();

private:
    struct Button
    {
        std::array<bool, size_t(InputSource::Count)> held{};
        bool pendingDown = false;
        bool pendingUp = false;
        bool frameHeld = false;
        bool frameDown = false;
        bool frameUp = false;
        bool AnyHeld() const;
    };
    struct Axis
    {
        std::array<float, size_t(InputSource::Count)> value{};
        float frameValue = 0.0f;
    };
    struct StringHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Button& ButtonNamed(std::string_view name);
    std::unordered_map<std::string, Button, StringHash, std::equal_to<>> m_buttons;
    std::unordered_map<std::string, Axis, StringHash, std::equal_to<>> m_axes;
    std::array<Button, size_t(KeyCode::Count)> m_keys{};
    std::vector<Finger> m_fingers;      // live state, changed by events
    std::vector<Finger> m_frameFingers; // what this frame sees
    InputSource m_lastSource = InputSource::Keyboard;
    bool m_windowFocused = true;
    bool m_pendingFocusLost = false;
    bool m_frameFocusLost = false;
};

/// Static access to the running app's input layer; all reads are false/0 without one.
class Input
{
public:
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetKeyDown(KeyCode key);
    /// True in the frame after the window lost focus.
    static bool WindowFocusLost();
};

/// Adds the input layer to `app`.
InputSystem& InstallInput(App& app);

} // namespace engine
