/*
 * Tests how pointer input reaches buttons: which button lies under a point, when a tap or a press
 * and release runs its bindings, and in what order the interface is drawn. The fixture registers a
 * counting component, and LoadMenu builds a scene whose buttons call counters kept outside the
 * canvases. Only the test that destroys an object runs a frame; the others need the UI system to
 * answer from the state of the scene at that moment.
 */
#include "RenderFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace rendertest
{
namespace
{

/// Stands in for a game component whose public method a button is wired to in scene data.
class ClickCounter : public Component
{
public:
    int count = 0;
    void Count() { ++count; }
};

class UiInputTest : public RenderFixture
{
protected:
    // The component and its method must be registered before LoadMenu runs, since the scene data
    // refers to both by name.
    UiInputTest() { registry.Register<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count); }

    UiSystem& ui() { return *app().Get<UiSystem>(); }
    // The path must lead to an object that has a Button, because the result is dereferenced
    // directly. Count needs the same of its ClickCounter.
    Button& ButtonAt(const std::string& path) { return *Find(path).GetComponent<Button>(); }
    int Count(const std::string& path) { return Find(path).GetComponent<ClickCounter>()->count; }

    /// Two canvases. "Menu" (order 5) holds two overlapping buttons in the middle, each counting on its own
    /// counter; "Back" (order 0) is listed later but drawn first and has a button under them, plus one at
    /// the top-left corner and a decorative image at the bottom-left corner.
    void LoadMenu()
    {
        // On the 640 x 360 canvas Under spans x 170 to 470, Play 220 to 420 and Resume 270 to 370,
        // all centred, so points along one row can reach each in turn. Panel has no RectLayout, so
        // Resume is placed against the canvas. Corner covers the first tenth of the screen both
        // ways. Resume is wired twice to the same counter to show that a repeated binding runs
        // twice.
        LoadScene(R"({"objects": [
            {"name": "Counters", "children": [
                {"name": "A", "components": [{"type": "ClickCounter"}]},
                {"name": "B", "components": [{"type": "ClickCounter"}]},
                {"name": "Under", "components": [{"type": "ClickCounter"}]},
                {"name": "Corner", "components": [{"type": "ClickCounter"}]}]},
            {"name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
                {"name": "Play", "components": [{"type": "RectLayout", "sizeDelta": [200, 100]},
                    {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Counters/A", "method": "Count"}]}]},
                {"name": "Panel", "children": [
                    {"name": "Resume", "components": [{"type": "RectLayout", "sizeDelta": [100, 50]},
                        {"type": "Button", "onClick": [{"target": "Counters/B", "method": "Count"},
                                                       {"target": "Counters/B", "method": "Count"}]}]}]}]},
            {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
                {"name": "Under", "components": [{"type": "RectLayout", "sizeDelta": [300, 300]},
                    {"type": "Button", "onClick": [{"target": "Counters/Under", "method": "Count"}]}]},
                {"name": "Corner", "components": [{"type": "RectLayout", "anchorMin": [0, 1],
                    "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [64, 36]},
                    {"type": "Button", "interactable": true, "normalColor": [1, 1, 1],
                     "pressedColor": [0.5, 0.5, 0.5], "disabledColor": [0.2, 0.2, 0.2, 0.5],
                     "onClick": [{"target": "Counters/Corner", "method": "Count"}]}]},
                {"name": "Art", "components": [{"type": "RectLayout", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [64, 36]}, {"type": "Image"}]}]}
        ]})");
    }
};

TEST_F(UiInputTest, TapCallsTheWiredMethodOfTheTopmostButton)
{
    LoadMenu();
    // Points are fractions of the screen, so an offset in canvas units is divided by 640. 60 units
    // right of the middle is x = 380, past Resume's edge at 370; 120 units is x = 440, past Play's
    // edge at 420 but inside Under's at 470.
    const Vector2 middle{0.5f, 0.5f};
    EXPECT_EQ(ui().HitTest(middle), &ButtonAt("Menu/Panel/Resume")) << "later in the tree is drawn on top";
    EXPECT_TRUE(ui().Tap(middle));
    EXPECT_EQ(Count("Counters/B"), 2) << "every binding runs, in order";
    EXPECT_EQ(Count("Counters/A"), 0);
    EXPECT_EQ(Count("Counters/Under"), 0) << "a higher canvas order wins over scene order";

    // Just outside Resume (100 x 50 in the middle) but still on Play (200 x 100).
    EXPECT_TRUE(ui().Tap({0.5f + 60.0f / 640.0f, 0.5f}));
    EXPECT_EQ(Count("Counters/A"), 1);
    // Outside both, still on the button of the canvas below.
    EXPECT_TRUE(ui().Tap({0.5f + 120.0f / 640.0f, 0.5f}));
    EXPECT_EQ(Count("Counters/Under"), 1);
    EXPECT_FALSE(ui().Tap({0.95f, 0.5f}));
}

TEST_F(UiInputTest, HiddenDisabledAndNonInteractableButtonsAreIgnored)
{
    LoadMenu();
    const Vector2 middle{0.5f, 0.5f};
    // Each step takes away the button on top, and the hit falls through to the next one below: a
    // button that cannot be used does not block the point.
    Find("Menu/Panel").SetActive(false);
    EXPECT_EQ(ui().HitTest(middle), &ButtonAt("Menu/Play")) << "a hidden panel takes its buttons with it";
    ButtonAt("Menu/Play").SetInteractable(false);
    EXPECT_EQ(ui().HitTest(middle), &ButtonAt("Back/Under"));
    ButtonAt("Back/Under").SetEnabled(false);
    EXPECT_EQ(ui().HitTest(middle), nullptr);
    EXPECT_FALSE(ui().Tap(middle));

    // Resume would be hit again now, and Play and Under are still off, so the null result below
    // can only come from the canvas.
    Find("Menu/Panel").SetActive(true);
    Find("Menu").GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui().HitTest(middle), nullptr) << "a switched-off canvas hides its whole tree";
    EXPECT_EQ(Count("Counters/A") + Count("Counters/B") + Count("Counters/Under"), 0);
}

