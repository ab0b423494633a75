/*
 * Tests where interface elements end up on the canvas and how text fields are read from scene
 * data. The first test feeds numbers straight to the placement function, the second loads a tree
 * and checks the rectangles that result from nesting, and the third loads text with good and bad
 * fields. Rectangles are written as x, y, width and height, with the origin at the bottom left.
 */
#include "RenderFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::HasSubstr;

namespace rendertest
{
namespace
{

using UiLayoutTest = RenderFixture;

TEST_F(UiLayoutTest, AnchorsPivotsAndStretchPlaceAnElementInItsParent)
{
    const UiRect canvas = RectLayout::CanvasRect();
    EXPECT_EQ(canvas, (UiRect{0, 0, 640, 360}));
    struct Case
    {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;
    };
    // The size is the span between the anchors plus sizeDelta, so the stretched case is 640 - 20
    // by 360 - 20. The pivot is the point of the element that sits at the anchor plus the
    // position: in the last case the anchor is (320, 180) and the pivot is the top left, so the
    // bottom edge is at 180 - 50 = 130.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {270, 155, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {585, 305, 50, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 620, 340}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {0, 10, 640, 40}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {320, 130, 100, 50}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RectLayout::Place(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta),
                  c.expected)
            << c.label;
    }
}

TEST_F(UiLayoutTest, RectsComposeUpTheTreeSkippingPlainObjects)
{
    LoadScene(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}, {"type": "RectLayout",
        "sizeDelta": [5, 5]}], "children": [
        {"name": "Bar", "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 0],
            "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [0, 40]}],
         "children": [{"name": "Group", "children": [
            {"name": "Heart", "components": [{"type": "RectLayout", "anchoredPosition": [-100, 0],
                "sizeDelta": [20, 20]}, {"type": "Image", "sprite": "test/idle_0", "color": [1, 0, 0]}]}]}]}]}]})");
    EXPECT_EQ(Find("HUD").GetComponent<RectLayout>()->GetRect(), RectLayout::CanvasRect())
        << "a canvas covers the whole canvas whatever its layout says";
    EXPECT_EQ(Find("HUD/Bar").GetComponent<RectLayout>()->GetRect(), (UiRect{0, 10, 640, 40}));
    // Group has no layout, so Heart is centred on Bar, whose middle is (320, 30). Moving 100 left
    // and taking off half of its 20 x 20 size gives (210, 20).
    EXPECT_EQ(Find("HUD/Bar/Group/Heart").GetComponent<RectLayout>()->GetRect(), (UiRect{210, 20, 20, 20}));

    auto* image = Find("HUD/Bar/Group/Heart").GetComponent<Image>();
    EXPECT_EQ(image->GetSprite()->name, "test/idle_0");
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(UiLayoutTest, TextFieldsAndTheirErrors)
{
    LoadScene(R"({"objects": [{"name": "Score", "components": [{"type": "Text", "text": "120",
        "fontSize": 24, "color": "#ffcc00", "alignment": "right"}]}]})");
    auto* text = Find("Score").GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "120");
    EXPECT_EQ(text->GetFontSize(), 24);
    EXPECT_EQ(text->GetAlignment(), TextAlignment::Right);
    // The green part cc is 204, and 204 / 255 is 0.8.
    EXPECT_FLOAT_EQ(text->GetColor().g, 0.8f);

    const std::pair<const char*, const char*> bad[] = {
        {R"("alignment": "middle")", "middle"},
        {R"("alignment": 1)", "alignment"},
        {R"("fontSize": 0)", "fontSize"},
    };
    // Each field is put into an otherwise valid object, so only that field can cause the error.
    // The message must hold the rejected word or the field's name, and a load that raises nothing
    // is a failure too.
    for (const auto& [field, mention] : bad)
    {
        try
        {
            LoadScene(std::string(R"({"objects": [{"name": "T", "components": [{"type": "Text", )") + field +
                      "}]}]}");
            ADD_FAILURE() << field << " loaded";
        }
        catch (const DataError& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(mention)) << field;
        }
    }
}

} // namespace
} // namespace rendertest
