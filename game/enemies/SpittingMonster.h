#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Prefab.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// A monster that spits on a rhythm: from 1.2 s after creation its animation parameter "Spit" is true
/// for 1.4 s and false for 1.2 s, over and over; each spit event of that animation (SpitEvent) launches
/// a copy of `Spit` from the mouth on the layer "Poision", with the spit sound.
class SpittingMonster : public engine::Component
{
public:
    /// The mouth: where spits appear and which way they face.
    engine::Ref<engine::GameObject> SpittingPoint;
    /// The spit template (carries SpitMovement).
    engine::PrefabRef Spit;
    engine::AudioClipRef SpitSound;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    /// Launches one spit; bound to the event of the spit animation.
    void SpitEvent();

private:
    engine::Routine timer();
    MissingReference m_missing;
};

} // namespace game
