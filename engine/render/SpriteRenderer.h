#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Aabb2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine
{

class ComponentRegistry;

/// Draws one sprite at its object's transform. Data name "SpriteRenderer"; designer fields "sprite"
/// (asset "sheet/frame"), "color", "material" (asset, default "Default"), "flipX", "flipY",
/// "sortingOrder", "sortingLayer". The component's enabled switch shows and hides it.
/// Colour and material changes made through the setters are recorded (RenderRecorder).
class SpriteRenderer final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    const SpriteRef& GetSprite() const { return m_sprite; }
    /// Null draws nothing (an animation frame may clear it).
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }

    Color GetColor() const { return m_color; }
    /// The tint multiplied into every pixel; alpha 0 hides the sprite without disabling it.
    void SetColor(Color color);

    const MaterialRef& GetMaterial() const { return m_material; }
    /// Null falls back to the default material.
    void SetMaterial(MaterialRef material);

    bool GetFlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool GetFlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    /// Higher draws later (in front) within the same sorting layer.
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const std::string& GetSortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string layer) { m_sortingLayer = std::move(layer); }

    /// The drawn area in world units: the sprite's rectangle placed by its pivot, flipped about the
    /// pivot by flipX/flipY, then carried through the object's world transform (scale, rotation, so a
    /// half turn about the vertical axis mirrors it). Without a sprite: an empty box at the position.
    Aabb2D GetBounds() const;

private:
    SpriteRef m_sprite;
    Color m_color = Color::White();
    MaterialRef m_material = Material::Default();
    bool m_flipX = false;
    bool m_flipY = false;
    int m_sortingOrder = 0;
    std::string m_sortingLayer = "Default";
};

} // namespace engine
