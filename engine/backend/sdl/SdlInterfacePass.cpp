/*
 * Draws a list of interface elements with an SDL renderer and describes the same list to a
 * FrameSignature. Draw goes through the list in order, so later elements cover earlier ones;
 * within an element the image comes first, then the focus ring, the text outline and the letters.
 * Sign takes rectangle, tint and focus from the same helpers as Draw, so anything new that affects
 * the pixels belongs in both. Textures are borrowed from the two caches and are not freed here.
 */
#include "engine/backend/sdl/SdlInterfacePass.h"

#include "engine/backend/sdl/BlendFill.h"
#include "engine/backend/sdl/Blit.h"
#include "engine/backend/sdl/ColorBytes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

UiRect RectOf(const GameObject& element)
{
    const RectLayout* layout = element.GetComponent<RectLayout>();
    return layout != nullptr ? layout->GetRect() : RectLayout::CanvasRect();
}

// A missing or disabled Button leaves the image's own colour unchanged.
Color TintOf(const GameObject& element, const Image& image)
{
    const Button* button = element.GetComponent<Button>();
    return button != nullptr && button->IsEnabled() ? Multiply(image.GetColor(), button->GetCurrentColor())
                                                    : image.GetColor();
}

bool Focused(const GameObject& element)
{
    const Button* button = element.GetComponent<Button>();
    return button != nullptr && button->IsFocused();
}

// The keyboard and controller focus: a bright ring just outside the button, two reference pixels wide.
void DrawFocusRing(SDL_Renderer* renderer, const SDL_FRect& box, float sx, float sy)
{
    // At least one pixel, so the ring survives in a small window: a scale of 1.5 gives 3 pixels,
    // while 0.2 would round to 0 and is raised to 1.
    const float w = std::max(1.0f, std::round(2.0f * sx));
    const float h = std::max(1.0f, std::round(2.0f * sy));
    // The top and bottom strips take in the corners and the side strips span just the box's
    // height, so the four do not overlap.
    const SDL_FRect sides[] = {
        {box.x - w, box.y - h, box.w + 2 * w, h},
        {box.x - w, box.y + box.h, box.w + 2 * w, h},
        {box.x - w, box.y, w, box.h},
        {box.x + box.w, box.y, w, box.h},
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SetDrawColour(renderer, Color{1.0f, 0.83f, 0.36f, 1.0f});
    SDL_RenderFillRectsF(renderer, sides, 4);
}

// The line stamped in the outline colour at the eight neighbouring offsets; the letters drawn over it
// leave a rim of that colour all round. One cached white line serves both.
void DrawOutline(SDL_Renderer* renderer, SDL_Texture* line, const SDL_FRect& at, Color colour, float width)
{
    // This modulation stays on the cached texture afterwards, so the caller must set the letters'
    // own colour before drawing them.
    SDL_SetTextureColorMod(line, ChannelToByte(colour.r), ChannelToByte(colour.g), ChannelToByte(colour.b));
    SDL_SetTextureAlphaMod(line, ChannelToByte(colour.a));
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            if (dx == 0 && dy == 0)
            {
                continue;
            }
            const SDL_FRect shifted{at.x + float(dx) * width, at.y + float(dy) * width, at.w, at.h};
            SDL_RenderCopyF(renderer, line, nullptr, &shifted);
        }
    }
}

} // namespace

void SdlInterfacePass::Sign(const std::vector<GameObject*>& elements, FrameSignature& sig)
{
    for (const GameObject* element : elements)
    {
        sig.Add(element);
        const UiRect r = RectOf(*element);
        sig.Add(r.Min());
        sig.Add(r.Max());
        sig.Add(Focused(*element));
        // Disabled components are left out because Draw skips them as well.
        if (const Image* image = element->GetComponent<Image>(); image != nullptr && image->IsEnabled())
        {
            sig.Add(image->GetSprite().get());
            // The button's state colour is already multiplied in, so a change of state shows up
            // here without being added separately.
            sig.Add(TintOf(*element, *image));
        }
        if (const Text* text = element->GetComponent<Text>(); text != nullptr && text->IsEnabled())
        {
            sig.Add(std::string_view(text->GetText()));
            sig.Add(text->GetFontSize());
            sig.Add(text->GetColor());
            sig.Add(int(text->GetAlignment()));
            sig.Add(text->GetOutlineColor());
            sig.Add(text->GetOutlineWidth());
        }
    }
}

