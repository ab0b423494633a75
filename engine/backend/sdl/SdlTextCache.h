#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

/// Lines of text rendered with one font into textures of one renderer. A line is rendered white once
/// per string and pixel size and kept while it is drawn; its colour is set by modulation, which gives
/// the same pixels as rendering it in that colour.
class SdlTextCache
{
public:
    /// A rendered line; `texture` is null for an empty string or when the font could not be opened.
    struct Line
    {
        SDL_Texture* texture = nullptr;
        int width = 0;  ///< pixels
        int height = 0; ///< pixels
    };

    /// The font every interface text uses.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Lines not drawn for this many frames are freed.
    static constexpr uint64_t kKeepFrames = 120;

    /// `renderer` is not owned and must outlive the cache. The font file is opened on first use.
    explicit SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile = kDefaultFont);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// The line `text` (UTF-8) at `pixelSize` (> 0) pixels. A font that cannot be opened logs one error.
    Line Get(std::string_view text, int pixelSize);
    /// Ends a frame: frees the lines that have not been asked for lately.
    void EndFrame();
    /// Lines held now.
    size_t LineCount() const { return m_lines.size(); }

private:
    struct Entry
    {
        std::string text;
        int pixelSize;
        Line line;
        uint64_t lastUsed;
    };
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_fontFile;
    bool m_ttfStarted = false;
    bool m_fontFailed = false;
    std::map<int, TTF_Font*> m_fonts;
    std::vector<Entry> m_lines;
    uint64_t m_frame = 0;
};

} // namespace engine
