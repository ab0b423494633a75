/*
 * Gates and reads the hero's controls. A button or axis resolves its name to a pointer once, and
 * later reads only follow that pointer. When the current input system is a different one, or there
 * is none, the lookup is redone or dropped before the value is read.
 */
#include "game/player/HeroControls.h"

#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "game/menus/PauseMenu.h"
#include "game/player/Health.h"

namespace game
{

namespace
{
engine::InputSystem* CurrentInput()
{
    engine::App* app = engine::App::TryInstance();
    return app != nullptr ? app->Get<engine::InputSystem>() : nullptr;
}
} // namespace

bool HeroControlsLive()
{
    return !Health::isPlayerDie && !PauseMenu::GameIsPaused;
}

bool HeroButton::Down()
{
    engine::InputSystem* input = CurrentInput();
    if (input != m_input)
    {
        m_input = input;
        // With no input system the pointer is null, and the button then reads as not pressed.
        m_down = input != nullptr ? input->ButtonDownLatch(m_name) : nullptr;
    }
    return m_down != nullptr && *m_down;
}

float HeroAxis::Raw()
{
    engine::InputSystem* input = CurrentInput();
    if (input != m_input)
    {
        m_input = input;
        m_value = input != nullptr ? input->AxisRawValue(m_name) : nullptr;
    }
    return m_value != nullptr ? *m_value : 0.0f;
}

} // namespace game
