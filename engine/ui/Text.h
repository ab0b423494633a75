#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine
{

class ComponentRegistry;

/// Where a line of text sits across its element's rectangle.
enum class TextAlignment
{
    Left,
    Center,
    Right,
};

/// A line of text in its element's rectangle. Data name "Text"; designer fields "text", "fontSize"
/// (reference pixels, > 0), "color", "alignment" ("left", "center" or "right"), "outlineColor" (default
/// fully transparent: no outline) and "outlineWidth" (reference pixels, >= 0, default 1). An outline is the
/// line drawn in its colour around the letters, so text over the play field reads over any backdrop.
class Text final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    TextAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAlignment a) { m_alignment = a; }
    Color GetOutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color color) { m_outlineColor = color; }
    int GetOutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(int width) { m_outlineWidth = width; }
    /// Whether an outline is drawn: a visible outline colour and a width above 0.
    bool HasOutline() const { return m_outlineColor.a > 0.0f && m_outlineWidth > 0; }

private:
    std::string m_text;
    int m_fontSize = 14;
    Color m_color = Color::White();
    TextAlignment m_alignment = TextAlignment::Left;
    Color m_outlineColor = Color::Clear();
    int m_outlineWidth = 1;
};

} // namespace engine
