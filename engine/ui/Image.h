#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine
{

class ComponentRegistry;

/// A picture filling its element's rectangle. Data name "Image"; designer fields "sprite" (asset
/// "sheet/frame"; none draws a plain rectangle of the colour), "color" and "blocksTaps" (default false:
/// a panel's backing sets it, so a finger on the panel never reaches a button drawn beneath it). The
/// component's enabled switch shows and hides it.
class Image final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    const SpriteRef& GetSprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool BlocksTaps() const { return m_blocksTaps; }
    void SetBlocksTaps(bool on) { m_blocksTaps = on; }

private:
    SpriteRef m_sprite;
    Color m_color = Color::White();
    bool m_blocksTaps = false;
};

} // namespace engine
