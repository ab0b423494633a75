#pragma once

#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/App.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine
{

/// The desktop front end as one app system: a resizable window with the logical picture letterboxed
/// into it, the event pump feeding the input layer, the sound device and the frame pacing.
///
/// Per frame: Draw draws the frame and presents it (vsync where the display honours it) unless it looks
/// exactly like the one on screen; EndFrame then
/// sleeps out the rest of a 60th of a second if the frame was quicker, measures the frame, and takes the
/// events that came in, so that the next frame's input step sees them at once.
class SdlWindowBackend : public AppSystem
{
public:
    /// How the window starts.
    struct Options
    {
        int width = 1280; ///< window points
        int height = 720; ///< window points
        std::string title = "Emberblade";
        bool vsync = true;
        bool sound = true;  ///< open the sound device once the first frame is drawn
        bool pacing = true; ///< sleep out short frames
        /// Take controller input while the window lacks keyboard focus. A web page wants this: a page
        /// opened in a browser that is busy elsewhere has no keyboard focus until it is clicked, a pad
        /// should work all the same, and hidden pages run no frames anyway.
        bool controllersWithoutFocus = false;
        RendererMode renderer = RendererMode::Auto;
    };

    /// Starts SDL's video and event subsystems and opens the window once, with the renderer chosen before it
    /// exists (see RendererMode): an accelerated one where a graphics card can draw, else SDL's software
    /// renderer, which is also the fallback. Logs the renderer in one line. Throws std::runtime_error with
    /// SDL's reason when there is no window to be had.
    explicit SdlWindowBackend(Options options);
    SdlWindowBackend() : SdlWindowBackend(Options{}) {}
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    /// Follows the full-screen option.
    void BeginFrame(App& app) override;
    /// Draws the frame and presents it, when it differs from the one on screen.
    void Draw(App& app) override;
    /// Opens the sound device after the first frame (the first picture waits for nothing it does not
    /// need), then paces, measures and takes the waiting events.
    void EndFrame(App& app) override;
    /// Closes the sound device while the app's sound system still exists.
    void Shutdown(App& app) override;

    /// Takes every waiting SDL event: input to the app's input layer, F11 toggles full screen, closing
    /// the window asks the app to quit. The first call starts game controller support, so pads are
    /// looked for after the first frame rather than before it.
    void PumpEvents(App& app);
    /// Real seconds the last frame took, sleep included (1/60 before the first).
    double GetFrameSeconds() const { return m_pacer.GetFrameSeconds(); }

    /// Switches between the window and desktop full screen.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    /// Where the logical picture lies in the window, in window points (what mouse events use).
    Viewport GetWindowViewport() const;
    /// True when the accelerated renderer was refused and SDL's software renderer draws.
    bool IsSoftwareRenderer() const { return m_software; }

    SDL_Window* GetWindow() const { return m_window; }
    SDL_Renderer* GetRenderer() const { return m_renderer; }
    SdlAudioDevice& GetAudioDevice() { return m_audio; }
    /// Decodes sheets ahead of drawing: the app should offer it (as ImagePrefetch and itself) before
    /// the first scene loads.
    SdlImageDecoder& GetImageDecoder() { return m_images; }

private:
    void StartControllers();

    Options m_options;
    uint32_t m_subsystems = 0;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_software = false;
    std::unique_ptr<SdlDrawer> m_drawer;
    SdlInput m_input;
    SdlAudioDevice m_audio;
    SdlImageDecoder m_images;
    bool m_soundTried = false;
    bool m_controllersTried = false;
    std::optional<bool> m_fullscreenTried; ///< the full-screen state last asked for
    FramePacer m_pacer;
};

} // namespace engine
