#pragma once

#include <functional>

namespace engine
{

class BrowserPage;

/// Hands the frame loop to the browser (browser builds only): `frame` runs once per display refresh
/// with the real seconds since the previous frame, never while the page is hidden. The first frame
/// after the page comes back gets one 60th of a second, so the time away is a pause rather than a
/// stall the game has to catch up on. Returns at once; the page keeps running frames until `frame`
/// returns false. `page` must outlive the loop.
void RunBrowserMainLoop(BrowserPage& page, std::function<bool(float frameSeconds)> frame);

} // namespace engine
