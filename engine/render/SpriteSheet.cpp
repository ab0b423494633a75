/*
 * Turns a sheet's JSON file into an immutable set of named sprites and makes both sheets and
 * single sprites loadable by asset name. Load validates the top-level members, reads the image
 * size, then builds and checks the frames one by one; the first problem throws, so a partly filled
 * sheet is never returned. The sprite loader goes through the sheet loader and picks one frame
 * with Find. Each sprite carries its own copy of the image path and scale, so it can be used
 * without holding the sheet.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/ImageSize.h"

namespace engine
{

namespace
{

// Rejects any key of `obj` that is not in `known`, so a misspelled optional member such as "pivto"
// is an error instead of silently leaving the default in place. `obj` must already be known to be
// an object, and `where` is the place named in the error, empty for the top level.
void CheckMembers(const Json& obj, std::initializer_list<const char*> known, const std::string& file,
                  const std::string& where)
{
    for (const auto& [key, value] : obj.items())
    {
        bool ok = false;
        for (const char* k : known)
        {
            ok = ok || key == k;
        }
        if (!ok)
        {
            throw DataError(file, where, "unknown member \"" + key + "\"");
        }
        (void)value;
    }
}

PixelRect ReadRect(const Json& v, const std::string& file, const std::string& where)
{
    bool ok = v.is_array() && v.size() == 4;
    // The loop stops at the first bad entry, and the type is tested before the value is read. The
    // cap of 1048576 per number lets each fit an int and keeps x + width, at most 2097152, from
    // overflowing in Load.
    for (size_t i = 0; ok && i < 4; ++i)
    {
        ok = v[i].is_number_integer() && v[i].get<int64_t>() >= 0 && v[i].get<int64_t>() <= 1 << 20;
    }
    // `!ok` comes first, so entries 2 and 3 are read only from a valid list of four. Zero is
    // allowed for x and y but not for the size: [0, 0, 16, 16] passes and [0, 0, 0, 16] does not.
    if (!ok || v[2].get<int>() == 0 || v[3].get<int>() == 0)
    {
        throw DataError(file, where,
                        "\"rect\" expects [x, y, width, height] in whole pixels, width and height "
                        "above 0, got " +
                            Excerpt(v));
    }
    return {v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
}

// Fractions are not limited to 0..1, so a pivot may lie outside its frame.
Vector2 ReadPivot(const Json& v, const std::string& file, const std::string& where)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    {
        throw DataError(file, where, "\"pivot\" expects [x, y] fractions of the frame, got " + Excerpt(v));
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

} // namespace

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(const std::filesystem::path& path,
                                                     const std::string& name)
{
    const std::string file = path.string();
    Json doc = ReadJsonFile(path);
    if (!doc.is_object())
    {
        throw DataError(file, "",
                        "a sprite sheet is an object with \"image\", \"pixelsPerUnit\" and \"frames\"");
    }
    CheckMembers(doc, {"image", "pixelsPerUnit", "frames"}, file, "");
    // Presence is tested before [] is used, because [] on a mutable JSON object would insert a
    // missing key as null.
    if (!doc.contains("image") || !doc["image"].is_string())
    {
        throw DataError(file, "image", "expects the image file name");
    }
    // The comparison is made on the converted float, so a positive number too small for a float,
    // which becomes 0, is rejected too. Sprite::WorldSize divides by this value.
    if (!doc.contains("pixelsPerUnit") || !doc["pixelsPerUnit"].is_number() ||
        !(doc["pixelsPerUnit"].get<float>() > 0.0f))
    {
        throw DataError(file, "pixelsPerUnit", "expects a number of pixels per world unit above 0");
    }
    if (!doc.contains("frames") || !doc["frames"].is_object() || doc["frames"].empty())
    {
        throw DataError(file, "frames", "expects an object of named frames, at least one");
    }

    auto sheet = std::make_shared<SpriteSheet>();
    sheet->m_name = name;
    sheet->m_image = path.parent_path() / doc["image"].get<std::string>();
    sheet->m_pixelsPerUnit = doc["pixelsPerUnit"].get<float>();
    // Read once before the loop, since every frame's rectangle is checked against the same size.
    const ImageSize size = ImageSize::ReadPng(sheet->m_image);
    ImagePrefetch::Notify(sheet->m_image);

    for (const auto& [frameName, entry] : doc["frames"].items())
    {
        const std::string where = "frame \"" + frameName + "\"";
        if (!entry.is_object() || !entry.contains("rect"))
        {
            throw DataError(file, where, "expects {\"rect\": [x, y, width, height], \"pivot\": [x, y]}");
        }
        CheckMembers(entry, {"rect", "pivot"}, file, where);
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name + "/" + frameName;
        sprite->sheet = name;
        sprite->frame = frameName;
        sprite->image = sheet->m_image;
        sprite->rect = ReadRect(entry["rect"], file, where);
        sprite->pixelsPerUnit = sheet->m_pixelsPerUnit;
        if (entry.contains("pivot"))
        {
            sprite->pivot = ReadPivot(entry["pivot"], file, where);
        }
        const PixelRect& r = sprite->rect;
        // A rectangle may touch the image's edge but not cross it. In an image 64 pixels wide, x
        // 48 with width 16 ends at 64 and passes, while x 49 ends at 65 and fails. Negative
        // origins were already refused by ReadRect.
        if (r.x + r.width > size.width || r.y + r.height > size.height)
        {
            throw DataError(file, where,
                            "\"rect\" reaches outside the " + std::to_string(size.width) + "x" +
                                std::to_string(size.height) + " image");
        }
        sheet->m_frames.emplace(frameName, std::move(sprite));
    }
    return sheet;
}

// The map's transparent comparator (std::less<>) lets the view be looked up without building a
// temporary string.
std::shared_ptr<const Sprite> SpriteSheet::Find(std::string_view frame) const
{
    auto it = m_frames.find(frame);
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteSheet::RegisterAssets(Assets& assets)
{
    assets.RegisterLoader<SpriteSheet>(
        [](Assets& a, const std::string& name)
        { return SpriteSheet::Load(a.Root() / "sprites" / (name + ".json"), name); });
    assets.RegisterLoader<Sprite>(
        [](Assets& a, const std::string& name) -> std::shared_ptr<const Sprite>
        {
            // Splitting at the last '/' lets a sheet name contain slashes itself:
            // "enemies/bat/fly_0" gives sheet "enemies/bat" and frame "fly_0". Names with an empty
            // half, such as "/fly_0" or "bat/", are refused.
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
            {
                throw DataError((a.Root() / "sprites").string(), name,
                                "a sprite is named \"sheet/frame\", got \"" + name + "\"");
            }
            const std::string sheetName = name.substr(0, slash);
            const std::string frame = name.substr(slash + 1);
            // The sheet is requested through Assets, so its file is found by the sheet loader
            // registered above and the path rule is kept there.
            auto sheet = a.Load<SpriteSheet>(sheetName);
            auto sprite = sheet->Find(frame);
            if (!sprite)
            {
                throw DataError((a.Root() / "sprites" / (sheetName + ".json")).string(),
                                "frame \"" + frame + "\"",
                                "sprite sheet \"" + sheetName + "\" has no frame \"" + frame + "\"");
            }
            return sprite;
        });
}

} // namespace engine
