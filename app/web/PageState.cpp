/*
 * Keeps a record of the running game and answers the page's script from it in JSON. The start-up
 * code calls SetRunningGame once the game exists, the browser loop calls CountFrame after each
 * frame, and the exported functions read what both have stored. Until a game is set, the exported
 * queries answer "null".
 */
#include "app/web/PageState.h"

#include "app/Report.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/backend/web/BrowserPage.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/RectLayout.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace app::web
{

namespace
{

struct Running
{
    engine::App* app = nullptr;
    engine::SdlWindowBackend* window = nullptr;
    long frames = 0;
    std::map<std::string, int32_t> prefsAtStart;
    long timingFrom = 0; // the first frame the timing figures cover
    double firstFrameEndMs = -1.0;
    // The work of the most recent frames, in milliseconds, oldest overwritten first.
    std::array<double, 600> workMs{};
    // eb_state and eb_element_point both return a pointer into this string, so a call to either
    // one invalidates the text the other returned.
    std::string text; // what the last exported call returned
};

Running& TheGame()
{
    static Running running;
    return running;
}

engine::Json Saved(engine::App& app)
{
    engine::Json values = engine::Json::object();
    if (auto* prefs = app.Get<engine::PrefsSystem>())
    {
        for (const auto& [key, value] : prefs->Store().Snapshot())
        {
            values[key] = value;
        }
    }
    return values;
}

} // namespace

void SetRunningGame(engine::App* app, engine::SdlWindowBackend* window)
{
    TheGame().app = app;
    TheGame().window = window;
    if (auto* prefs = app->Get<engine::PrefsSystem>())
    {
        // Taken before the loop runs its first frame; eb_state passes it to BuildReport along with
        // the current game.
        TheGame().prefsAtStart = prefs->Store().Snapshot();
    }
}

void CountFrame(double startMs, double endMs)
{
    Running& game = TheGame();
    // -1 marks that no frame has finished yet, so only the first call stores its end time.
    if (game.firstFrameEndMs < 0.0)
    {
        game.firstFrameEndMs = endMs;
    }
    // The frame number modulo 600 picks the slot: frame 600 overwrites frame 0. The index must be
    // taken before the count goes up, since Timing finds a frame by the same rule.
    game.workMs[size_t(game.frames) % game.workMs.size()] = endMs - startMs;
    ++game.frames;
}

namespace
{

engine::Json Timing(const Running& game)
{
    // Takes the later of the restart point and the oldest frame still held. After 1000 frames
    // without a restart that is frame 400; before 600 frames the difference is negative or zero
    // and the restart point wins.
    const long from = std::max(game.timingFrom, game.frames - long(game.workMs.size()));
    std::vector<double> work;
    for (long f = from; f < game.frames; ++f)
    {
        work.push_back(game.workMs[size_t(f) % game.workMs.size()]);
    }
    const size_t n = work.size();
    // The median, 95th percentile and maximum below are read by position, so they need the sorted
    // order. With 600 frames they are entries 300, 570 and 599.
    std::sort(work.begin(), work.end());
    engine::Json timing;
    timing["firstFrameMs"] =
        game.firstFrameEndMs < 0.0 ? engine::Json(nullptr) : engine::Json(game.firstFrameEndMs);
    timing["recentFrames"] = n;
    double sum = 0.0;
    for (double w : work)
    {
        sum += w;
    }
    timing["workMeanMs"] = n > 0 ? sum / double(n) : 0.0;
    timing["workMedianMs"] = n > 0 ? work[n / 2] : 0.0;
    timing["workP95Ms"] = n > 0 ? work[std::min(n - 1, n * 95 / 100)] : 0.0;
    timing["workMaxMs"] = n > 0 ? work.back() : 0.0;
    return timing;
}

} // namespace

} // namespace app::web

using app::web::TheGame;

extern "C" EMSCRIPTEN_KEEPALIVE const char* eb_state()
{
    auto& game = TheGame();
    if (game.app == nullptr)
    {
        game.text = "null";
        return game.text.c_str();
    }
    engine::Json state = app::BuildReport(*game.app, game.frames, game.prefsAtStart);
    // `frames` is a count, so the last frame run has the number one below it.
    state["trace"] = app::BuildTraceLine(*game.app, game.frames - 1);
    state["saved"] = app::web::Saved(*game.app);
    state["storage"] = engine::BrowserPage::HasStorage();
    state["flushes"] = engine::BrowserPage::GetCompletedFlushes();
    state["failedFlushes"] = engine::BrowserPage::GetFailedFlushes();
    state["timing"] = app::web::Timing(game);
    state["audio"] = {{"context", engine::BrowserPage::AudioState()},
                      {"open", game.window->GetAudioDevice().IsOpen()},
                      {"framesMixed", game.window->GetAudioDevice().GetFramesPulled()}};
    game.text = state.dump();
    return game.text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void eb_timing_restart()
{
    // The stored times stay in place; only the start of the range moves. Until another frame is
    // counted the range is empty and the work figures are 0, while firstFrameMs keeps its value.
    TheGame().timingFrom = TheGame().frames;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* eb_element_point(const char* name)
{
    auto& game = TheGame();
    game.text = "null";
    engine::GameObject* object = game.app != nullptr ? game.app->FindObject(name) : nullptr;
    engine::RectLayout* layout = object != nullptr ? object->GetComponent<engine::RectLayout>() : nullptr;
    if (layout == nullptr)
    {
        return game.text.c_str();
    }
    const engine::Vector2 centre = layout->GetRect().Center();
    const engine::UiRect canvas = engine::RectLayout::CanvasRect();
    const engine::Viewport view = game.window->GetWindowViewport();
    // Scales the position within the canvas to the viewport, then adds the viewport's offset. The
    // canvas measures y upwards and the page downwards, hence the 1 - ...: a centre a quarter of
    // the way up lands three quarters of the way down.
    const float x = view.x + (centre.x - canvas.x) / canvas.width * view.width;
    const float y = view.y + (1.0f - (centre.y - canvas.y) / canvas.height) * view.height;
    game.text = engine::Json::array({x, y}).dump();
    return game.text.c_str();
}
