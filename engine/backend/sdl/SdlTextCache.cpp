/*
 * Renders strings into white textures on demand and reuses them across frames. Get looks a line up
 * by text and pixel size and marks it with the current frame number; on a miss it renders the line
 * with a font that Font opens once per size. EndFrame, meant to run once a frame, advances that
 * number and frees lines left unused too long. The cache owns the textures, so callers should ask
 * again each frame.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine
{

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : m_renderer(renderer), m_fontFile(std::move(fontFile))
{
}

SdlTextCache::~SdlTextCache()
{
    for (Entry& e : m_lines)
    {
        SDL_DestroyTexture(e.line.texture);
    }
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : m_fonts)
    {
        TTF_CloseFont(font);
    }
    if (m_ttfStarted)
    {
        TTF_Quit();
    }
}

TTF_Font* SdlTextCache::Font(int pixelSize)
{
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end())
    {
        return it->second;
    }
    // One failure stops all later attempts, so the error is logged once. Sizes already open are
    // still found above.
    if (m_fontFailed)
    {
        return nullptr;
    }
    if (!m_ttfStarted)
    {
        if (TTF_Init() != 0)
        {
            m_fontFailed = true;
            Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
            return nullptr;
        }
        m_ttfStarted = true;
    }
    TTF_Font* font = TTF_OpenFont(m_fontFile.c_str(), pixelSize);
    if (font == nullptr)
    {
        m_fontFailed = true;
        Log::Error("cannot open the font " + m_fontFile.string() + ": " + TTF_GetError());
        return nullptr;
    }
    m_fonts.emplace(pixelSize, font);
    return font;
}

SdlTextCache::Line SdlTextCache::Get(std::string_view text, int pixelSize)
{
    if (text.empty() || pixelSize <= 0)
    {
        return {};
    }
    for (Entry& e : m_lines)
    {
        if (e.pixelSize == pixelSize && e.text == text)
        {
            e.lastUsed = m_frame;
            return e.line;
        }
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr)
    {
        return {};
    }
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr)
    {
        return {};
    }
    Line line{SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (line.texture == nullptr)
    {
        return {};
    }
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    m_lines.push_back({std::move(copy), pixelSize, line, m_frame});
    return line;
}

void SdlTextCache::EndFrame()
{
    // A line last used in frame 10 is freed at the end of frame 130, when the difference reaches
    // 120.
    const uint64_t frame = m_frame++;
    auto stale = [frame](const Entry& e)
    {
        return frame - e.lastUsed >= kKeepFrames;
    };
    // Textures are destroyed first, because remove_if moves entries over the stale ones and their
    // handles would be lost.
    for (Entry& e : m_lines)
    {
        if (stale(e))
        {
            SDL_DestroyTexture(e.line.texture);
        }
    }
    m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(), stale), m_lines.end());
}

} // namespace engine
