/*
 * Collects input events as they arrive and turns them into values that hold still for a frame.
 * Setters update live state per source and mark press and release edges as pending; BeginFrame
 * clears the previous frame's edges, copies the fingers and calls LatchLate, which folds the
 * pending edges and axis sums into the frame fields. The getters read only those frame fields, so
 * an event stays invisible until the next latch. The static Input functions forward to the running
 * app's instance.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine
{

bool InputSystem::Button::AnyHeld() const
{
    return std::any_of(held.begin(), held.end(), [](bool b) { return b; });
}

InputSystem::Button& InputSystem::ButtonNamed(std::string_view name)
{
    auto it = m_buttons.find(name);
    if (it == m_buttons.end())
    {
        it = m_buttons.emplace(std::string(name), Button{}).first;
    }
    return it->second;
}

namespace
{
// A template because Button is a private nested type that a free function can't name. An edge is
// recorded only when the merged state changes: with Keyboard already holding "Jump", a Controller
// press adds no second down, and the up waits until both let go.
template <class B> void Apply(B& b, size_t source, bool held)
{
    bool before = b.AnyHeld();
    b.held[source] = held;
    bool after = b.AnyHeld();
    if (!before && after)
    {
        b.pendingDown = true;
    }
    else if (before && !after)
    {
        b.pendingUp = true;
    }
}
} // namespace

void InputSystem::SetButton(std::string_view name, bool held, InputSource source)
{
    Apply(ButtonNamed(name), size_t(source), held);
    m_lastSource = source;
}

void InputSystem::FingerDown(int64_t id, Vector2 position)
{
    for (Finger& f : m_fingers)
    {
        // A repeated down for a finger still on the screen only moves it. An ended entry doesn't
        // match, so an id reused before the next frame starts a new finger.
        if (f.id == id && !f.ended)
        {
            f.position = position;
            return;
        }
    }
    m_fingers.push_back(Finger{id, position, true, false});
    m_lastSource = InputSource::Touch;
}

void InputSystem::FingerMove(int64_t id, Vector2 position)
{
    for (Finger& f : m_fingers)
    {
        if (f.id == id && !f.ended)
        {
            f.position = position;
        }
    }
}

void InputSystem::FingerUp(int64_t id)
{
    for (Finger& f : m_fingers)
    {
        if (f.id == id)
        {
            f.ended = true;
        }
    }
}

void InputSystem::SetAxis(std::string_view name, float value, InputSource source)
{
    auto it = m_axes.find(name);
    if (it == m_axes.end())
    {
        it = m_axes.emplace(std::string(name), Axis{}).first;
    }
    float clamped = std::clamp(value, -1.0f, 1.0f);
    // Only a changed value claims the last-used source, so a stick reporting the same position
    // every frame doesn't take over from another device.
    if (clamped != it->second.value[size_t(source)])
    {
        m_lastSource = source;
    }
    it->second.value[size_t(source)] = clamped;
}

void InputSystem::SetKey(KeyCode key, bool held)
{
    // Keys have no separate sources, so slot 0 holds their state, and the last-used source stays
    // as it was.
    Apply(m_keys[size_t(key)], 0, held);
}

void InputSystem::ReleaseAll(InputSource source)
{
    for (auto& [name, b] : m_buttons)
    {
        // Goes through Apply so that a button nobody else holds gets a proper release edge.
        Apply(b, size_t(source), false);
    }
    for (auto& [name, a] : m_axes)
    {
        a.value[size_t(source)] = 0.0f;
    }
}

void InputSystem::SetWindowFocused(bool focused)
{
    // Only the change from focused to unfocused counts. Regaining focus before the next frame
    // doesn't cancel the pending loss.
    if (m_windowFocused && !focused)
    {
        m_pendingFocusLost = true;
    }
    m_windowFocused = focused;
}

void InputSystem::BeginFrame(App&)
{
    m_frameFocusLost = m_pendingFocusLost;
    m_pendingFocusLost = false;
    // A new frame starts with no edges; what happened since the last one is folded in below.
    for (auto& [name, b] : m_buttons)
    {
        b.frameDown = false;
        b.frameUp = false;
    }
    for (Button& k : m_keys)
    {
        k.frameDown = false;
        k.frameUp = false;
    }
    // A finger that went down and up between two frames is still seen once, as began and ended.
    m_frameFingers = m_fingers;
    // Lifted fingers go, and the began flags clear, only after the copy above, which must still
    // show both.
    m_fingers.erase(
        std::remove_if(m_fingers.begin(), m_fingers.end(), [](const Finger& f) { return f.ended; }),
        m_fingers.end());
    for (Finger& f : m_fingers)
    {
        f.began = false;
    }
    LatchLate();
}

void InputSystem::LatchLate()
{
    auto merge = [](Button& b)
    {
        // Or-ed rather than assigned, because a second call in the same frame must not erase edges
        // already latched.
        b.frameDown = b.frameDown || b.pendingDown;
        b.frameUp = b.frameUp || b.pendingUp;
        // A tap pressed and released between frames holds nothing by now, yet reads as down, held
        // and up together for this one frame.
        b.frameHeld = b.AnyHeld() || b.frameDown;
        b.pendingDown = false;
        b.pendingUp = false;
    };
    for (auto& [name, b] : m_buttons)
    {
        merge(b);
    }
    for (Button& k : m_keys)
    {
        merge(k);
    }
    for (auto& [name, a] : m_axes)
    {
        float sum = 0.0f;
        for (float v : a.value)
        {
            sum += v;
        }
        // Opposite inputs cancel: Keyboard 1 and Controller -1 give 0, while 1 and 0.5 are cut to
        // 1.
        a.frameValue = std::clamp(sum, -1.0f, 1.0f);
    }
}

bool InputSystem::GetButton(std::string_view name) const
{
    auto it = m_buttons.find(name);
    return it != m_buttons.end() && it->second.frameHeld;
}

bool InputSystem::GetButtonDown(std::string_view name) const
{
    auto it = m_buttons.find(name);
    return it != m_buttons.end() && it->second.frameDown;
}

bool InputSystem::GetButtonUp(std::string_view name) const
{
    auto it = m_buttons.find(name);
    return it != m_buttons.end() && it->second.frameUp;
}

const float* InputSystem::AxisRawValue(std::string_view name)
{
    auto it = m_axes.find(name);
    if (it == m_axes.end())
    {
        it = m_axes.emplace(std::string(name), Axis{}).first;
    }
    // Rehashing an unordered_map doesn't move its elements and nothing here erases them, so the
    // pointer survives later additions.
    return &it->second.frameValue;
}

float InputSystem::GetAxisRaw(std::string_view name) const
{
    auto it = m_axes.find(name);
    return it == m_axes.end() ? 0.0f : it->second.frameValue;
}

bool InputSystem::GetKey(KeyCode key) const
{
    return m_keys[size_t(key)].frameHeld;
}

bool InputSystem::GetKeyDown(KeyCode key) const
{
    return m_keys[size_t(key)].frameDown;
}

// Names match exactly, case included. "Space" and "Submit" share one key, but "Enter" maps to
// Return, not Submit.
std::optional<KeyCode> InputSystem::KeyFromName(std::string_view name)
{
    if (name == "Escape")
    {
        return KeyCode::Escape;
    }
    if (name == "Return" || name == "Enter")
    {
        return KeyCode::Return;
    }
    static constexpr std::pair<std::string_view, KeyCode> kMore[] = {
        {"F11", KeyCode::F11},      {"Up", KeyCode::Up},         {"Down", KeyCode::Down},
        {"Left", KeyCode::Left},    {"Right", KeyCode::Right},   {"Submit", KeyCode::Submit},
        {"Space", KeyCode::Submit}, {"Cancel", KeyCode::Cancel},
    };
    for (const auto& [text, key] : kMore)
    {
        if (name == text)
        {
            return key;
        }
    }
    return std::nullopt;
}

namespace
{
const InputSystem* Current()
{
    // Null without an app or an input layer, which every caller turns into false or 0.
    App* app = App::TryInstance();
    return app ? app->Get<InputSystem>() : nullptr;
}
} // namespace

bool Input::GetButton(std::string_view name)
{
    const InputSystem* s = Current();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name)
{
    const InputSystem* s = Current();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name)
{
    const InputSystem* s = Current();
    return s && s->GetButtonUp(name);
}

float Input::GetAxisRaw(std::string_view name)
{
    const InputSystem* s = Current();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

bool Input::GetKeyDown(KeyCode key)
{
    const InputSystem* s = Current();
    return s && s->GetKeyDown(key);
}

bool Input::WindowFocusLost()
{
    const InputSystem* s = Current();
    return s && s->WindowFocusLost();
}

InputSystem& InstallInput(App& app)
{
    return app.AddSystem(std::make_unique<InputSystem>());
}

} // namespace engine
