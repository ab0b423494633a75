#include "game/level/LevelComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/level/Cage.h"
#include "game/level/FinishTrigger.h"
#include "game/level/LevelCompleteUI.h"
#include "game/level/LevelTextSetter.h"
#include "game/level/ToBeContinued.h"

namespace game
{

void RegisterLevelComponents(engine::ComponentRegistry& registry)
{
    registry.Register<Cage>("Cage")
        .Field("Cagehealth", &Cage::Cagehealth)
        .Field("CameraShake", &Cage::CameraShake)
        .Field("flashLength", &Cage::flashLength)
        .Field("CageHitSound", &Cage::CageHitSound)
        .Field("BreakFX", &Cage::BreakFX);
    registry.Register<FinishTrigger>("FinishTrigger")
        .Field("LevelCompleteUI", &FinishTrigger::LevelCompleteUI);
    registry.Register<ToBeContinued>("ToBeContinued")
        .Field("ToBeContinuedUI", &ToBeContinued::ToBeContinuedUI);
    using L = LevelCompleteUI;
    registry.Register<L>("LevelCompleteUI")
        .Field("LevelCompleteTextSetter", &L::LevelCompleteTextSetter)
        .Field("str1", &L::str1)
        .Field("str2", &L::str2)
        .Field("str3", &L::str3)
        .Method("HomeButton", &L::HomeButton)
        .Method("RestartButton", &L::RestartButton)
        .Method("NextLevelButton", &L::NextLevelButton);
    registry.Register<LevelTextSetter>("LevelTextSetter");
}

} // namespace game
