#include "engine/backend/sdl/SdlWindowBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/QuietVideoStart.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/core/DeviceOptions.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/DeviceOptionsStore.h"

#include <SDL.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine
{

namespace
{

// The OpenGL driver's own name, read while the renderer's context is current; empty for other renderers.
std::string OpenGlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl")
    {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool IsCpuRasteriser(const std::string& glRenderer)
{
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    {
        if (glRenderer.find(soft) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Whether an event takes the player's attention away (false) or brings it back (true): focus, minimising
// and, on a phone, the app going to the background.
std::optional<bool> FocusChange(const SDL_Event& e)
{
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
    {
        return false;
    }
    if (e.type == SDL_APP_DIDENTERFOREGROUND)
    {
        return true;
    }
    if (e.type != SDL_WINDOWEVENT)
    {
        return std::nullopt;
    }
    switch (e.window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        return true;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlWindowBackend::SdlWindowBackend(Options options) : m_options(std::move(options))
{
    {
        const QuietVideoStart quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        }
    }
    m_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (m_options.controllersWithoutFocus)
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    const RenderEnvironment env = ProbeRenderEnvironment();
    const RendererMode mode = ResolveRendererMode(m_options.renderer, env);
    std::string why = m_options.renderer != RendererMode::Auto ? "asked for"
                      : mode == RendererMode::Gpu              ? "graphics device found"
                      : env.gpuDevice                          ? "graphics driver not usable here"
                                                               : "no graphics device";
    if (mode == RendererMode::Software)
    {
        // Both before the window exists: with either alone SDL still opens an OpenGL driver for the
        // window's pixels, which on a machine without a card rasterises on the processor.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Hidden until the renderer is in place: an accelerated renderer may make SDL re-create the window,
    // which would otherwise show it twice.
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (m_window == nullptr)
    {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(m_subsystems);
        throw std::runtime_error("cannot open a window: " + error);
    }
    const uint32_t vsync = m_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (mode == RendererMode::Gpu)
    {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (m_renderer == nullptr)
        {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        }
        else if (const std::string gl = OpenGlRendererName(m_renderer);
                 m_options.renderer == RendererMode::Auto && IsCpuRasteriser(gl))
        {
            // A device node that the display cannot use (a virtual display on a machine with a card):
            // the driver rasterises on the processor, several times the cost of SDL's own renderer.
            why = "OpenGL runs on the processor here (" + gl + ")";
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (m_renderer == nullptr)
    {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        m_software = true;
    }
    if (m_renderer == nullptr)
    {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(m_subsystems);
        throw std::runtime_error("cannot draw into the window: " + error);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0)
    {
        m_software = m_software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        const bool vsynced = !m_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("drawing with SDL's ") + info.name + " renderer (" + why + ")" +
                  (vsynced ? ", vsync on" : ", paced by sleeping"));
    }
    m_drawer = std::make_unique<SdlDrawer>(m_renderer);
    SDL_ShowWindow(m_window);
}

SdlWindowBackend::~SdlWindowBackend()
{
    m_audio.Close();
    m_input.CloseControllers();
    m_drawer.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(m_subsystems);
    if (SDL_WasInit(0) == 0)
    {
        SDL_Quit();
    }
}

void SdlWindowBackend::BeginFrame(App&)
{
    // The option is the truth: a change from the settings panel shows in this frame. Each wanted state
    // is tried once, so a desktop that refuses does not get asked every frame.
    const bool wanted = CurrentDeviceOptions().fullscreen;
    if (!m_fullscreenTried || *m_fullscreenTried != wanted)
    {
        m_fullscreenTried = wanted;
        if (wanted != IsFullscreen())
        {
            ToggleFullscreen();
        }
    }
}

void SdlWindowBackend::Draw(App& app)
{
    // A frame that looks exactly like the one on screen is neither drawn nor presented.
    if (m_drawer->DrawIfChanged(app, m_drawer->FitOutput()))
    {
        SDL_RenderPresent(m_renderer);
        m_images.DropUntaken();
    }
}

void SdlWindowBackend::EndFrame(App& app)
{
    // After the first frame is on screen: finding the sound device costs milliseconds that the player
    // would otherwise wait for a picture, and a voice only moves on as the device pulls it, so nothing
    // is heard differently for it.
    if (!m_soundTried && m_options.sound)
    {
        m_soundTried = true;
        if (AudioSystem* audio = app.Get<AudioSystem>())
        {
            m_audio.Open(*audio);
        }
    }
    if (m_options.pacing)
    {
        m_pacer.EndFrame();
    }
    PumpEvents(app);
}

void SdlWindowBackend::StartControllers()
{
    m_controllersTried = true;
    // Pads already plugged in are announced as they are when plugged later, so the first pump opens them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    {
        m_subsystems |= SDL_INIT_GAMECONTROLLER;
    }
    else
    {
        Log::Info(std::string("no game controller support: ") + SDL_GetError());
    }
}

void SdlWindowBackend::Shutdown(App&)
{
    m_audio.Close();
}

Viewport SdlWindowBackend::GetWindowViewport() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return LogicalScreen::Fit(float(w), float(h));
}

bool SdlWindowBackend::IsFullscreen() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowBackend::ToggleFullscreen()
{
    if (SDL_SetWindowFullscreen(m_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

void SdlWindowBackend::PumpEvents(App& app)
{
    if (!m_controllersTried)
    {
        StartControllers();
    }
    InputSystem* input = app.Get<InputSystem>();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const Viewport viewport = LogicalScreen::Fit(float(w), float(h));
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
    {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                   e.window.windowID == SDL_GetWindowID(m_window)))
        {
            app.Quit();
            continue;
        }
        if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) ||
            e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        {
            m_drawer->Invalidate();
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0)
        {
            // Through the options, so the choice outlives the run.
            if (DeviceOptionsStore* store = app.Get<DeviceOptionsStore>())
            {
                DeviceOptions o = store->Get();
                o.fullscreen = !IsFullscreen();
                store->Set(o);
            }
            else
            {
                ToggleFullscreen();
            }
        }
        if (input == nullptr)
        {
            continue;
        }
        if (const std::optional<bool> focused = FocusChange(e))
        {
            if (!*focused)
            {
                m_input.ReleaseKeyboard(*input);
            }
            // Out of sight is out of earshot; the level pauses itself on the loss.
            m_audio.SetMuted(!*focused);
            input->SetWindowFocused(*focused);
            continue;
        }
        m_input.Handle(e, *input, viewport, {float(w), float(h)});
    }
}

} // namespace engine
