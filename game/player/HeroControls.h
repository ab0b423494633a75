#pragma once

#include <string_view>

namespace engine
{
class InputSystem;
}

namespace game
{

/// False while the hero lies dead behind the revive panel or the game is paused: presses made then
/// must not run, strike or jump the hero (nor be saved up for the moment play goes on).
bool HeroControlsLive();

/// A virtual button the hero reads every frame, like Input::GetButtonDown(name): found by name once per
/// input layer rather than hashed on every read.
class HeroButton
{
public:
    explicit HeroButton(std::string_view name) : m_name(name) {}
    bool Down();

private:
    std::string_view m_name;
    const engine::InputSystem* m_input = nullptr;
    const bool* m_down = nullptr;
};

/// The same for an axis, like Input::GetAxisRaw(name).
class HeroAxis
{
public:
    explicit HeroAxis(std::string_view name) : m_name(name) {}
    float Raw();

private:
    std::string_view m_name;
    const engine::InputSystem* m_input = nullptr;
    const float* m_value = nullptr;
};

} // namespace game
