#pragma once

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string_view>
#include <vector>

namespace engine
{

class Canvas;
class GameObject;

/// Finds which interface element a finger lands on. Points given to it are normalised screen points:
/// 0..1 each, (0, 0) the top-left corner of the logical picture, y down, the way touches arrive.
class UiSystem : public AppSystem
{
public:
    /// Every active object under an enabled Canvas, in drawing order: canvases by sorting order
    /// (ties in scene order, the active scene before the persistent one), each tree parent first.
    std::vector<GameObject*> DrawOrder() const;
    /// The same into `out` (cleared first), reusing its storage and the system's own: no allocation
    /// once the interface stops growing.
    void DrawOrder(std::vector<GameObject*>& out) const;

    /// The topmost (latest drawn) Button that is interactable, enabled, on an active object, and whose
    /// RectLayout contains the point; null when none, or when a shown Image that blocks taps (a panel)
    /// lies over the point above any such button.
    Button* HitTest(Vector2 normalisedScreenPoint) const;
    /// True when the point lies on a shown Image or an enabled Button, so a tap there is for the
    /// interface rather than the game.
    bool IsPointerOverUi(Vector2 normalisedScreenPoint) const;

    /// The buttons a finger could click now, in drawing order (topmost last): interactable, enabled, on
    /// an active object under an enabled Canvas, with a RectLayout.
    std::vector<Button*> ClickableButtons() const;
    /// The same into `out` (cleared first).
    void ClickableButtons(std::vector<Button*>& out) const;
    /// The topmost clickable button whose object is named `name`, or null.
    Button* FindClickable(std::string_view name) const;
    /// The centre of a button's rectangle as a normalised screen point (0..1, y down).
    static Vector2 CentreOf(const Button& button);

    /// A finger goes down: the button under it (if any) shows pressed. True when it landed on one.
    bool Press(Vector2 normalisedScreenPoint);
    /// The finger lifts: the pressed button clicks when the finger is still on it. True when it clicked.
    bool Release(Vector2 normalisedScreenPoint);
    /// Press and release at one point; true when a button clicked.
    bool Tap(Vector2 normalisedScreenPoint);

    /// Called by a canvas when it wakes: only the object trees holding one are searched for interface.
    void AddCanvas(Canvas& canvas);

    /// A normalised screen point in canvas reference pixels (y up).
    static Vector2 ToCanvas(Vector2 normalisedScreenPoint);

    /// One object met while gathering the drawing order.
    struct OrderEntry
    {
        GameObject* object;
        int canvasOrder;
        size_t sequence; // tree order, which breaks ties between canvases of one sorting order
    };

private:
    Ref<Button> m_pressed;
    // Reused by every gathering of the drawing order (it calls out to nothing, so it never nests).
    mutable std::vector<Ref<Canvas>> m_canvases;
    mutable std::vector<const GameObject*> m_canvasRoots;
    // The canvases' roots in each scene's order, kept while neither the roots nor the scene's objects change
    // (finding them means a pass over every object of the level).
    struct SceneRoots
    {
        uint64_t stamp = 0;
        std::vector<const GameObject*> wanted;
        std::vector<GameObject*> roots;
    };
    mutable SceneRoots m_sceneRoots[2];
    mutable std::vector<OrderEntry> m_entries;
    mutable std::vector<GameObject*> m_order;
};

/// Adds the interface system and the finger router (PointerRouter) to `app` and registers RectLayout,
/// Canvas, Image, Text, Button and TouchControls. Needs InstallEngine's registry and input layer first
/// (throws std::logic_error otherwise): fingers are routed right after the input layer latches them.
void InstallUi(App& app);

} // namespace engine
