/*
 * Turns the running app's frame into a sorted list of placed pictures, signs that list, and draws
 * it on an SDL renderer. Prepare comes first: it collects the visible sprites and tile layers,
 * sorts them, places them as quads and hashes the result. Render then consumes the same member
 * lists, so the two run as a pair with no change to the scenes between them. DrawIfChanged
 * compares the hash with the last drawn one and skips Render when they match. When the viewport
 * exceeds the logical size the world goes through a small picture that is magnified, and the
 * interface is laid over it afterwards.
 */
#include "engine/backend/sdl/SdlDrawer.h"

#include "engine/backend/sdl/Blit.h"
#include "engine/backend/sdl/SdlInterfacePass.h"
#include "engine/backend/sdl/WorldPicture.h"
#include "engine/core/App.h"
#include "engine/core/DeviceOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Aabb2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// The rank shared by all layers without a rank of their own. It must stay above the named ranks,
// and the sort compares layer names only at this rank.
constexpr int kOtherLayers = 3;

// The match is exact and case-sensitive, so "background" ranks with the other layers, in front of
// "Foreground".
int LayerRank(const std::string& layer)
{
    if (layer == "Background")
    {
        return 0;
    }
    if (layer == "Default")
    {
        return 1;
    }
    if (layer == "Foreground")
    {
        return 2;
    }
    return kOtherLayers;
}

// Position and size are rounded separately, halves away from zero: x 10.5 with width 20.4 gives a
// clip starting at 11 and 20 wide.
SDL_Rect ClipOf(const Viewport& v)
{
    return {int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.width)),
            int(std::lround(v.height))};
}

// A NaN size fails both comparisons and so counts as no area.
bool HasArea(const Viewport& v)
{
    return v.width > 0.0f && v.height > 0.0f;
}

// Boxes that merely touch count as overlapping: one ending at x 5 and one starting at x 5 pass, so
// the test errs towards drawing.
bool Overlaps(const Aabb2D& a, const Aabb2D& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

} // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, uint32_t outputPixelFormat, SDL_Surface* outputSurface)
    : m_renderer(renderer), m_outputFormat(outputPixelFormat), m_outputSurface(outputSurface),
      m_textures(renderer), m_texts(renderer)
{
}

// The texture belongs to the renderer, which is why the renderer has to be alive here.
SdlDrawer::~SdlDrawer()
{
    if (m_world != nullptr)
    {
        SDL_DestroyTexture(m_world);
    }
}

// The size is read on each call, so a resized output is followed by the next draw.
Viewport SdlDrawer::FitOutput() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return LogicalScreen::Fit(float(w), float(h));
}

void SdlDrawer::Draw(App& app)
{
    Draw(app, FitOutput());
}

// Draws unconditionally but still records the signature, so a later DrawIfChanged compares against
// this frame.
void SdlDrawer::Draw(App& app, const Viewport& viewport)
{
    m_lastSignature = Prepare(app, viewport);
    m_drawn = true;
    Render(viewport);
}

// Prepare runs in full even when the answer is false; what an unchanged frame saves is the
// rendering.
bool SdlDrawer::DrawIfChanged(App& app, const Viewport& viewport)
{
    const uint64_t signature = Prepare(app, viewport);
    if (m_drawn && signature == m_lastSignature)
    {
        return false;
    }
    m_lastSignature = signature;
    m_drawn = true;
    Render(viewport);
    return true;
}

