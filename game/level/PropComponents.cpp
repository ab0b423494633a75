#include "game/level/PropComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/level/CheckPoint.h"
#include "game/level/Props.h"
#include "game/level/TutorialForPlayer.h"

namespace game
{

void RegisterPropComponents(engine::ComponentRegistry& registry)
{
    using P = Props;
    registry.Register<P>("Props")
        .Field("Health", &P::Health)
        .Field("CoinSpawnPoint", &P::CoinSpawnPoint)
        .Field("Coin", &P::Coin)
        .Field("Coin1", &P::Coin1)
        .Field("MagicPortion", &P::MagicPortion)
        .Field("PropsHitFX2", &P::PropsHitFX2)
        .Field("SoundFX1", &P::SoundFX1)
        .Field("SoundSFX2", &P::SoundSFX2);

    registry.Register<CheckPoint>("CheckPoint").RequiredField("textfield", &CheckPoint::textfield);
    registry.Register<TutorialForPlayer>("TutorialForPlayer")
        .RequiredField("TutorialHelperUI", &TutorialForPlayer::TutorialHelperUI);
}

} // namespace game
