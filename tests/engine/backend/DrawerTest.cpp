/*
 * Builds small scenes, draws them at 640 × 360 and checks pixels at worked-out places. In the
 * world tests the origin lies at pixel (320, 180) and one unit is 32 pixels; y grows upwards in
 * the scene but downwards in the picture. Interface boxes are centred on that same point unless
 * moved. Tests that look at colours draw through DrawFrame, while the last two keep one SdlDrawer
 * across frames, because they check what it remembers from one frame to the next.
 */
#include "BackendFixture.h"

#include "engine/backend/sdl/ColorBytes.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/Tileset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>

using namespace engine;

namespace backendtest
{
namespace
{

class DrawerTest : public BackendFixture
{
protected:
    /// A sprite of one solid colour, one world unit square, standing at the origin.
    SpriteRenderer& Solid(Rgba colour, const char* name)
    {
        // The name is also the file name, so two colours in one test need two names or the second
        // picture replaces the first.
        const auto png = WritePng(std::string(name) + ".png", 1, 1, {colour});
        return SpriteAt(WholeImage(png, 1, 1, 1.0f), {0, 0, 0}, name);
    }

    // The first call creates the canvas and later calls hang their boxes on that same one, so a
    // test that never calls this has no canvas from here.
    GameObject& UiBox(Vector2 size, const char* name)
    {
        if (canvas == nullptr)
        {
            canvas = &GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
        }
        GameObject& box = GameObject::Create(name, canvas);
        box.AddComponent<RectLayout>().SetSizeDelta(size); // centred on the canvas
        return box;
    }

