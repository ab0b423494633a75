#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// The level's pause: time scale 0 and the pause panel, toggled by the pause control, the back key and
/// the window losing focus. GameIsPaused and the time scale outlive the scene.
class PauseMenu : public engine::Component
{
public:
    static inline bool GameIsPaused = false;
    engine::Ref<engine::GameObject> PauseMenuUI;

    /// A level never plays on unseen: losing the window pauses it (and never resumes it).
    void Update() override;

    void PauseCheck();
    void Resume();
    void Pause();
    void Restart();
    void Controls();
    void Exit();

    /// Clears a pause carried by a button that leaves the level some other way (level-complete, revive).
    static void ClearPause();
};

} // namespace game