// The items keep plain pointers to renderers and their layer names, so the lists are good only
// until the scenes change. Placing has to come before signing, because the signature is built from
// the quads.
uint64_t SdlDrawer::Prepare(App& app, const Viewport& viewport)
{
    m_camera = Camera::Main();
    m_items.clear();
    if (m_camera != nullptr)
    {
        CollectWorld(app);
    }
    const UiSystem* ui = app.Get<UiSystem>();
    m_interface.clear();
    if (ui != nullptr && m_interfaceShown)
    {
        ui->DrawOrder(m_interface);
    }

    // The world is signed as the quads it is drawn with, edges on whole pixels where the drawing puts
    // them there: a camera settling by fractions of a pixel changes no pixel and draws nothing.
    PlaceWorld(WorldViewport(viewport));
    FrameSignature& sig = m_signature;
    sig.Reset();
    sig.Add(Vector2{viewport.x, viewport.y});
    sig.Add(Vector2{viewport.width, viewport.height});
    sig.Add(m_camera);
    if (m_camera != nullptr)
    {
        sig.Add(m_camera->GetBackgroundColor());
    }
    // One past the last index matches no quad, so the first quad signs its item. Quads of one item
    // follow each other, so the item's own state is signed once and not again for each tile.
    size_t signedItem = m_items.size();
    for (const Quad& quad : m_quads)
    {
        if (quad.item != signedItem)
        {
            signedItem = quad.item;
            const Item& item = m_items[quad.item];
            sig.Add(item.renderer);
            if (item.tiles)
            {
                const auto& t = static_cast<const TilemapRenderer&>(*item.renderer);
                sig.Add(t.GetTileset().get());
                sig.Add(t.GetColor());
            }
            else
            {
                const auto& s = static_cast<const SpriteRenderer&>(*item.renderer);
                sig.Add(s.GetSprite().get());
                sig.Add(s.GetColor());
                sig.Add(s.GetMaterial().get());
            }
        }
        sig.Add(quad.source.x);
        sig.Add(quad.source.y);
        sig.Add(quad.source.width);
        sig.Add(quad.source.height);
        const QuadPlacement& q = quad.placement;
        // An unturned quad is signed by its snapped edges, while a turned one is signed by its
        // exact placement, so even a fraction of a pixel of movement redraws it.
        if (q.angleDegrees == 0.0)
        {
            const SDL_FRect dst = SnapRect(q.x, q.y, q.width, q.height);
            sig.Add(Vector2{dst.x, dst.y});
            sig.Add(Vector2{dst.w, dst.h});
        }
        else
        {
            sig.Add(Vector2{q.x, q.y});
            sig.Add(Vector2{q.width, q.height});
            sig.Add(float(q.angleDegrees));
        }
        sig.Add(q.flipH);
        sig.Add(q.flipV);
        // The pass tells a softened flash from a full one where the rectangles are equal, so
        // switching the reduced flashing option changes the signature.
        sig.Add(int(quad.pass));
    }
    SdlInterfacePass::Sign(m_interface, sig);
    return sig.Value();
}

