/*
 * Loads sprites, sheets and materials by name and checks both the values they give and the errors
 * they raise. Sprite lookups go through the app's Assets with names of the form sheet/frame, while
 * the malformed sheets are written to files by the fixture and handed straight to
 * SpriteSheet::Load. A refusal must come as a DataError whose text names the cause, so tests match
 * fragments of the message and not its whole wording. Materials are checked by computing the
 * shaded colour for one texel and tint.
 */
#include "RenderFixture.h"

#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace rendertest
{
namespace
{

class SpriteAssetsTest : public RenderFixture
{
protected:
    Assets& assets() { return *app().Get<Assets>(); }
};

TEST_F(SpriteAssetsTest, SpriteByNameKeepsImageRectPivotAndWorldSize)
{
    // The part before the slash picks the sheet, the part after it the frame within that sheet.
    SpriteRef idle = assets().Load<Sprite>("test/idle_0");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->sheet, "test");
    EXPECT_EQ(idle->frame, "idle_0");
    EXPECT_EQ(idle->image, std::filesystem::path(EB_SOURCE_DIR "/assets/sprites/test.png"));
    EXPECT_EQ(idle->rect, (PixelRect{0, 0, 32, 32}));
    EXPECT_EQ(idle->pivot, Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(idle->pixelsPerUnit, 32.0f);
    // World size is the pixel size over pixelsPerUnit, here 32 / 32 = 1 on both axes.
    EXPECT_EQ(idle->WorldSize(), Vector2(1.0f, 1.0f));

    SpriteRef next = assets().Load<Sprite>("test/idle_1");
    EXPECT_EQ(next->rect, (PixelRect{32, 0, 32, 32}));
    EXPECT_EQ(next->pivot, Vector2(0.5f, 0.5f)) << "a frame without a pivot is centred";
    EXPECT_EQ(assets().Load<Sprite>("test/wide")->WorldSize(), Vector2(2.0f, 0.5f));
    EXPECT_EQ(assets().Load<Sprite>("test/idle_0"), idle) << "loaded once and shared";
}

TEST_F(SpriteAssetsTest, BadSpriteNamesAreDataErrorsNamingSheetAndFrame)
{
    // Every string in mentions has to occur in the message, so one case can demand the sheet, the
    // file and the frame together.
    struct Case
    {
        const char* name;
        std::vector<std::string> mentions;
    };
    // In order: a known sheet without that frame, a sheet with no file, a name without a slash,
    // and a slash with nothing after it. The last two must explain the expected sheet/frame form.
    const Case cases[] = {
        {"test/run_3", {"test.json", "\"test\"", "run_3"}},
        {"nosuchsheet/idle_0", {"nosuchsheet.json"}},
        {"test", {"sheet/frame", "\"test\""}},
        {"test/", {"sheet/frame"}},
    };
    for (const Case& c : cases)
    {
        try
        {
            assets().Load<Sprite>(c.name);
            // Reached only when Load returns normally. An exception of another type passes the
            // handler below and fails the test too, so the error type is part of what is checked.
            ADD_FAILURE() << c.name << " loaded";
        }
        catch (const DataError& e)
        {
            for (const std::string& m : c.mentions)
            {
                EXPECT_THAT(e.what(), HasSubstr(m)) << c.name;
            }
        }
    }
}

TEST_F(SpriteAssetsTest, MalformedSheetsAreRefusedNamingTheProblem)
{
    // The explicit length 24 matters because the bytes contain zeros, and a string built from the
    // bare literal would end at the first of them. The cases below count on this image being 16
    // pixels wide and 8 high.
    WriteFile("tiny.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x08", 24));
    WriteFile("text.png", "not an image at all, just words");
    struct Case
    {
        const char* json;
        const char* mention;
    };
    // Each object here has a single fault, so the mention shows which rule refused it. For the
    // bounds rules, x 10 plus width 8 reaches 18 in an image 16 wide, and y 4 plus height 8
    // reaches 12 in one 8 high. Misspelt or unknown keys such as "pivt" and "fps" are errors as
    // well, not ignored.
    const Case cases[] = {
        {R"({"image": "tiny.png", "frames": {"a": {"rect": [0,0,8,8]}}})", "pixelsPerUnit"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 0, "frames": {"a": {"rect": [0,0,8,8]}}})",
         "pixelsPerUnit"},
        {R"({"pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,8,8]}}})", "image"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {}})", "frames"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,8]}}})", "frame \"a\""},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,0,8]}}})", "width"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,1.5,8]}}})", "whole"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [10,0,8,8]}}})", "16x8"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,4,8,8]}}})", "outside"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,8,8], "pivot": 1}}})",
         "pivot"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,8,8], "pivt": [0,0]}}})",
         "pivt"},
        {R"({"image": "tiny.png", "pixelsPerUnit": 16, "fps": 3, "frames": {"a": {"rect": [0,0,8,8]}}})",
         "fps"},
        {R"({"image": "missing.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,8,8]}}})",
         "missing.png"},
        {R"({"image": "text.png", "pixelsPerUnit": 16, "frames": {"a": {"rect": [0,0,8,8]}}})", "not a PNG"},
        {R"([1, 2])", "sprite sheet"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // The counter gives each case its own file name, so no case reads the JSON of an earlier
        // one.
        const auto file = WriteFile("sheet" + std::to_string(n++) + ".json", c.json);
        try
        {
            SpriteSheet::Load(file, "sheet");
            ADD_FAILURE() << c.json << " loaded";
        }
        catch (const DataError& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(c.mention)) << c.json;
        }
    }
    // The same image with a frame that fits is fine, so the cases above fail for their own reason.
    const auto good = WriteFile("good.json", R"({"image": "tiny.png", "pixelsPerUnit": 16,
                                                "frames": {"a": {"rect": [8, 0, 8, 8], "pivot": [0, 0]}}})");
    // 8 + 8 = 16 ends exactly on the image's right edge, so a frame touching the edge still counts
    // as inside.
    EXPECT_EQ(SpriteSheet::Load(good, "good")->Find("a")->rect, (PixelRect{8, 0, 8, 8}));
}

