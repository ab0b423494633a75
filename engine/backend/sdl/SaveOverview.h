#pragma once

#include <filesystem>
#include <string>

namespace engine
{

class App;

/// Draws the whole map of the running scene, every tile layer and every object as it stands now,
/// without the interface, at `pixelsPerUnit` picture pixels per world unit (default 8: a quarter of
/// the game's 32), and writes it to `file` as PNG. Objects with no component and no child (the map's
/// markers and patrol posts) show as small crosses, so a designer sees where they stand. The picture
/// spans the union of the scene's tile layers. Drawn through the software renderer, a frame at a time
/// with the main camera moved across the map; the camera is put back afterwards.
///
/// Returns false with `error` set to one line naming the file when the name does not end in ".png",
/// the scene has no tile layer or no camera, or the file cannot be written.
bool SaveOverview(App& app, const std::filesystem::path& file, std::string& error,
                  float pixelsPerUnit = 8.0f);

} // namespace engine
