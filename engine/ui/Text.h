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
/// (reference pixels, > 0), "color" and "alignment" ("left", "center" or "right").
class Text : public Component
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

private:
    std::string m_text;
    int m_fontSize = 14;
    Color m_color = Color::White();
    TextAlignment m_alignment = TextAlignment::Left;
};

} // namespace engine