TEST_F(SpriteAssetsTest, MaterialsByNameAndTheirColourRules)
{
    const Color texel{0.5f, 0.5f, 1.0f, 0.8f};
    const Color tint{1.0f, 0.5f, 0.5f, 0.5f};
    struct Case
    {
        const char* name;
        MaterialEffect effect;
        Color shaded;
    };
    // Default multiplies texel and tint channel by channel: 0.5 * 1, 0.5 * 0.5, 1 * 0.5 and 0.8 *
    // 0.5. WhiteFlash replaces the colour with white. RedFlash lies halfway between the tinted
    // colour and pure red, so red is (0.5 + 1) / 2 = 0.75 and green 0.25 / 2 = 0.125. Alpha stays
    // at the product 0.4 in all three.
    const Case cases[] = {
        {"Default", MaterialEffect::Default, {0.5f, 0.25f, 0.5f, 0.4f}},
        {"WhiteFlash", MaterialEffect::WhiteFlash, {1.0f, 1.0f, 1.0f, 0.4f}},
        {"RedFlash", MaterialEffect::RedFlash, {0.75f, 0.125f, 0.25f, 0.4f}},
    };
    for (const Case& c : cases)
    {
        MaterialRef m = assets().Load<Material>(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->GetName(), c.name);
        EXPECT_EQ(m->GetEffect(), c.effect) << c.name;
        const Color s = m->Shade(texel, tint);
        EXPECT_FLOAT_EQ(s.r, c.shaded.r) << c.name;
        EXPECT_FLOAT_EQ(s.g, c.shaded.g) << c.name;
        EXPECT_FLOAT_EQ(s.b, c.shaded.b) << c.name;
        EXPECT_FLOAT_EQ(s.a, c.shaded.a) << c.name;
    }
    EXPECT_EQ(Material::Default()->GetName(), "Default");
    try
    {
        assets().Load<Material>("redflash");
        ADD_FAILURE() << "material names are exact";
    }
    catch (const DataError& e)
    {
        // HasSubstr is case-sensitive, so the message must hold both the name as asked for and the
        // correctly spelt one.
        EXPECT_THAT(e.what(), AllOf(HasSubstr("redflash"), HasSubstr("RedFlash")));
    }
}

} // namespace
} // namespace rendertest
