#pragma once

#include "engine/backend/sdl/FrameSignature.h"
#include "engine/backend/sdl/QuadPlacement.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/WorldPicture.h"
#include "engine/render/LogicalScreen.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

class App;
class Camera;
class Component;
class GameObject;
class SpriteRenderer;
class TilemapRenderer;

/// Draws one frame of the running app onto an SDL renderer: the main camera's background, every shown
/// tile layer and sprite of the active and persistent scenes in sorting order, then the interface
/// canvases. The logical picture (640 × 360) is placed at a viewport of the renderer's output and the
/// rest is cleared black, so a window of any shape shows it letterboxed. Nothing is presented.
///
/// World order: sorting layer ("Background", "Default", "Foreground", then any other name
/// alphabetically), then sorting order, then scene order (the active scene's objects first, each scene's
/// in creation order). Textures and text are cached, so a steady frame allocates nothing of its own.
///
/// When the viewport is larger than the logical picture, the world is drawn at the logical size into a
/// texture that is then scaled up, so a window shows the very pixels a screenshot holds, for a quarter
/// of the fill work at 1280 × 720; the interface is drawn after it at the output's own resolution, so
/// text stays sharp.
class SdlDrawer
{
public:
    /// `renderer` is not owned and must outlive the drawer. `outputPixelFormat` (an SDL_PixelFormatEnum)
    /// is what the renderer draws into, so the world picture is scaled up without converting pixels; 0
    /// takes the format of the renderer's window.
    /// `outputSurface`, when given, is the surface a software `renderer` draws into (a window's is found
    /// on its own): the scaled-up world is then written straight into its pixels.
    explicit SdlDrawer(SDL_Renderer* renderer, uint32_t outputPixelFormat = 0,
                       SDL_Surface* outputSurface = nullptr);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    /// Draws the app's current frame with the logical picture letterboxed into the whole output.
    void Draw(App& app);
    /// Draws the app's current frame with the logical picture at `viewport` (output pixels).
    void Draw(App& app, const Viewport& viewport);
    /// Draws the frame only when its pixels would differ from the last frame drawn (or after
    /// Invalidate); true when it drew, so the caller knows whether there is anything to present.
    bool DrawIfChanged(App& app, const Viewport& viewport);
    /// The output lost its pixels (a window uncovered or recreated): the next DrawIfChanged draws.
    void Invalidate() { m_drawn = false; }

    /// The viewport Draw(app) uses for the renderer's current output size.
    Viewport FitOutput() const;

    /// Whether the interface canvases are drawn over the world (default true); off for pictures of the
    /// world alone, such as a map overview.
    void SetInterfaceShown(bool shown) { m_interfaceShown = shown; }

    SdlTextureCache& Textures() { return m_textures; }
    SdlTextCache& Texts() { return m_texts; }

private:
    struct Item
    {
        int layerRank;
        const std::string* layerName;
        int order;
        size_t sequence;
        const Component* renderer;
        bool tiles;
        PlaneFrame frame;
    };

    /// Gathers what this frame draws and returns its signature.
    uint64_t Prepare(App& app, const Viewport& viewport);
    void Render(const Viewport& viewport);
    void RenderWorld(SDL_Renderer* target, SdlTextureCache& textures, const Viewport& viewport);
    void CollectWorld(App& app);
    /// Which look of its item a quad is drawn with.
    enum class Pass : uint8_t
    {
        Own,        ///< the item's own material and colour
        Plain,      ///< the default material: a softened flash's sprite underneath
        FaintFlash, ///< the flash material, faint, over it
    };
    /// One picture of the world as drawn: `item` indexes m_items.
    struct Quad
    {
        size_t item;
        PixelRect source;
        QuadPlacement placement;
        Pass pass;
    };
    /// Where Render draws the world for an output viewport (the logical picture when it is scaled up).
    Viewport WorldViewport(const Viewport& viewport) const;
    static bool SameViewport(const Viewport& a, const Viewport& b);
    /// Fills m_quads with the world's pictures placed for `viewport`.
    void PlaceWorld(const Viewport& viewport);
    void PlaceSprite(size_t index, const WorldToOutput& mapping);
    void PlaceTiles(size_t index, const WorldToOutput& mapping);
    SdlTextureCache::Lookup LookUp(SdlTextureCache& textures, const Item& item, Pass pass);

    SDL_Renderer* m_renderer;
    uint32_t m_outputFormat;
    SDL_Surface* m_outputSurface;
    SdlTextureCache m_textures;
    SdlTextCache m_texts;
    // Filled by Prepare and reused every frame.
    const Camera* m_camera = nullptr;
    std::vector<Item> m_items;
    std::vector<Quad> m_quads;
    Viewport m_placedFor{};
    std::vector<GameObject*> m_interface;
    std::vector<GameObject*> m_objects;
    FrameSignature m_signature;
    uint64_t m_lastSignature = 0;
    bool m_drawn = false;
    WorldPicture m_picture;         // the world for a software output whose pixels are reachable
    SDL_Texture* m_world = nullptr; // the logical-size picture of the world, made on first need
    bool m_worldFailed = false;
    bool m_interfaceShown = true;
};

} // namespace engine
