#pragma once

#include <filesystem>

namespace engine
{

/// A service a drawing backend may offer through the app (App::Get<ImagePrefetch>()): told of each image
/// that a sprite sheet or tileset names while the data loads, it may start decoding the image at once,
/// so the first frame that draws it need not wait for the decode. Headless runs have none.
class ImagePrefetch
{
public:
    virtual ~ImagePrefetch() = default;

    /// `image` is a file the data names; it may be missing or damaged (drawing reports that, not this).
    /// Game thread; returns at once.
    virtual void Prefetch(const std::filesystem::path& image) = 0;

    /// Tells the running app's prefetcher about `image`, when there is an app and it has one.
    static void Notify(const std::filesystem::path& image);
};

} // namespace engine
