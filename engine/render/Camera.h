#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Aabb2D.h"
#include "engine/render/LogicalScreen.h"

namespace engine
{

class ComponentRegistry;

/// An orthographic view of the world. Data name "Camera"; designer fields "orthographicSize" (half the
/// view height, world units) and "backgroundColor". While a virtual camera is live the camera system
/// places this camera on it each frame; the shake is kept apart from the transform, so code that
/// moves the camera never reads a shaken position back.
///
/// Screen points are logical pixels, (0, 0) the top-left corner, y down.
class Camera final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    /// The main camera of the running app: the first enabled one tagged "MainCamera", else the first
    /// enabled one; null when there is none.
    static Camera* Main();

    float GetOrthographicSize() const { return m_orthographicSize; }
    /// Half the view height in world units, > 0.
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    Color GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }

    /// The logical picture size in pixels (default 640 × 360).
    Vector2 GetLogicalSize() const { return m_logicalSize; }
    void SetLogicalSize(Vector2 pixels) { m_logicalSize = pixels; }

    /// Added to the position when viewing; set by the camera system from the live noise stage.
    Vector2 GetShakeOffset() const { return m_shakeOffset; }
    void SetShakeOffset(Vector2 offset) { m_shakeOffset = offset; }
    /// The centre of the view in world units: the object's position plus the shake.
    Vector2 GetViewPosition() const;
    /// The world box the camera sees.
    Aabb2D GetViewBounds() const;
    /// Logical pixels per world unit.
    float PixelsPerUnit() const { return m_logicalSize.y / (2.0f * m_orthographicSize); }

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_orthographicSize = 5.0f;
    Color m_backgroundColor = Color::Black();
    Vector2 m_logicalSize{LogicalScreen::kWidth, LogicalScreen::kHeight};
    Vector2 m_shakeOffset;
};

} // namespace engine
