#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine
{

/// Encodes `surface` as PNG (`png`) or BMP and writes it to `file`, every write and the close checked,
/// so a full disk or a missing folder is an error rather than an empty picture. False with a reason in
/// `error` when the picture could not be made or written.
bool WritePicture(SDL_Surface* surface, const std::filesystem::path& file, bool png, std::string& error);

} // namespace engine