TEST_F(UiInputTest, ClickRunsOnlyWhenInteractableAndActive)
{
    LoadMenu();
    // Calls the button directly, without a point, so the refusals below come from Click itself. Of
    // the three calls only the first counts.
    Button& corner = ButtonAt("Back/Corner");
    EXPECT_TRUE(corner.Click());
    corner.SetInteractable(false);
    EXPECT_FALSE(corner.Click());
    EXPECT_EQ(corner.GetCurrentColor(), (Color{0.2f, 0.2f, 0.2f, 0.5f}));
    corner.SetInteractable(true);
    Find("Back").SetActive(false);
    EXPECT_FALSE(corner.Click());
    EXPECT_EQ(Count("Counters/Corner"), 1);
}

TEST_F(UiInputTest, ScreenPointsRunDownFromTheTopLeft)
{
    LoadMenu();
    EXPECT_EQ(ui().HitTest({0.05f, 0.05f}), &ButtonAt("Back/Corner"));
    EXPECT_EQ(ui().HitTest({0.05f, 0.95f}), nullptr) << "the bottom-left corner holds only an image";
    // Screen y grows downwards and canvas y upwards: 0.25 across is 160 of 640, and 0.25 down
    // leaves 0.75 of 360, which is 270.
    EXPECT_EQ(UiSystem::ToCanvas({0.25f, 0.25f}), Vector2(160, 270));
}

TEST_F(UiInputTest, PressShowsPressedAndReleaseElsewhereDoesNotClick)
{
    LoadMenu();
    Button& corner = ButtonAt("Back/Corner");
    EXPECT_TRUE(ui().Press({0.05f, 0.05f}));
    EXPECT_TRUE(corner.IsPressed());
    EXPECT_EQ(corner.GetCurrentColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(ui().Release({0.9f, 0.9f}));
    EXPECT_FALSE(corner.IsPressed());
    EXPECT_EQ(corner.GetCurrentColor(), Color::White());
    EXPECT_EQ(Count("Counters/Corner"), 0);

    // The pointer may move between press and release as long as it ends on the same button: 0.06
    // is still inside Corner, which reaches to 0.1.
    EXPECT_TRUE(ui().Press({0.05f, 0.05f}));
    EXPECT_TRUE(ui().Release({0.06f, 0.06f}));
    EXPECT_EQ(Count("Counters/Corner"), 1);
}

TEST_F(UiInputTest, PointerOverUiCountsShownImagesAndButtons)
{
    LoadMenu();
    EXPECT_TRUE(ui().IsPointerOverUi({0.5f, 0.5f}));
    EXPECT_TRUE(ui().IsPointerOverUi({0.05f, 0.95f})) << "the decorative image";
    Find("Back/Art").GetComponent<Image>()->SetEnabled(false);
    EXPECT_FALSE(ui().IsPointerOverUi({0.05f, 0.95f}));
    EXPECT_FALSE(ui().IsPointerOverUi({0.95f, 0.5f}));
}

TEST_F(UiInputTest, DrawOrderSortsCanvasesThenFollowsTheTree)
{
    LoadMenu();
    std::vector<std::string> names;
    for (GameObject* go : ui().DrawOrder())
    {
        names.push_back(go->GetPath());
    }
    // Back has the lower order and so comes first, though Menu is listed earlier in the scene.
    // Inside a canvas a parent precedes its children, and Panel appears even though the scene
    // gives it no components.
    const std::vector<std::string> expected = {"Back", "Back/Under", "Back/Corner", "Back/Art",
                                               "Menu", "Menu/Play",  "Menu/Panel",  "Menu/Panel/Resume"};
    EXPECT_EQ(names, expected) << "objects outside any canvas are not interface";
}

TEST_F(UiInputTest, DrawOrderFollowsCanvasTreesThatChangeScenesOrGo)
{
    LoadMenu();
    auto paths = [this]
    {
        std::vector<std::string> names;
        for (GameObject* go : ui().DrawOrder())
        {
            names.push_back(go->GetPath());
        }
        return names;
    };
    // This first call also makes the system work out its order, so the later calls test whether a
    // kept order is renewed.
    ASSERT_EQ(paths().size(), 8u);
    // The order of each scene's canvas trees is kept between frames: moving or ending a tree must show.
    Find("Back").DontDestroyOnLoad();
    EXPECT_EQ(paths(), (std::vector<std::string>{"Back", "Back/Under", "Back/Corner", "Back/Art", "Menu",
                                                 "Menu/Play", "Menu/Panel", "Menu/Panel/Resume"}));
    Object::Destroy(&Find("Menu"));
    app().Frame(1.0f / 60.0f);
    EXPECT_EQ(paths(), (std::vector<std::string>{"Back", "Back/Under", "Back/Corner", "Back/Art"}));
}

} // namespace
} // namespace rendertest