    // Null until the first UiBox call. googletest builds a new fixture for each test, so no canvas
    // carries over from one test to the next.
    GameObject* canvas = nullptr;
};

TEST_F(DrawerTest, FlashMaterialsDrawWhatMaterialShadeGivesForEveryPixel)
{
    MainCamera({0, 0, 0, 1});
    // Four texels, each 8 logical pixels wide: opaque, half transparent, dark, and fully transparent.
    const std::vector<Rgba> texels = {
        {200, 100, 50, 255}, {40, 160, 220, 128}, {10, 20, 30, 255}, {90, 90, 90, 0}};
    // Four texels at 4 texels a unit make the sprite one unit wide and a quarter high: 32 × 8
    // logical pixels.
    auto& sprite = SpriteAt(WholeImage(WritePng("four.png", 4, 1, texels), 4, 1, 4.0f), {0, 0, 0});
    struct Case
    {
        const char* material;
        Color tint;
    };
    const Case cases[] = {
        {"Default", {1, 1, 1, 1}},    {"Default", {0.5f, 1, 0.25f, 0.8f}},
        {"WhiteFlash", {1, 1, 1, 1}}, {"WhiteFlash", {0.3f, 0.3f, 0.3f, 0.5f}},
        {"RedFlash", {1, 1, 1, 1}},   {"RedFlash", {0.5f, 0.5f, 1, 1}},
    };
    for (const Case& c : cases)
    {
        // One sprite serves all the cases, so material and tint are both set each time, and a
        // result kept from an earlier case would show up as a wrong colour.
        const MaterialRef material = Material::Find(c.material);
        sprite.SetMaterial(material);
        sprite.SetColor(c.tint);
        SurfacePtr shot = DrawFrame(app());
        for (size_t i = 0; i < texels.size(); ++i)
        {
            const Rgba& t = texels[i];
            const Color s = material->Shade(
                {ByteToChannel(t.r), ByteToChannel(t.g), ByteToChannel(t.b), ByteToChannel(t.a)}, c.tint);
            // Over the black background the shaded colour shows in proportion to its alpha.
            const Rgba expected{ChannelToByte(s.r * s.a), ChannelToByte(s.g * s.a), ChannelToByte(s.b * s.a),
                                255};
            // Texel i covers x 304 + 8i .. 311 + 8i and the 8 rows above the middle.
            const Rgba got = PixelAt(*shot, 304 + 8 * int(i) + 4, 176);
            // The expected colour is rounded to bytes once, while shading and blending on bytes
            // can round more than once, so a channel may be off by 2.
            EXPECT_TRUE(Near(got, expected, 2))
                << c.material << " tint " << c.tint.r << "," << c.tint.g << "," << c.tint.b << "," << c.tint.a
                << " texel " << i << ": got " << got << ", Shade gives " << expected;
        }
    }
}

TEST_F(DrawerTest, WorldDrawsByLayerThenOrderThenSceneOrder)
{
    MainCamera();
    struct Layered
    {
        const char* layer;
        int order;
    };
    struct Case
    {
        const char* label;
        Layered red;   // created first
        Layered green; // created second
        bool redOnTop;
    };
    // The order number counts only within one layer: red at Foreground -10 still covers green at
    // Default 10. With layer and order equal, the object created later is on top, which here is
    // green.
    const Case cases[] = {
        {"same layer and order: the later one", {"Default", 0}, {"Default", 0}, false},
        {"higher order", {"Default", 5}, {"Default", 0}, true},
        {"Foreground over Default whatever the order", {"Foreground", -10}, {"Default", 10}, true},
        {"Background under Default", {"Background", 10}, {"Default", -10}, false},
        {"other layers after Foreground", {"Effects", -5}, {"Foreground", 5}, true},
        {"other layers alphabetically", {"Zebra", 0}, {"Alpha", 9}, true},
    };
    SpriteRenderer& red = Solid({255, 0, 0, 255}, "red");
    SpriteRenderer& green = Solid({0, 255, 0, 255}, "green");
    for (const Case& c : cases)
    {
        // Layer and order are set on both sprites in every case, so nothing is left over from the
        // case before.
        red.SetSortingLayer(c.red.layer);
        red.SetSortingOrder(c.red.order);
        green.SetSortingLayer(c.green.layer);
        green.SetSortingOrder(c.green.order);
        SurfacePtr shot = DrawFrame(app());
        // Both squares cover x 304..335 and y 148..179, so this pixel shows whichever was drawn
        // last.
        const Rgba top = PixelAt(*shot, 320, 170);
        EXPECT_EQ(top, c.redOnTop ? (Rgba{255, 0, 0, 255}) : (Rgba{0, 255, 0, 255})) << c.label;
    }
    green.SetEnabled(false);
    EXPECT_EQ(PixelAt(*DrawFrame(app()), 320, 170), (Rgba{255, 0, 0, 255}))
        << "a disabled renderer draws nothing";
    red.GetGameObject().SetActive(false);
    // Green is still disabled here, so black appears only if neither sprite is drawn.
    EXPECT_EQ(PixelAt(*DrawFrame(app()), 320, 170), (Rgba{0, 0, 0, 255})) << "nor one on an inactive object";
}

TEST_F(DrawerTest, TileFlipFlagsTurnTheTileAsMapEditorsStoreThem)
{
    MainCamera();
    // A 2 × 2 tile, each texel a different colour, so every flip shows a different arrangement.
    const Rgba a{255, 0, 0, 255}, b{0, 255, 0, 255}, c{0, 0, 255, 255}, d{255, 255, 0, 255};
    auto tileset = std::make_shared<Tileset>();
    tileset->image = WritePng("tile.png", 2, 2, {a, b, c, d});
    tileset->tileWidth = 2;
    tileset->tileHeight = 2;
    // One column and one tile: the whole 2 × 2 picture is a single tile, stretched over a cell of
    // one world unit, so each texel becomes 16 × 16 logical pixels.
    tileset->columns = 1;
    tileset->tileCount = 1;
    GameObject& layer = GameObject::Create("Layer");
    layer.GetTransform().SetPosition({0, 1, 0}); // the cell spans x 0..1, y 0..1: 32 × 32 logical pixels
    auto& tiles = layer.AddComponent<TilemapRenderer>();
    tiles.SetTileset(tileset);

    struct Case
    {
        const char* label;
        uint32_t flags;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    // Worked through for diagonal plus horizontal: the rows a b / c d become a c / b d when x and
    // y swap, and mirroring each row then gives c a / d b. Flipping first and swapping afterwards
    // would give b d / a c, so the order matters.
    const uint32_t H = TilemapRenderer::kFlipX, V = TilemapRenderer::kFlipY,
                   D = TilemapRenderer::kFlipDiagonal;
    // The diagonal flip swaps x and y first; then the horizontal and the vertical flip.
    const Case cases[] = {
        {"none", 0, a, b, c, d},
        {"horizontal", H, b, a, d, c},
        {"vertical", V, c, d, a, b},
        {"both", H | V, d, c, b, a},
        {"diagonal", D, a, c, b, d},
        {"diagonal, horizontal", D | H, c, a, d, b},
        {"diagonal, vertical", D | V, b, d, a, c},
        {"all three", D | H | V, d, b, c, a},
    };
    for (const Case& k : cases)
    {
        // The tile number and the flip flags share one integer. Number 1 stands for the tileset's
        // only tile, and the flags are or-ed on top of it.
        tiles.SetTiles(1, 1, {1u | k.flags});
        SurfacePtr shot = DrawFrame(app());
        // The cell's quarters: x 320..335 | 336..351, y 148..163 | 164..179.
        EXPECT_EQ(PixelAt(*shot, 328, 156), k.topLeft) << k.label << " top left";
        EXPECT_EQ(PixelAt(*shot, 344, 156), k.topRight) << k.label << " top right";
        EXPECT_EQ(PixelAt(*shot, 328, 172), k.bottomLeft) << k.label << " bottom left";
        EXPECT_EQ(PixelAt(*shot, 344, 172), k.bottomRight) << k.label << " bottom right";
    }
    // A mirrored layer mirrors its turned tiles too.
    layer.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    // The last case left all three flags set, so the tile is put back to the diagonal flip alone.
    // Its rows a c / b d read c a / d b once the half turn about y mirrors the layer.
    tiles.SetTiles(1, 1, {1u | D});
    SurfacePtr shot = DrawFrame(app());
    // The cell now spans x -1..0, that is 288..319, and shows the turned tile the other way round.
    EXPECT_EQ(PixelAt(*shot, 296, 156), c) << "mirrored diagonal: top left";
    EXPECT_EQ(PixelAt(*shot, 312, 156), a) << "mirrored diagonal: top right";
    EXPECT_EQ(PixelAt(*shot, 296, 172), d) << "mirrored diagonal: bottom left";
}

TEST_F(DrawerTest, SpritesTurnAboutTheirZAxisWithTheObject)
{
    MainCamera();
    // Red left half, green right half; standing on its bottom middle at the origin.
    const Rgba r{255, 0, 0, 255}, g{0, 255, 0, 255};
    // Two texels at 2 a unit give a sprite one unit wide and half a unit high, covering x 304..335
    // and y 164..179 before it is turned.
    auto& sprite = SpriteAt(WholeImage(WritePng("halves.png", 2, 1, {r, g}), 2, 1, 2.0f), {0, 0, 0});
    // A quarter turn counter-clockwise lays it on its left side: the left half ends below the pivot's
    // height, the right half above it.
    sprite.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    SurfacePtr shot = DrawFrame(app());
    // The turn takes a point (x, y) relative to the pivot to (-y, x). The left half, x -0.5..0 and
    // y 0..0.5, lands on x -0.5..0 and y -0.5..0, which is pixels 304..319 by 180..195.
    EXPECT_EQ(PixelAt(*shot, 312, 188), r) << "left half";
    EXPECT_EQ(PixelAt(*shot, 312, 172), g) << "right half";
    // Without the turn the green half would cover this pixel.
    EXPECT_EQ(PixelAt(*shot, 328, 176), (Rgba{0, 0, 0, 255})) << "nothing right of the pivot";
}

TEST_F(DrawerTest, AMissingImageDrawsAMagentaBoxAndLogsOnce)
{
    MainCamera();
    // The file does not exist, so the size can only come from the 32 × 32 given here. At 32 texels
    // a unit the box covers x 304..335 and y 148..179.
    SpriteAt(WholeImage(dir / "absent.png", 32, 32, 32.0f), {0, 0, 0});
    SurfacePtr shot = DrawFrame(app(), 3);
    EXPECT_EQ(PixelAt(*shot, 320, 170), (Rgba{255, 0, 255, 255}));
    size_t errors = 0;
    for (const LogLine& line : Log::Lines())
    {
        // Each matching line adds one. Filtering on level and file name keeps unrelated log lines
        // out of the count.
        errors += line.level == LogLevel::Error && line.text.find("absent.png") != std::string::npos;
    }
    EXPECT_EQ(errors, 1u);
}

TEST_F(DrawerTest, ButtonsTintTheirImageByState)
{
    GameObject& box = UiBox({100, 50}, "Button");
    // No sprite is set, and the normal case expects plain white, so the state's tint can be read
    // straight from the pixel.
    box.AddComponent<Image>();
    auto& button = box.AddComponent<Button>();
    struct Case
    {
        const char* label;
        bool interactable, pressed;
        Rgba expected;
    };
    // The default looks: white, 78 % grey, and 78 % grey at half alpha over the black bars.
    const Case cases[] = {
        {"normal", true, false, {255, 255, 255, 255}},
        {"pressed", true, true, {199, 199, 199, 255}},
        {"disabled", false, false, {99, 99, 99, 255}},
        {"disabled wins over pressed", false, true, {99, 99, 99, 255}},
    };
    for (const Case& c : cases)
    {
        button.SetInteractable(c.interactable);
        button.SetPressed(c.pressed);
        SurfacePtr shot = DrawFrame(app());
        // One level of slack for rounding: 78 % of 255 is 198.9, and half of 199 is 99.5, which
        // may come out as 99 or 100.
        EXPECT_TRUE(Near(PixelAt(*shot, 320, 180), c.expected, 1))
            << c.label << ": " << PixelAt(*shot, 320, 180);
        // The box spans y 155..204, so row 210 lies just below it.
        EXPECT_EQ(PixelAt(*shot, 320, 180 + 30), (Rgba{0, 0, 0, 255})) << c.label << ": outside its 100 × 50";
    }
}

TEST_F(DrawerTest, ImagesStretchTheirSpriteAndTextsDrawInsideTheirBox)
{
    GameObject& picture = UiBox({64, 64}, "Picture");
    auto& image = picture.AddComponent<Image>();
    // A 2 × 1 picture fills the 64 × 64 box whatever its own shape: blue covers x 288..319 and
    // yellow x 320..351.
    image.SetSprite(
        WholeImage(WritePng("two.png", 2, 1, {{0, 0, 255, 255}, {255, 255, 0, 255}}), 2, 1, 1.0f));
    GameObject& label = UiBox({200, 40}, "Label");
    // Interface y grows upwards too, so the label's middle moves from row 180 to row 80.
    label.GetComponent<RectLayout>()->SetAnchoredPosition({0, 100}); // 100 up from the middle
    auto& text = label.AddComponent<Text>();
    text.SetText("Emberblade 42");
    text.SetFontSize(24);
    text.SetAlignment(TextAlignment::Center);

    SurfacePtr shot = DrawFrame(app());
    EXPECT_EQ(PixelAt(*shot, 300, 180), (Rgba{0, 0, 255, 255})) << "left half of the 64 × 64 image";
    EXPECT_EQ(PixelAt(*shot, 340, 180), (Rgba{255, 255, 0, 255})) << "right half";

    // The text's box: x 220..420, y 60..100.
    int lit = 0;
    int outside = 0;
    // The scan goes 20 pixels past the box on each side to catch letters that spill over. It ends
    // at row 119, clear of the picture starting at row 148, whose yellow half would otherwise
    // count as lit.
    for (int y = 40; y < 120; ++y)
    {
        for (int x = 200; x < 440; ++x)
        {
            const bool inBox = x >= 220 && x < 420 && y >= 60 && y < 100;
            const bool on = PixelAt(*shot, x, y).r > 128;
            lit += on && inBox;
            outside += on && !inBox;
        }
    }
    EXPECT_GT(lit, 100) << "the glyphs";
    EXPECT_EQ(outside, 0);
    text.SetEnabled(false);
    SurfacePtr hidden = DrawFrame(app());
    EXPECT_EQ(PixelAt(*hidden, 320, 80).r, 0) << "a disabled text draws nothing";
}

TEST_F(DrawerTest, AnOutlinedTextHasARimOfItsOutlineColourHuggingTheLetters)
{
    auto& text = UiBox({200, 40}, "Coins").AddComponent<Text>();
    text.SetText("180");
    text.SetFontSize(24);
    text.SetAlignment(TextAlignment::Center);
    // The letters are high in green and the red outline has none, so the green channel alone tells
    // a letter from its rim.
    text.SetColor({1.0f, 1.0f, 0.6f, 1.0f});
    // Counts rim pixels (pure red) and letter pixels; every rim pixel must lie within the width of a letter.
    auto measure = [&](int width, Color outline)
    {
        text.SetOutlineWidth(width);
        text.SetOutlineColor(outline);
        SurfacePtr shot = DrawFrame(app());
        auto letter = [&](int x, int y)
        {
            return PixelAt(*shot, x, y).g > 128;
        };
        int rim = 0;
        int stray = 0;
        int letters = 0;
        for (int y = 150; y < 210; ++y)
        {
            for (int x = 200; x < 440; ++x)
            {
                const Rgba p = PixelAt(*shot, x, y);
                letters += letter(x, y);
                // Blended pixels between letter and rim can miss both thresholds and are then
                // counted as neither.
                if (p.r > 200 && p.g < 60)
                {
                    ++rim;
                    bool near = false;
                    // Looks through the square reaching width pixels each way, 9 pixels for width
                    // 1 and 25 for width 2, and stops at the first letter pixel.
                    for (int dy = -width; dy <= width && !near; ++dy)
                    {
                        for (int dx = -width; dx <= width && !near; ++dx)
                        {
                            near = letter(x + dx, y + dy);
                        }
                    }
                    stray += !near;
                }
            }
        }
        return std::array<int, 3>{rim, stray, letters};
    };
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // The baseline keeps a width of 1 but a clear colour, while the next check keeps the colour
    // and drops the width: either one alone must switch the rim off.
    const auto plain = measure(1, Color::Clear());
    EXPECT_EQ(plain[0], 0) << "no outline colour, no rim";
    EXPECT_EQ(measure(0, red)[0], 0) << "no width, no rim";
    const auto thin = measure(1, red);
    const auto thick = measure(2, red);
    EXPECT_GT(thin[0], 40) << "a rim round the three digits";
    EXPECT_EQ(thin[1], 0) << "the rim hugs the letters";
    EXPECT_EQ(thick[1], 0);
    EXPECT_GT(thick[0], thin[0]) << "a wider outline is a wider rim";
    // Letter edges blend with the rim instead of the background, so a tenth may drop below the
    // threshold: of 200 plain letter pixels, 180 must remain.
    EXPECT_GE(thin[2], plain[2] * 9 / 10) << "the letters still draw over their rim";
}

TEST_F(DrawerTest, ChangingTintsAndTextsDoNotGrowTheCaches)
{
    MainCamera();
    auto& sprite = Solid({200, 200, 200, 255}, "grey");
    sprite.SetMaterial(Material::Find("RedFlash"));
    auto& text = UiBox({200, 40}, "Counter").AddComponent<Text>();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
        // One drawer serves all the frames so that its caches can fill up. The inner block ends it
        // before the renderer it draws with is destroyed.
        SdlDrawer drawer(renderer);
        // Twice the number of frames a line is kept, so the early lines must have been dropped by
        // the end for the limit to hold.
        const int frames = int(SdlTextCache::kKeepFrames) * 2;
        for (int i = 0; i < frames; ++i)
        {
            // A flash fading through a new tint every frame, and a counter that never shows the same text.
            sprite.SetColor({1.0f, float(i % 100) / 100.0f, 1.0f, 1.0f});
            text.SetText(std::to_string(i));
            drawer.Draw(app(), {0, 0, 640, 360, 1});
        }
        // The scene has only one sprite image, so the limit for a single image bounds the whole
        // count.
        EXPECT_LE(drawer.Textures().DerivedCount(), SdlTextureCache::kDerivedPerImage);
        // Each frame adds one new line, which leaves room for the kept frames and the current one.
        EXPECT_LE(drawer.Texts().LineCount(), SdlTextCache::kKeepFrames + 1);
        // A cache that kept nothing would pass the upper limit too, hence the lower one.
        EXPECT_GE(drawer.Texts().LineCount(), 2u) << "recent lines are kept";
    }
    SDL_DestroyRenderer(renderer);
}

TEST_F(DrawerTest, AnUnchangedFrameIsNotDrawnAgain)
{
    MainCamera();
    auto& sprite = Solid({255, 0, 0, 255}, "red");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
        SdlDrawer drawer(renderer);
        const Viewport full{0, 0, 640, 360, 1};
        EXPECT_TRUE(drawer.DrawIfChanged(app(), full)) << "the first frame";
        EXPECT_FALSE(drawer.DrawIfChanged(app(), full));
        struct Change
        {
            const char* label;
            std::function<void()> apply;
        };
        // The changes pile up on one scene, so their order matters: the sprite is hidden only
        // after its other changes, which might not count on a sprite that is not drawn.
        const Change changes[] = {
            {"moved",
             [&]
             {
                 sprite.GetTransform().SetPosition({0.5f, 0, 0});
             }},
            {"tinted",
             [&]
             {
                 sprite.SetColor({1, 1, 1, 0.5f});
             }},
            {"flashed",
             [&]
             {
                 sprite.SetMaterial(Material::Find("WhiteFlash"));
             }},
            {"mirrored",
             [&]
             {
                 // Mirroring a square of one colour about its middle gives the same pixels, yet it
                 // must count as a change.
                 sprite.SetFlipX(true);
             }},
            {"shaken",
             [&]
             {
                 Camera::Main()->SetShakeOffset({0.1f, 0});
             }},
            {"hidden",
             [&]
             {
                 sprite.SetEnabled(false);
             }},
            {"a text appeared",
             [&]
             {
                 // The canvas is created by this call as well, so canvas, box and text all appear
                 // in the same frame.
                 UiBox({100, 20}, "Label").AddComponent<Text>().SetText("Hi");
             }},
        };
        for (const Change& c : changes)
        {
            c.apply();
            EXPECT_TRUE(drawer.DrawIfChanged(app(), full)) << c.label;
            // Drawing a change must also record it, or the frame would be drawn again and again
            // with nothing new in it.
            EXPECT_FALSE(drawer.DrawIfChanged(app(), full)) << c.label << ", then nothing more";
        }
        // The same 640 × 360 view at half scale: the scene is untouched, so only the viewport can
        // cause this draw.
        EXPECT_TRUE(drawer.DrawIfChanged(app(), {0, 0, 320, 180, 0.5f})) << "a resized output";
        drawer.Invalidate();
        // Scene and viewport equal those of the previous call, so only Invalidate can make this
        // one draw.
        EXPECT_TRUE(drawer.DrawIfChanged(app(), {0, 0, 320, 180, 0.5f}))
            << "after the output lost its pixels";
    }
    SDL_DestroyRenderer(renderer);
}

} // namespace
} // namespace backendtest