// Tries up to three ways to draw the world, in order: magnified into a software surface, through
// the m_world texture, or directly at the viewport. worldDrawn stops the later ones once one has
// succeeded.
void SdlDrawer::Render(const Viewport& viewport)
{
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const Viewport logical{0.0f, 0.0f, LogicalScreen::kWidth, LogicalScreen::kHeight, 1.0f};
    // One larger side is enough: 640 × 720 is scaled, 640 × 360 is not. WorldViewport makes the
    // same test; if the two disagreed, RenderWorld would have to place every quad a second time.
    const bool scaled = viewport.width > logical.width || viewport.height > logical.height;
    bool worldDrawn = false;
    SDL_Surface* out = scaled ? WorldPicture::SoftwareOutput(m_renderer, m_outputSurface) : nullptr;
    // In the byte order a screenshot is drawn in, so the window shows the very pixels a screenshot holds
    // whatever the window's own order.
    if (out != nullptr && m_picture.Ensure(int(logical.width), int(logical.height), SDL_PIXELFORMAT_RGBA32))
    {
        // A software window's own pixels: the world is drawn apart and magnified straight into them.
        RenderWorld(m_picture.Renderer(), m_picture.Textures(), logical);
        // SDL queues its draw commands. What is still queued must reach the surface before its
        // pixels are written directly, or it would land on top of the world later.
        SDL_RenderFlush(m_renderer);
        const SDL_FRect snapped = SnapRect(viewport.x, viewport.y, viewport.width, viewport.height);
        const SDL_Rect dst{int(snapped.x), int(snapped.y), int(snapped.w), int(snapped.h)};
        // With a 1280 × 720 picture at y 40 of a 1280 × 800 surface, dst.y is above 0 and the
        // surface is blacked first. A picture that reaches all four edges skips the fill.
        if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < out->w || dst.y + dst.h < out->h)
        {
            SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 255));
        }
        m_picture.ScaleInto(*out, dst);
        worldDrawn = true;
    }
    // Made once and kept for later frames. A failure is remembered too, so creation is not tried
    // again each frame.
    if (!worldDrawn && scaled && m_world == nullptr && !m_worldFailed)
    {
        // In the output's own format a software renderer scales the picture up without converting every
        // pixel, which more than halves the cost of a frame.
        uint32_t format = m_outputFormat;
        // Zero means the caller named no format: the window's is used, and ARGB8888 when there is
        // no window or its format is unknown.
        if (format == 0)
        {
            SDL_Window* window = SDL_RenderGetWindow(m_renderer);
            format = window != nullptr ? SDL_GetWindowPixelFormat(window) : uint32_t(SDL_PIXELFORMAT_UNKNOWN);
        }
        if (format == SDL_PIXELFORMAT_UNKNOWN)
        {
            format = SDL_PIXELFORMAT_ARGB8888;
        }
        m_world = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, int(logical.width),
                                    int(logical.height));
        // Once this is set, WorldViewport places the quads straight at the output. In the current
        // frame they are still placed for the logical picture, which RenderWorld notices and
        // corrects.
        m_worldFailed = m_world == nullptr;
    }
    // If the target cannot be set, worldDrawn stays false and the direct drawing below takes over.
    if (!worldDrawn && scaled && m_world != nullptr && SDL_SetRenderTarget(m_renderer, m_world) == 0)
    {
        RenderWorld(m_renderer, m_textures, logical);
        // The default target must be back before the size is asked for, since SDL reports the size
        // of the current target.
        SDL_SetRenderTarget(m_renderer, nullptr);
        const SDL_FRect dst = SnapRect(viewport.x, viewport.y, viewport.width, viewport.height);
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        // The picture covers a window of its own shape edge to edge; clearing it first would write every
        // pixel twice. Only letterbox bars need the black.
        if (dst.x > 0.0f || dst.y > 0.0f || dst.x + dst.w < float(outW) || dst.y + dst.h < float(outH))
        {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
        }
        // The world picture replaces what lies under it, with no blending by its alpha.
        SDL_SetTextureBlendMode(m_world, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_renderer, m_world, nullptr, &dst);
        worldDrawn = true;
    }
    // Reached when the viewport is no larger than the logical picture, or when both scaled ways
    // failed.
    if (!worldDrawn)
    {
        RenderWorld(m_renderer, m_textures, viewport);
    }
    // The clip keeps interface elements that reach past the viewport out of the letterbox bars. It
    // is lifted afterwards so that it does not limit later drawing on this renderer.
    if (HasArea(viewport))
    {
        const SDL_Rect clip = ClipOf(viewport);
        SDL_RenderSetClipRect(m_renderer, &clip);
        SdlInterfacePass::Draw(m_renderer, m_textures, m_texts, m_interface, viewport, out);
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    // Runs once per Render, even when the viewport had no area and no interface was drawn.
    m_texts.EndFrame();
}

