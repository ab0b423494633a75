#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemySwordSwingHit.h"
#include "game/enemies/SmallFireEnemySpit.h"
#include "game/hazards/FireTrap.h"
#include "game/hazards/RBTraps.h"
#include "game/hazards/SpikeAttack.h"
#include "game/player/Health.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace
{

/// The trap gallery, walked by the hero from left to right with a stop at each hazard.
class TrapGallery : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        t.app().LoadSceneFileNow(std::filesystem::path(EB_SOURCE_DIR) / "assets" / "scenes" /
                                 "TrapGallery.json");
        hero = t.app().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        Watch();
    }

    /// Every hurting thing in the gallery, by a name for the messages, with a test of whether it has just
    /// dealt its point (its cool-down began) or, for the shots, burst at the hero.
    void Watch()
    {
        for (GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            const std::string owner = Owner(*go);
            auto watch = [&](const std::string& what, bool* flag)
            {
                flags.push_back({owner + what, Ref<GameObject>(go), flag, *flag});
            };
            if (auto* c = go->GetComponent<game::FireTrap>())
            {
                watch("", &c->canTakeDamage);
            }
            if (auto* c = go->GetComponent<game::SpikeAttack>())
            {
                watch("", &c->canTakeDamage);
            }
            if (auto* c = go->GetComponent<game::RBTraps>())
            {
                watch("", &c->canTakeDamage);
            }
            if (auto* c = go->GetComponent<game::EnemySwordSwingHit>())
            {
                watch(" weapon", &c->canTakeDamage);
            }
            if (auto* c = go->GetComponent<game::SmallFireEnemySpit>())
            {
                watch(" fire", &c->canTakeDamage);
            }
            if (auto* c = go->GetComponent<game::EnemyDamage>())
            {
                watch(" body", &c->canTakeDamage);
            }
        }
    }

    // The gallery's own object a part belongs to ("Gallery/Skeleton/Weapon" -> "Skeleton").
    static std::string Owner(const GameObject& go)
    {
        const std::string path = go.GetPath();
        const std::string prefix = "Gallery/";
        const size_t at = path.find(prefix);
        std::string rest = at == std::string::npos ? path : path.substr(at + prefix.size());
        return rest.substr(0, rest.find('/'));
    }

    /// One frame; notes who hurt the hero in it.
    void Frame()
    {
        const int before = game::Health::Helthval;
        const std::set<std::string> shotsBefore = ShotsNear();
        t.Step(1, kFrame);
        for (Flag& f : flags)
        {
            if (!f.object)
            {
                continue;
            }
            if (f.last && !*f.flag)
            {
                hurtBy.insert(f.name);
            }
            f.last = *f.flag;
        }
        if (game::Health::Helthval < before)
        {
            // A shot that vanished at the hero in the same frame took the point.
            for (const std::string& shot : shotsBefore)
            {
                if (ShotsNear().count(shot) == 0)
                {
                    hurtBy.insert(shot.substr(0, shot.find('#')));
                }
            }
        }
        // The gallery is about who hurts, not about dying: the hero is kept on its feet.
        if (game::Health::Helthval <= 1)
        {
            game::Health::Helthval = 3;
        }
    }

    /// The cannon bullets and spits within a unit of the hero, by kind and instance.
    std::set<std::string> ShotsNear()
    {
        std::set<std::string> out;
        const Vector2 at = hero->GetTransform().GetPosition().XY() + Vector2{0, 0.5f};
        for (GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            const std::string& n = go->GetName();
            if ((n == "CannonBullet" || n == "Spit") && !go->IsDestroyPending() &&
                (go->GetTransform().GetPosition().XY() - at).Magnitude() < 1.0f)
            {
                out.insert(n + "#" + std::to_string(go->GetInstanceId()));
            }
        }
        return out;
    }

    float HeroX() const { return hero->GetTransform().GetPosition().x; }

    void Run(float axis) { t.app().Get<InputSystem>()->SetAxis("Horizontal", axis, InputSource::Script); }

    /// Walks right to `x`, then stands until `who` has hurt the hero or `seconds` have passed.
    void StopAt(float x, const std::string& who, float seconds)
    {
        Run(1.0f);
        for (int f = 0; f < 600 && HeroX() < x; ++f)
        {
            Frame();
        }
        Run(0.0f);
        for (int f = 0; f < int(seconds / kFrame) && hurtBy.count(who) == 0; ++f)
        {
            Frame();
        }
    }

    struct Flag
    {
        std::string name;
        Ref<GameObject> object;
        bool* flag;
        bool last;
    };
    testsupport::GameApp t;
    GameObject* hero = nullptr;
    std::vector<Flag> flags;
    std::set<std::string> hurtBy;
};

} // namespace

TEST_F(TrapGallery, WalkingThroughItTheHeroIsHurtByEveryTrapAndEveryMonstersWeapon)
{
    struct Station
    {
        float x;
        const char* who;
        float seconds;
    };
    const Station stations[] = {
        {7.0f, "SpikeStrip", 3},     {12.0f, "FireTrap", 5},         {17.0f, "MovingSpike", 6},
        {22.0f, "SpinningBlade", 3}, {27.0f, "PushingBlock", 6},     {30.8f, "Skeleton weapon", 12},
        {38.0f, "Slime weapon", 10}, {46.0f, "Minotaur weapon", 12}, {58.2f, "SmallFireEnemy fire", 6},
        {63.0f, "Spit", 6},          {75.0f, "CannonBullet", 6},
    };
    for (const Station& s : stations)
    {
        StopAt(s.x, s.who, s.seconds);
        EXPECT_EQ(hurtBy.count(s.who), 1u) << s.who << " never hurt the hero standing at x " << HeroX();
    }
    std::string all;
    for (const std::string& who : hurtBy)
    {
        all += who + "; ";
    }
    RecordProperty("hurtBy", all);
}
