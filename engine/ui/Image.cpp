/*
 * Binds the data fields of an image straight to its members, with no range checks or conversions
 * here.
 */
#include "engine/ui/Image.h"

#include "engine/data/ComponentRegistry.h"

namespace engine
{

void Image::Register(ComponentRegistry& registry)
{
    registry.Register<Image>("Image")
        .Field("sprite", &Image::m_sprite)
        .Field("color", &Image::m_color)
        .Field("blocksTaps", &Image::m_blocksTaps);
}

} // namespace engine
