#include "game/player/MagicPortion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/pickups/MagicPortionCollecting.h"
#include "game/state/Purchases.h"

namespace game
{

int32_t MagicPortion::FullCharges()
{
    return Purchases::isExtraSpellPurchases ? 4 : 3;
}

void MagicPortion::Start()
{
    SpellCount = FullCharges();
}

void MagicPortion::Update()
{
    if (SpellCount >= 4)
    {
        SpellCount = 3;
        if (Purchases::isExtraSpellPurchases)
        {
            SpellCount = 4;
        }
    }
}

void MagicPortion::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject& potion = other.GetGameObject();
    if (!potion.CompareTag("MagicPortion"))
    {
        return;
    }
    // Both sides hear the same contact in an order the physics picks; letting the potion decide first
    // keeps a refill from making it think the charges were full all along.
    if (auto* collecting = potion.GetComponent<MagicPortionCollecting>();
        collecting != nullptr && collecting->IsActiveAndEnabled())
    {
        collecting->Touched(GetGameObject());
    }
    SpellCount = FullCharges();
}

} // namespace game
