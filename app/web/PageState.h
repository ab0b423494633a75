#pragma once

namespace engine
{
class App;
class SdlWindowBackend;
} // namespace engine

namespace app::web
{

/// Makes the running game reachable from the page's script (the functions exported below).
void SetRunningGame(engine::App* app, engine::SdlWindowBackend* window);
/// Counts a frame run by the browser's loop: it began at `startMs` and ended at `endMs` on the page's
/// clock (milliseconds since the page began to load).
void CountFrame(double startMs, double endMs);

} // namespace app::web

extern "C"
{
    /// The game's state as one JSON text for the page and its tests: what --report gives, plus frames,
    /// sound (the audio context's state and frames mixed), storage and the saved values. Valid until the
    /// next call.
    const char* eb_state();
    /// Makes the timing figures of eb_state cover only the frames from now on (at most the last 600).
    void eb_timing_restart();
    /// Where the centre of the active interface element named `name` lies on the canvas, in CSS pixels
    /// from its top-left corner, as "[x,y]"; "null" when there is no such element. Valid until the next call.
    const char* eb_element_point(const char* name);
}