// SDL textures work only with the renderer that made them, so `textures` must be the cache
// belonging to `target`.
void SdlDrawer::RenderWorld(SDL_Renderer* target, SdlTextureCache& textures, const Viewport& viewport)
{
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    // The clear covers the whole target whatever the clip, so without a camera the result is plain
    // black.
    SDL_RenderClear(target);
    if (m_camera == nullptr || !HasArea(viewport))
    {
        return;
    }
    const SDL_Rect clip = ClipOf(viewport);
    SDL_RenderSetClipRect(target, &clip);
    Color background = m_camera->GetBackgroundColor();
    // The background is made opaque whatever alpha the camera's colour has.
    background.a = 1.0f;
    SetDrawColour(target, background);
    SDL_RenderFillRect(target, &clip);
    if (!SameViewport(viewport, m_placedFor))
    {
        PlaceWorld(viewport); // the world could not be drawn where Prepare expected
    }
    // Starts at an index no quad has, which forces the first lookup. After that the look is
    // fetched again only when the item or pass changes: a layer of 900 tiles needs one lookup, a
    // softened flash two.
    size_t lookedUp = m_items.size();
    Pass lookedUpPass = Pass::Own;
    SdlTextureCache::Lookup look{};
    for (const Quad& quad : m_quads)
    {
        if (quad.item != lookedUp || quad.pass != lookedUpPass)
        {
            lookedUp = quad.item;
            lookedUpPass = quad.pass;
            look = LookUp(textures, m_items[quad.item], quad.pass);
        }
        BlitQuad(target, look, quad.source, quad.placement, textures.Stretches());
    }
    SDL_RenderSetClipRect(target, nullptr);
}

// Relies on m_camera being set and m_items being empty, both of which Prepare sees to.
void SdlDrawer::CollectWorld(App& app)
{
    // A sprite wholly outside the view puts no pixel on screen: left out, it neither costs a blit nor
    // makes a frame that looks the same count as changed (a monster patrolling off screen). The margin
    // covers the rounding of edges to whole pixels.
    constexpr float kMargin = 0.25f;
    Aabb2D view = m_camera->GetViewBounds();
    view.min = view.min - Vector2{kMargin, kMargin};
    view.max = view.max + Vector2{kMargin, kMargin};
    size_t sequence = 0;
    for (Scene* scene : {&app.GetActiveScene(), &app.GetPersistentScene()})
    {
        m_objects.clear();
        scene->AppendAllObjects(m_objects);
        for (GameObject* object : m_objects)
        {
            if (!object->ActiveInHierarchy())
            {
                continue;
            }
            for (const auto& component : object->GetAllComponents())
            {
                if (!component->IsEnabled())
                {
                    continue;
                }
                if (const auto* s = dynamic_cast<const SpriteRenderer*>(component.get()))
                {
                    if (s->GetSprite() && s->GetColor().a > 0.0f && Overlaps(s->GetBounds(), view))
                    {
                        m_items.push_back({LayerRank(s->GetSortingLayer()), &s->GetSortingLayer(),
                                           s->GetSortingOrder(), sequence++, s, false,
                                           PlaneFrame::Of(s->GetTransform())});
                    }
                }
                else if (const auto* t = dynamic_cast<const TilemapRenderer*>(component.get()))
                {
                    // Layers are not tested against the view here; PlaceTiles limits them to the
                    // cells in view.
                    if (t->GetTileset() && t->GetColor().a > 0.0f)
                    {
                        m_items.push_back({LayerRank(t->GetSortingLayer()), &t->GetSortingLayer(),
                                           t->GetSortingOrder(), sequence++, t, true,
                                           PlaneFrame::Of(t->GetTransform())});
                    }
                }
            }
        }
    }
    // Below kOtherLayers equal ranks mean equal names, so names are compared only there: "Fog" at
    // order 5 is drawn before "Smoke" at order 0. The sequence is unique, which gives std::sort,
    // not a stable sort, one possible result and keeps ties from flickering between frames.
    std::sort(m_items.begin(), m_items.end(),
              [](const Item& a, const Item& b)
              {
                  if (a.layerRank != b.layerRank)
                  {
                      return a.layerRank < b.layerRank;
                  }
                  if (a.layerRank == kOtherLayers && *a.layerName != *b.layerName)
                  {
                      return *a.layerName < *b.layerName;
                  }
                  if (a.order != b.order)
                  {
                      return a.order < b.order;
                  }
                  return a.sequence < b.sequence;
              });
}

