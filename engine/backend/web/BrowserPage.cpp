#include "engine/backend/web/BrowserPage.h"

#include "engine/core/Log.h"

#include <emscripten.h>

// The page's state lives in Module.ebPage, set up by BrowserStorage.js before the program starts, so
// the listeners below and the storage mount share one object.

// clang-format off
EM_JS(void, eb_page_listen, (), {
    const page = Module.ebPage;
    const audio = function() { return Module.SDL2 && Module.SDL2.audioContext; };
    // Sound holds while the page is hidden (no frames run then either); a page that comes back before
    // any gesture stays silent until one, as the browser wants.
    document.addEventListener("visibilitychange", function() {
        page.hidden = document.hidden;
        page.visibilityChanges += 1;
        const ctx = audio();
        if (!ctx) {
            return;
        }
        if (page.hidden && ctx.state === "running") {
            ctx.suspend();
        } else if (!page.hidden && ctx.state === "suspended" && page.gesture) {
            ctx.resume();
        }
    });
    page.hidden = document.hidden;
    // Browsers let a page make sound only after a gesture; the first one also wakes the sound.
    const gesture = function() {
        page.gesture = true;
        const ctx = audio();
        if (ctx && ctx.state === "suspended" && !page.hidden) {
            ctx.resume();
        }
    };
    for (const type of ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"]) {
        window.addEventListener(type, gesture, {capture: true, passive: true});
    }
});

EM_JS(int, eb_page_hidden, (), { return Module.ebPage.hidden ? 1 : 0; });
EM_JS(int, eb_page_visibility_changes, (), { return Module.ebPage.visibilityChanges; });
EM_JS(int, eb_page_has_storage, (), { return Module.ebPage.storage ? 1 : 0; });
EM_JS(int, eb_page_flushed, (), { return Module.ebPage.flushed; });
EM_JS(int, eb_page_flush_failed, (), { return Module.ebPage.flushFailed; });
EM_JS(void, eb_page_flush, (), { Module.ebPage.flush(); });

EM_JS(const char*, eb_page_audio_state, (), {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    const state = ctx ? ctx.state : "none";
    // Interned: a fresh allocation per call would leak, and the set of states is tiny.
    Module.ebPage.states = Module.ebPage.states || {};
    if (!Module.ebPage.states[state]) {
        Module.ebPage.states[state] = allocateUTF8(state);
    }
    return Module.ebPage.states[state];
});
// clang-format on

namespace engine
{

BrowserPage::BrowserPage()
{
    eb_page_listen();
    if (!HasStorage())
    {
        Log::Warning("this browser gives the page no storage: progress lasts only until the page closes");
    }
}

BrowserPage::~BrowserPage() = default;

bool BrowserPage::IsHidden() const
{
    return eb_page_hidden() != 0;
}

uint32_t BrowserPage::GetVisibilityChanges() const
{
    return uint32_t(eb_page_visibility_changes());
}

const char* BrowserPage::AudioState()
{
    return eb_page_audio_state();
}

bool BrowserPage::HasStorage()
{
    return eb_page_has_storage() != 0;
}

void BrowserPage::FlushSaves()
{
    eb_page_flush();
}

int BrowserPage::GetCompletedFlushes()
{
    return eb_page_flushed();
}

int BrowserPage::GetFailedFlushes()
{
    return eb_page_flush_failed();
}

} // namespace engine
