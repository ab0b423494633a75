#pragma once

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <vector>

namespace engine
{

class InputSystem;
class UiSystem;

/// The keyboard and controller way through menus. The focus moves among the focusable, clickable
/// buttons of the topmost open panel: a panel is the nearest ancestor of a button that shows an Image
/// and is not a button itself (else the button's canvas), and the topmost is the one of the button drawn
/// last. Up, Down, Left and Right move the focus to the nearest button that way; Submit clicks the
/// focused button; Cancel acts as the back key (Escape) while there is anything to focus. The focus
/// shows only once a navigation key was used (the first press of any of them only shows it, except
/// Submit on a lone button straight on a canvas), hides again when another panel comes up that a
/// Submit of ours did not open, and falls back to the first button of the topmost panel when its
/// button goes away. Runs each frame after the pointer router, before any game hook.
class UiFocus : public AppSystem
{
public:
    void BeginFrame(App& app) override;

    /// The focused button, or null while the focus is not shown.
    Button* GetFocused() const { return m_focused.Get(); }
    /// The buttons the focus may move among now, in drawing order.
    std::vector<Button*> Candidates(const UiSystem& ui) const;
    /// The same into `out` (cleared first).
    void Candidates(const UiSystem& ui, std::vector<Button*>& out) const;

    /// The candidate nearest to `from` in direction (dx, dy) (canvas axes, y up), or null.
    static Button* Nearest(const std::vector<Button*>& candidates, const Button& from, float dx, float dy);

private:
    void Focus(Button* button);

    Ref<Button> m_focused;
    bool m_shown = false;
    Ref<GameObject> m_panel;           // the topmost panel last frame (none while a level runs)
    bool m_clickedLastFrame = false;   // a panel that comes up from our own click keeps the focus shown
    std::vector<Button*> m_candidates; // reused every frame
};

} // namespace engine