void SdlInterfacePass::Draw(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& texts,
                            const std::vector<GameObject*>& elements, const Viewport& viewport,
                            SDL_Surface* target)
{
    // Output pixels per canvas unit. The two scales differ when the viewport's proportions are not
    // the canvas's.
    const float sx = viewport.width / LogicalScreen::kWidth;
    const float sy = viewport.height / LogicalScreen::kHeight;
    for (const GameObject* element : elements)
    {
        // The flip starts from the rectangle's upper edge: with sy = 2, y = 10 and height = 20,
        // the box begins (kHeight - 30) * 2 pixels below viewport.y and is 40 pixels high before
        // snapping.
        const UiRect r = RectOf(*element);
        // Canvas rectangles run y up from the bottom; the output runs y down from the top.
        const SDL_FRect box =
            SnapRect(viewport.x + r.x * sx, viewport.y + (LogicalScreen::kHeight - (r.y + r.height)) * sy,
                     r.width * sx, r.height * sy);
        if (const Image* image = element->GetComponent<Image>(); image != nullptr && image->IsEnabled())
        {
            const Color tint = TintOf(*element, *image);
            if (const SpriteRef& sprite = image->GetSprite())
            {
                QuadPlacement q;
                q.x = box.x;
                q.y = box.y;
                q.width = box.w;
                q.height = box.h;
                // With the default material the cache returns the plain texture and hands the tint
                // back for drawing, so a changing button colour creates no new textures.
                BlitQuad(renderer, textures.Get(sprite->image, *Material::Default(), tint), sprite->rect, q,
                         textures.Stretches(), target);
            }
            else if (tint.a > 0.0f &&
                     (target == nullptr ||
                      !BlendFillRgb888(renderer, *target, box, ChannelToByte(tint.r), ChannelToByte(tint.g),
                                       ChannelToByte(tint.b), ChannelToByte(tint.a))))
            {
                // Reached when there is no surface to blend into or BlendFillRgb888 returned
                // false. A fully clear tint skips both ways of filling.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SetDrawColour(renderer, tint);
                SDL_RenderFillRectF(renderer, &box);
            }
        }
        // Comes before the text test, whose `continue` would otherwise skip the ring of a button
        // without text.
        if (Focused(*element))
        {
            DrawFocusRing(renderer, box, sx, sy);
        }
        const Text* text = element->GetComponent<Text>();
        if (text == nullptr || !text->IsEnabled() || !(text->GetColor().a > 0.0f))
        {
            continue;
        }
        // Rendered at the output's own size, so text stays sharp in a large window.
        const SdlTextCache::Line line =
            texts.Get(text->GetText(), int(std::lround(float(text->GetFontSize()) * sy)));
        // Happens for an empty string, a size that rounded down to 0, or a line that could not be
        // rendered.
        if (line.texture == nullptr)
        {
            continue;
        }
        // Left alignment is the fallback. A line wider than its box is not clipped: centred it
        // spills equally over both sides, right-aligned it runs out to the left.
        float x = box.x;
        if (text->GetAlignment() == TextAlignment::Center)
        {
            x = box.x + (box.w - float(line.width)) * 0.5f;
        }
        else if (text->GetAlignment() == TextAlignment::Right)
        {
            x = box.x + box.w - float(line.width);
        }
        // Whole-pixel positions put each texel on one output pixel, which keeps letters crisp. A
        // box at x = 10, 101 wide, with a centred line of 50 gives 35.5, drawn at 36.
        const SDL_FRect dst{std::round(x), std::round(box.y + (box.h - float(line.height)) * 0.5f),
                            float(line.width), float(line.height)};
        if (text->HasOutline())
        {
            // An offset of 0 would hide all the stamps behind the letters, hence the minimum of
            // one pixel.
            DrawOutline(renderer, line.texture, dst, text->GetOutlineColor(),
                        std::max(1.0f, std::round(float(text->GetOutlineWidth()) * sy)));
        }
        const Color c = text->GetColor();
        // Set at every draw, because the texture may still carry the outline's colour or that of
        // another element showing the same line.
        SDL_SetTextureColorMod(line.texture, ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b));
        SDL_SetTextureAlphaMod(line.texture, ChannelToByte(c.a));
        SDL_RenderCopyF(renderer, line.texture, nullptr, &dst);
    }
}

} // namespace engine
