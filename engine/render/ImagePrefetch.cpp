/*
 * Looks up the app and its prefetcher on each call, so callers need no reference to either.
 */
#include "engine/render/ImagePrefetch.h"

#include "engine/core/App.h"

namespace engine
{

void ImagePrefetch::Notify(const std::filesystem::path& image)
{
    if (App* app = App::TryInstance())
    {
        if (ImagePrefetch* prefetch = app->Get<ImagePrefetch>())
        {
            prefetch->Prefetch(image);
        }
    }
}

} // namespace engine
