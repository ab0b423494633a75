/*
 * Checks that the list of buttons the UI focus can move between stays right while the interface
 * changes. One scene is loaded, then a table of changes is applied in turn, each left in place for
 * the next. After each change the app runs two frames, and the focus's kept list is compared with
 * the expected names and with a list asked for directly. The order of the rows therefore matters:
 * adding, removing or moving one alters what later rows should expect.
 */
#include "RenderFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiFocus.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace rendertest
{
namespace
{

// The focus keeps the buttons it found until something changes that may alter them; every such change
// must be seen, or the ring lands on a hidden button or misses a new one.
TEST_F(RenderFixture, FocusCandidatesFollowEveryChangeOfTheInterface)
{
    // Dialog starts inactive, so the first rows see only Menu. Close comes before Box in the tree
    // and neither sets a position or size, so both lie on the same spot, with Box and its image on
    // top.
    LoadScene(R"({"objects": [
        {"name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
            {"name": "Panel", "components": [{"type": "RectLayout", "sizeDelta": [400, 300]}, {"type": "Image"}],
             "children": [
                {"name": "A", "components": [{"type": "RectLayout", "anchoredPosition": [0, 80]},
                                             {"type": "Button"}]},
                {"name": "B", "components": [{"type": "RectLayout"}, {"type": "Button"}]},
                {"name": "C", "components": [{"type": "RectLayout", "anchoredPosition": [0, -80]},
                                             {"type": "Button"}]}]}]},
        {"name": "Dialog", "active": false, "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
            {"name": "Close", "components": [{"type": "RectLayout"}, {"type": "Button"}]},
            {"name": "Box", "components": [{"type": "RectLayout"}, {"type": "Image"}], "children": [
                {"name": "Ok", "components": [{"type": "RectLayout"}, {"type": "Button"}]}]}]}
    ]})");
    const UiFocus& focus = *app().Get<UiFocus>();
    const UiSystem& ui = *app().Get<UiSystem>();
    auto button = [this](const char* path)
    {
        return Find(path).GetComponent<Button>();
    };
    auto names = [](const std::vector<Button*>& buttons)
    {
        std::string out;
        for (const Button* b : buttons)
        {
            out += (out.empty() ? "" : " ") + b->GetGameObject().GetName();
        }
        return out;
    };

    struct Case
    {
        const char* change;
        // Runs only when the loop reaches the row. Looking objects up that late lets a row use
        // Later, which an earlier row creates.
        std::function<void()> apply;
        const char* candidates;
    };
    // The expected names come from one group at a time. Opening the dialog gives only Ok, though A
    // is still usable and Close is active; turning off the image on Box brings Close in beside Ok.
    const Case cases[] = {
        {"none yet", [] {}, "A B C"},
        {"A not interactable", [&] { button("Menu/Panel/A")->SetInteractable(false); }, "B C"},
        {"B not focusable", [&] { button("Menu/Panel/B")->SetFocusable(false); }, "C"},
        {"A interactable again", [&] { button("Menu/Panel/A")->SetInteractable(true); }, "A C"},
        {"C hidden", [&] { Find("Menu/Panel/C").SetActive(false); }, "A"},
        {"the dialog opens", [&] { Find("Dialog").SetActive(true); }, "Ok"},
        {"the box's image off: its button belongs to the dialog's canvas",
         [&] { Find("Dialog/Box").GetComponent<Image>()->SetEnabled(false); }, "Close Ok"},
        {"the dialog drawn under the menu",
         [&] { Find("Dialog").GetComponent<Canvas>()->SetSortingOrder(-1); }, "A"},
        {"the menu's canvas off", [&] { Find("Menu").GetComponent<Canvas>()->SetEnabled(false); },
         "Close Ok"},
        {"Ok's button switched off", [&] { button("Dialog/Box/Ok")->SetEnabled(false); }, "Close"},
        {"a button added to the dialog",
         [&]
         {
             // Later joins Dialog as its last child, so it is listed after Close. Ok stays out
             // because its button was switched off one row before.
             GameObject& later = GameObject::Create("Later", &Find("Dialog"));
             later.AddComponent<RectLayout>();
             later.AddComponent<Button>();
         },
         "Close Later"},
        {"Close destroyed", [&] { Object::Destroy(&Find("Dialog/Close")); }, "Later"},
        {"the menu's canvas on again, Later moved onto its panel",
         [&]
         {
             Find("Menu").GetComponent<Canvas>()->SetEnabled(true);
             Find("Dialog/Later").GetTransform().SetParent(&Find("Menu/Panel").GetTransform());
         },
         "A Later"},
    };
    for (const Case& c : cases)
    {
        c.apply();
        // A destruction takes effect at the end of the frame; the focus looks at the start of the next.
        app().Frame(1.0f / 60.0f);
        app().Frame(1.0f / 60.0f);
        EXPECT_EQ(names(focus.GetCandidates()), c.candidates) << c.change;
        // The literal names catch a wrong rule, and this comparison catches a kept list that has
        // fallen behind the interface.
        EXPECT_EQ(names(focus.GetCandidates()), names(focus.Candidates(ui))) << c.change;
    }
}

} // namespace
} // namespace rendertest
