#include "engine/backend/web/BrowserMainLoop.h"

#include "engine/backend/web/BrowserPage.h"

#include <emscripten.h>

#include <cstdint>
#include <utility>

namespace engine
{

namespace
{

struct LoopState
{
    BrowserPage* page = nullptr;
    std::function<bool(float)> frame;
    double lastMs = -1.0;
    uint32_t visibilityChanges = 0;
};

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

void RunOneFrame(void* arg)
{
    auto& state = *static_cast<LoopState*>(arg);
    if (state.page->IsHidden())
    {
        return;
    }
    const double now = emscripten_get_now();
    const uint32_t changes = state.page->GetVisibilityChanges();
    float seconds = kFirstFrameSeconds;
    if (state.lastMs >= 0.0 && changes == state.visibilityChanges)
    {
        seconds = float((now - state.lastMs) / 1000.0);
    }
    state.lastMs = now;
    state.visibilityChanges = changes;
    if (!state.frame(seconds))
    {
        emscripten_cancel_main_loop();
    }
}

} // namespace

void RunBrowserMainLoop(BrowserPage& page, std::function<bool(float frameSeconds)> frame)
{
    // Lives as long as the page: the browser calls back into it after main() has returned.
    static LoopState state;
    state.page = &page;
    state.frame = std::move(frame);
    // 0 frames a second: one frame per display refresh (requestAnimationFrame), which the browser
    // also stops for hidden pages.
    emscripten_set_main_loop_arg(&RunOneFrame, &state, 0, 0);
}

} // namespace engine
