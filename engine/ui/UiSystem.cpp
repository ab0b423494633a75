/*
 * Gathers the interface objects of the active and persistent scenes into one back-to-front list
 * and answers questions about fingers from it. Hit testing walks that list backwards, so the
 * object drawn last is asked first, while the button lists keep its order. Press remembers one
 * button in m_pressed, and Release clicks it only if a fresh hit test finds the same button. The
 * gathering reuses mutable scratch vectors even in const methods, so two gatherings must not
 * overlap.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine
{

namespace
{

using Entry = UiSystem::OrderEntry;

// Walks depth first, parent before children. canvasOrder stays empty until a canvas is met, so
// objects above the first canvas are walked through but not listed.
void Visit(GameObject& object, std::optional<int> canvasOrder, std::vector<Entry>& out)
{
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>())
    {
        if (!canvas->IsEnabled())
        {
            // Leaves the whole subtree out, including any enabled canvas nested below this one.
            return;
        }
        // A nested canvas replaces the inherited order for itself and its descendants; siblings
        // are unaffected, since the value is passed by copy.
        canvasOrder = canvas->GetSortingOrder();
    }
    if (canvasOrder)
    {
        // The current size serves as a unique, rising sequence number. It keeps counting across
        // both scenes because they share one vector.
        out.push_back({&object, *canvasOrder, out.size()});
    }
    for (Transform* child : object.GetTransform().GetChildren())
    {
        Visit(child->GetGameObject(), canvasOrder, out);
    }
}

bool Contains(const GameObject& object, Vector2 canvasPoint)
{
    const RectLayout* layout = object.GetComponent<RectLayout>();
    return layout != nullptr && layout->GetRect().Contains(canvasPoint);
}

} // namespace

Vector2 UiSystem::ToCanvas(Vector2 p)
{
    // Flips y as well as scaling: on a 640 by 360 canvas, (0.25, 0.25) becomes (160, 270).
    return {p.x * LogicalScreen::kWidth, (1.0f - p.y) * LogicalScreen::kHeight};
}

std::vector<GameObject*> UiSystem::DrawOrder() const
{
    std::vector<GameObject*> out;
    DrawOrder(out);
    return out;
}

void UiSystem::AddCanvas(Canvas& canvas)
{
    m_canvases.emplace_back(&canvas);
    // Lists kept under the app's structure stamp, such as the focus candidates, must be found
    // again once a canvas joins.
    App::Instance().NoteStructureChange();
}

void UiSystem::DrawOrder(std::vector<GameObject*>& out) const
{
    // A tree without a canvas holds no interface: only the roots of the canvases' trees are walked, not
    // the level's hundreds of objects.
    std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
    m_canvasRoots.clear();
    for (const Ref<Canvas>& canvas : m_canvases)
    {
        m_canvasRoots.push_back(&canvas->GetTransform().Root().GetGameObject());
    }
    m_entries.clear();
    App& app = App::Instance();
    const Scene* scenes[] = {&app.GetActiveScene(), &app.GetPersistentScene()};
    for (size_t i = 0; i < 2; ++i)
    {
        SceneRoots& cache = m_sceneRoots[i];
        // Either change makes the cached roots stale: the scene's own content, or the set of trees
        // that hold a canvas. The two scenes are checked separately, so a change in one alone does
        // not search the other again.
        if (cache.stamp != scenes[i]->ContentStamp() || cache.wanted != m_canvasRoots)
        {
            cache.stamp = scenes[i]->ContentStamp();
            cache.wanted = m_canvasRoots;
            cache.roots.clear();
            scenes[i]->AppendRootsAmong(m_canvasRoots, cache.roots);
        }
        for (GameObject* root : cache.roots)
        {
            Visit(*root, std::nullopt, m_entries);
        }
    }
    // Ties keep tree order, as a stable sort would, without the buffer one allocates. Entries come in tree
    // order, so with the canvases' orders already rising (one canvas, most often) there is nothing to do.
    const auto before = [](const Entry& a, const Entry& b)
    {
        // Sequence numbers are unique, so no two entries compare equal and the unstable std::sort
        // has one possible result: orders 0, 5, 0 come out as sequences 0, 2, 1.
        return a.canvasOrder != b.canvasOrder ? a.canvasOrder < b.canvasOrder : a.sequence < b.sequence;
    };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), before))
    {
        std::sort(m_entries.begin(), m_entries.end(), before);
    }
    out.clear();
    for (const Entry& e : m_entries)
    {
        out.push_back(e.object);
    }
}

Button* UiSystem::HitTest(Vector2 normalisedScreenPoint) const
{
    const Vector2 p = ToCanvas(normalisedScreenPoint);
    const std::vector<GameObject*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        if (!Contains(**it, p))
        {
            continue;
        }
        // The button is asked before the image on the same object, so a button with a blocking
        // background can still be hit. When it is not interactable, that background stops the
        // search instead.
        Button* button = (*it)->GetComponent<Button>();
        if (button != nullptr && button->IsInteractable() && button->IsActiveAndEnabled())
        {
            return button;
        }
        // A panel over the point takes the finger: what lies beneath it is out of reach.
        if (const Image* image = (*it)->GetComponent<Image>();
            image != nullptr && image->IsEnabled() && image->BlocksTaps())
        {
            return nullptr;
        }
    }
    return nullptr;
}

std::vector<Button*> UiSystem::ClickableButtons() const
{
    std::vector<Button*> out;
    ClickableButtons(out);
    return out;
}

void UiSystem::ClickableButtons(std::vector<Button*>& out) const
{
    out.clear();
    // Fills the member m_order rather than a local vector, so repeated calls reuse its storage.
    DrawOrder(m_order);
    for (GameObject* object : m_order)
    {
        Button* button = object->GetComponent<Button>();
        if (button != nullptr && button->IsInteractable() && button->IsActiveAndEnabled() &&
            object->GetComponent<RectLayout>() != nullptr)
        {
            out.push_back(button);
        }
    }
}

Button* UiSystem::FindClickable(std::string_view name) const
{
    const std::vector<Button*> buttons = ClickableButtons();
    // Searched from the end so that, of several buttons with one name, the one drawn last is
    // returned.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    {
        if ((*it)->GetGameObject().GetName() == name)
        {
            return *it;
        }
    }
    return nullptr;
}

// Undoes ToCanvas for the middle of the rectangle, so the result can be passed to Press or Tap. A
// button without a RectLayout yields the middle of the screen.
Vector2 UiSystem::CentreOf(const Button& button)
{
    const RectLayout* layout = button.GetGameObject().GetComponent<RectLayout>();
    if (layout == nullptr)
    {
        return {0.5f, 0.5f};
    }
    const UiRect r = layout->GetRect();
    return {(r.x + r.width * 0.5f) / LogicalScreen::kWidth,
            1.0f - (r.y + r.height * 0.5f) / LogicalScreen::kHeight};
}

bool UiSystem::IsPointerOverUi(Vector2 normalisedScreenPoint) const
{
    const Vector2 p = ToCanvas(normalisedScreenPoint);
    for (GameObject* object : DrawOrder())
    {
        const Image* image = object->GetComponent<Image>();
        const Button* button = object->GetComponent<Button>();
        // Wider than HitTest: a button that is not interactable and an image that lets taps
        // through both count here.
        const bool shown =
            (image != nullptr && image->IsEnabled()) || (button != nullptr && button->IsEnabled());
        if (shown && Contains(*object, p))
        {
            return true;
        }
    }
    return false;
}

bool UiSystem::Press(Vector2 normalisedScreenPoint)
{
    // Only one press is held at a time; a new one drops the earlier button without clicking it.
    if (Button* old = m_pressed.Get())
    {
        old->SetPressed(false);
    }
    Button* button = HitTest(normalisedScreenPoint);
    m_pressed = button;
    if (button != nullptr)
    {
        button->SetPressed(true);
    }
    return button != nullptr;
}

bool UiSystem::Release(Vector2 normalisedScreenPoint)
{
    Button* button = m_pressed.Get();
    // Cleared before Click runs, so a press started from inside a click handler is not wiped
    // afterwards.
    m_pressed.Reset();
    if (button == nullptr)
    {
        return false;
    }
    button->SetPressed(false);
    // The second hit test cancels the click if the finger slid off, the button stopped being
    // interactable or a blocking panel now covers it.
    return HitTest(normalisedScreenPoint) == button && button->Click();
}

bool UiSystem::Tap(Vector2 normalisedScreenPoint)
{
    Press(normalisedScreenPoint);
    return Release(normalisedScreenPoint);
}

void InstallUi(App& app)
{
    // Makes a second call harmless: nothing is added or registered twice. Both checks below also
    // come before the first change to the app, so a throw leaves it as it was.
    if (app.Get<UiSystem>() != nullptr)
    {
        return;
    }
    ComponentRegistry* registry = app.Get<ComponentRegistry>();
    if (registry == nullptr)
    {
        throw std::logic_error("InstallUi needs the engine's component registry");
    }
    if (app.Get<InputSystem>() == nullptr)
    {
        // Systems run in the order they were added, and fingers can only be routed once they are latched.
        throw std::logic_error("InstallUi needs the input layer installed first");
    }
    // The order matters here too: the focus runs after the router, so it sees the result of this
    // frame's touches.
    app.AddSystem(std::make_unique<UiSystem>());
    app.AddSystem(std::make_unique<PointerRouter>());
    app.AddSystem(std::make_unique<UiFocus>());
    RectLayout::Register(*registry);
    Canvas::Register(*registry);
    Image::Register(*registry);
    Text::Register(*registry);
    Button::Register(*registry);
    TouchControls::Register(*registry);
}

} // namespace engine
