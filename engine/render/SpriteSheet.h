#pragma once

#include "engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class Assets;

/// A sprite sheet: one image and its named frames, read from assets/sprites/<name>.json:
///
///     { "image": "hero.png", "pixelsPerUnit": 32,
///       "frames": { "idle_0": { "rect": [x, y, w, h], "pivot": [0.5, 0] }, ... } }
///
/// The image path is relative to the sheet file; "pivot" defaults to the frame's centre.
class SpriteSheet
{
public:
    /// Reads and checks a sheet file; throws DataError naming the file, the frame and the bad member
    /// (frames must lie inside the image, whose size is read from its PNG header).
    static std::shared_ptr<const SpriteSheet> Load(const std::filesystem::path& file,
                                                   const std::string& name);

    /// Registers the loaders for sheets (by sheet name) and sprites (by "sheet/frame"). A sprite name
    /// without a '/' or naming a frame the sheet lacks is a DataError naming the sheet and the frame.
    static void RegisterAssets(Assets& assets);

    const std::string& GetName() const { return m_name; }
    const std::filesystem::path& GetImage() const { return m_image; }
    float GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    /// The frame of that name, or null.
    std::shared_ptr<const Sprite> Find(std::string_view frame) const;
    const std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Frames() const
    {
        return m_frames;
    }

private:
    std::string m_name;
    std::filesystem::path m_image;
    float m_pixelsPerUnit = 0.0f;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> m_frames;
};

} // namespace engine
