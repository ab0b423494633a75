// Sheets decoded ahead on a worker thread are the same pictures a decode on first draw gives, missing
// files fail the same way, and nothing decoded ahead is lost or leaked.
#include "BackendFixture.h"

#include "engine/backend/sdl/SdlImageDecoder.h"

#include <chrono>
#include <thread>

using namespace engine;

namespace backendtest
{
namespace
{

class ImageDecoderTest : public BackendFixture
{
protected:
    static std::vector<Rgba> Pixels(SDL_Surface* s)
    {
        SurfacePtr rgba = ToRgba(s);
        std::vector<Rgba> out;
        for (int y = 0; rgba && y < rgba->h; ++y)
        {
            for (int x = 0; x < rgba->w; ++x)
            {
                out.push_back(PixelAt(*rgba, x, y));
            }
        }
        return out;
    }
};

TEST_F(ImageDecoderTest, APrefetchedImageIsTheOneADecodeOnFirstUseGives)
{
    const std::vector<Rgba> pixels = {{1, 2, 3, 255}, {200, 100, 50, 0}, {9, 8, 7, 128},
                                      {0, 0, 0, 255}, {5, 5, 5, 5},      {250, 0, 250, 255}};
    const std::filesystem::path file = WritePng("sheet.png", 3, 2, pixels);
    const std::filesystem::path missing = dir / "nowhere.png";
    struct Case
    {
        const char* label;
        std::filesystem::path prefetched; ///< empty: nothing prefetched
        std::filesystem::path taken;
        bool found;
    };
    // A map names its tileset relative to its own folder, drawing as it was loaded: one file.
    const std::filesystem::path roundabout = dir / "sub" / ".." / "sheet.png";
    const Case cases[] = {{"prefetched", file, file, true},
                          {"named another way", roundabout, file, true},
                          {"not prefetched", {}, file, true},
                          {"another file prefetched", missing, file, true},
                          {"missing, prefetched", missing, missing, false},
                          {"missing", {}, missing, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        SdlImageDecoder decoder;
        if (!c.prefetched.empty())
        {
            decoder.Prefetch(c.prefetched);
            decoder.Prefetch(c.prefetched); // asked twice, decoded once
            EXPECT_EQ(decoder.PendingCount(), 1u);
        }
        std::string error;
        SDL_Surface* surface = decoder.Take(c.taken, error);
        if (c.found)
        {
            ASSERT_NE(surface, nullptr) << error;
            EXPECT_EQ(Pixels(surface), pixels);
            EXPECT_EQ(error, "");
        }
        else
        {
            EXPECT_EQ(surface, nullptr);
            EXPECT_NE(error.find("nowhere.png"), std::string::npos) << error;
        }
        // Taken once: a second take decodes again rather than handing out the freed surface (which the
        // sanitizer build would report).
        std::string again;
        SDL_Surface* second = decoder.Take(c.taken, again);
        EXPECT_EQ(second != nullptr, c.found);
        if (second != nullptr)
        {
            EXPECT_EQ(Pixels(second), pixels);
        }
    }
}

TEST_F(ImageDecoderTest, ImagesPrefetchedAndNeverTakenAreFreedWithTheDecoderOrOnceDropped)
{
    const std::filesystem::path file =
        WritePng("unused.png", 64, 64, std::vector<Rgba>(64 * 64, {1, 1, 1, 255}));
    auto decoder = std::make_unique<SdlImageDecoder>();
    for (int i = 0; i < 4; ++i)
    {
        decoder->Prefetch(dir / ("copy" + std::to_string(i)) / ".." / "unused.png");
    }
    decoder->Prefetch(file);
    EXPECT_EQ(decoder->PendingCount(), 1u) << "one file however it is named";
    decoder.reset(); // the sanitizer build reports a surface left behind

    // Dropped once decoded if nothing took it by then; a later take decodes it again.
    SdlImageDecoder dropping;
    dropping.Prefetch(file);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (dropping.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline)
    {
        dropping.DropUntaken();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(dropping.PendingCount(), 0u);
    std::string error;
    SurfacePtr again(dropping.Take(file, error), SDL_FreeSurface);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->w, 64);
}

} // namespace
} // namespace backendtest
