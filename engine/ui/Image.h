#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine
{

class ComponentRegistry;

/// A picture filling its element's rectangle. Data name "Image"; designer fields "sprite" (asset
/// "sheet/frame"; none draws a plain rectangle of the colour) and "color". The component's enabled
/// switch shows and hides it.
class Image final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    const SpriteRef& GetSprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    SpriteRef m_sprite;
    Color m_color = Color::White();
};

} // namespace engine
