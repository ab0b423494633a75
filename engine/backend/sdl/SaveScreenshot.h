#pragma once

#include <filesystem>
#include <string>

namespace engine
{

class App;

/// Draws the app's current frame, exactly as a window would show it, through SDL's software renderer
/// into a 640 × 360 picture and writes it to `file`: PNG when the name ends in ".png", BMP for ".bmp"
/// (either case). Needs no display and no video subsystem, so headless runs can take pictures too.
/// Returns false with `error` set to one line naming the file when the ending is neither or the file
/// cannot be written.
bool SaveScreenshot(App& app, const std::filesystem::path& file, std::string& error);

} // namespace engine