// Tile layers ignore the pass and use the default material. For sprites, the pass picks the
// material and the strength of the colour's alpha.
SdlTextureCache::Lookup SdlDrawer::LookUp(SdlTextureCache& textures, const Item& item, Pass pass)
{
    if (item.tiles)
    {
        const auto& tiles = static_cast<const TilemapRenderer&>(*item.renderer);
        return textures.Get(tiles.GetTileset()->image, *Material::Default(), tiles.GetColor());
    }
    const auto& renderer = static_cast<const SpriteRenderer&>(*item.renderer);
    const MaterialRef& material = renderer.GetMaterial() ? renderer.GetMaterial() : Material::Default();
    switch (pass)
    {
    case Pass::Plain:
        return textures.Get(renderer.GetSprite()->image, *Material::Default(), renderer.GetColor());
    case Pass::FaintFlash:
    {
        Color faint = renderer.GetColor();
        faint.a *= DeviceOptions::kSoftFlash;
        return textures.Get(renderer.GetSprite()->image, *material, faint);
    }
    case Pass::Own:
        break;
    }
    return textures.Get(renderer.GetSprite()->image, *material, renderer.GetColor());
}

// Predicts where Render will draw the world. A wrong guess costs only a second placement.
Viewport SdlDrawer::WorldViewport(const Viewport& viewport) const
{
    const Viewport logical{0.0f, 0.0f, LogicalScreen::kWidth, LogicalScreen::kHeight, 1.0f};
    const bool scaled = viewport.width > logical.width || viewport.height > logical.height;
    return scaled && !m_worldFailed ? logical : viewport;
}

bool SdlDrawer::SameViewport(const Viewport& a, const Viewport& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The viewport is noted even when nothing gets placed, so RenderWorld can tell what the list was
// made for. Quads follow item order, which is the drawing order.
void SdlDrawer::PlaceWorld(const Viewport& viewport)
{
    m_quads.clear();
    m_placedFor = viewport;
    if (m_camera == nullptr || !HasArea(viewport))
    {
        return;
    }
    const WorldToOutput mapping = WorldToOutput::Of(*m_camera, viewport);
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i].tiles)
        {
            PlaceTiles(i, mapping);
        }
        else
        {
            PlaceSprite(i, mapping);
        }
    }
}

void SdlDrawer::PlaceSprite(size_t index, const WorldToOutput& mapping)
{
    const Item& item = m_items[index];
    const auto& renderer = static_cast<const SpriteRenderer&>(*item.renderer);
    const Sprite& sprite = *renderer.GetSprite();
    const Vector2 size = sprite.WorldSize();
    float left = -sprite.pivot.x * size.x;
    float right = left + size.x;
    float bottom = -sprite.pivot.y * size.y;
    float top = bottom + size.y;
    // Flips mirror the picture about the pivot, as the renderer's bounds have it.
    if (renderer.GetFlipX())
    {
        // With pivot 0.25 and width 4 the edges are -1 and 3. Swapping gives 3 and -1, negating
        // gives -3 and 1: still left before right, now mirrored about the pivot at 0.
        std::swap(left, right);
        left = -left;
        right = -right;
    }
    if (renderer.GetFlipY())
    {
        std::swap(bottom, top);
        bottom = -bottom;
        top = -top;
    }
    const QuadPlacement q = QuadPlacement::Place(item.frame, mapping, left, bottom, right, top,
                                                 renderer.GetFlipX(), renderer.GetFlipY());
    if (!q.visible)
    {
        return;
    }
    const MaterialRef& material = renderer.GetMaterial() ? renderer.GetMaterial() : Material::Default();
    // Decided while placing and not while drawing, so the choice becomes part of the signature.
    if (material->GetEffect() != MaterialEffect::Default && CurrentDeviceOptions().reducedFlashing)
    {
        // Softened: the sprite as it is, the flash laid over it faintly instead of replacing it.
        m_quads.push_back({index, sprite.rect, q, Pass::Plain});
        // Must follow the plain quad, as later quads are drawn over earlier ones.
        m_quads.push_back({index, sprite.rect, q, Pass::FaintFlash});
        return;
    }
    m_quads.push_back({index, sprite.rect, q, Pass::Own});
}

