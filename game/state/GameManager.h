#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game
{

/// Copies saved progress into game-wide fields once, when the surviving instance is first enabled.
/// Persistent: one per run.
class GameManager : public engine::Component
{
public:
    static inline engine::Ref<GameManager> instance;
    static inline int32_t Coin = 0;
    static inline int32_t Level1_1 = 0, Level1_2 = 0, Level1_3 = 0;
    static inline int32_t Level2_1 = 0, Level2_2 = 0, Level2_3 = 0;
    static inline int32_t Level3_1 = 0, Level3_2 = 0, Level3_3 = 0;
    static inline int32_t Level4_1 = 0, Level4_2 = 0, Level4_3 = 0;
    static inline int32_t Level5_1 = 0, Level5_2 = 0, Level5_3 = 0;
    static inline int32_t Level6_1 = 0, Level6_2 = 0, Level6_3 = 0;
    static inline int32_t Level7_1 = 0, Level7_2 = 0, Level7_3 = 0;
    static inline int32_t Level8_1 = 0, Level8_2 = 0, Level8_3 = 0;
    static inline int32_t Level9_1 = 0, Level9_2 = 0, Level9_3 = 0;
    static inline int32_t Level10_1 = 0, Level10_2 = 0, Level10_3 = 0;
    static inline int32_t isMusicON = 1;
    static inline int32_t isSFxON = 1;
    static inline int32_t isLevel1Unlocked = 1;
    static inline int32_t isLevel2Unlocked = 0, isLevel3Unlocked = 0, isLevel4Unlocked = 0;
    static inline int32_t isLevel5Unlocked = 0, isLevel6Unlocked = 0, isLevel7Unlocked = 0;
    static inline int32_t isLevel8Unlocked = 0, isLevel9Unlocked = 0, isLevel10Unlocked = 0;

    /// The cage copy for level 1..10 and cage 1..3, in declaration order.
    static int32_t& CageField(int level, int cage);

    void Awake() override;
    void Start() override;
};

} // namespace game