void SdlDrawer::PlaceTiles(size_t index, const WorldToOutput& mapping)
{
    const Item& item = m_items[index];
    const auto& tiles = static_cast<const TilemapRenderer&>(*item.renderer);
    const Tileset& tileset = *tiles.GetTileset();
    const Transform& transform = tiles.GetTransform();
    const Vector2 cell = tiles.GetCellSize();
    // Written as a negation so that a NaN cell size is rejected too; the divisions below need
    // sizes above zero.
    if (!(cell.x > 0.0f && cell.y > 0.0f) || tiles.GetWidth() <= 0 || tiles.GetHeight() <= 0)
    {
        return;
    }
    // Only the cells under the camera's view are visited, however large the layer.
    const Aabb2D view = m_camera->GetViewBounds();
    // In a rotated layer the view becomes a slanted shape, and two opposite corners would not
    // bound it. All four are taken into the layer's space and boxed. The box starts from a real
    // corner, so it does not stretch to the origin.
    const Vector2 corners[] = {view.min, view.max, {view.min.x, view.max.y}, {view.max.x, view.min.y}};
    const Vector2 first = transform.InverseTransformPoint(Vector3(corners[0])).XY();
    Aabb2D local{first, first};
    for (const Vector2& c : corners)
    {
        local.Encapsulate(transform.InverseTransformPoint(Vector3(c)).XY());
    }
    // With cells 2 wide and a view from 3 to 9, the columns run from floor(1.5) = 1 to floor(4.5)
    // = 4, then are held within the layer.
    const int col0 = std::max(0, int(std::floor(local.min.x / cell.x)));
    const int col1 = std::min(tiles.GetWidth() - 1, int(std::floor(local.max.x / cell.x)));
    // Rows count downwards while y grows upwards, so the view's top gives the first row. With
    // cells 2 high and a view from y -5 to -1, the rows run from floor(0.5) = 0 to floor(2.5) = 2.
    const int row0 = std::max(0, int(std::floor(-local.max.y / cell.y)));
    const int row1 = std::min(tiles.GetHeight() - 1, int(std::floor(-local.min.y / cell.y)));
    // The view lies wholly beside the layer: a view left of it gives a negative col1 against a
    // col0 of 0.
    if (col0 > col1 || row0 > row1)
    {
        return;
    }
    for (int row = row0; row <= row1; ++row)
    {
        for (int col = col0; col <= col1; ++col)
        {
            const uint32_t id = tiles.GetTileId(col, row);
            const int tileIndex = tiles.GetTileIndex(col, row);
            // Keeps SourceRect to tiles the set really has; cells with an index outside it draw
            // nothing.
            if (tileIndex < 0 || tileIndex >= tileset.tileCount)
            {
                continue;
            }
            const bool h = (id & TilemapRenderer::kFlipX) != 0;
            const bool v = (id & TilemapRenderer::kFlipY) != 0;
            const bool d = (id & TilemapRenderer::kFlipDiagonal) != 0;
            const float x0 = float(col) * cell.x;
            // The cell's top edge: row 0 hangs down from the layer's origin, so its bottom is y1 -
            // cell.y.
            const float y1 = -float(row) * cell.y;
            // A diagonal flip swaps the tile's axes before its other flips; SDL has it as a quarter turn
            // of the picture flipped upside down, which moves the other two flips across.
            QuadPlacement q = QuadPlacement::Place(item.frame, mapping, x0, y1 - cell.y, x0 + cell.x, y1,
                                                   d ? v : h, d ? !h : v);
            if (!q.visible)
            {
                continue;
            }
            // A tile with only the diagonal bit was placed with no horizontal flip and a vertical
            // one, and the turn completes it. It has to come after Place, since it changes the
            // finished placement.
            if (d)
            {
                q.QuarterTurn();
            }
            m_quads.push_back({index, tileset.SourceRect(tileIndex), q, Pass::Own});
        }
    }
}

} // namespace engine
