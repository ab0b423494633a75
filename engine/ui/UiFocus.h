#pragma once

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <cstdint>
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
    /// The buttons the focus moved among in this frame, in drawing order; found again only after a change
    /// that may alter them (App::GetStructureStamp, the scenes' ContentStamp). Read it within the frame.
    const std::vector<Button*>& GetCandidates() const { return m_candidates; }
    /// The buttons the focus may move among now, in drawing order.
    std::vector<Button*> Candidates(const UiSystem& ui) const;
    /// The same into `out` (cleared first).
    void Candidates(const UiSystem& ui, std::vector<Button*>& out) const;

    /// The candidate nearest to `from` in direction (dx, dy) (canvas axes, y up), or null.
    static Button* Nearest(const std::vector<Button*>& candidates, const Button& from, float dx, float dy);

private:
    void Focus(Button* button);
    /// Brings m_candidates and m_top up to date, walking the interface only after a change.
    void RefreshCandidates(App& app, const UiSystem& ui);

    Ref<Button> m_focused;
    bool m_shown = false;
    Ref<GameObject> m_panel;           // the topmost panel last frame (none while a level runs)
    bool m_clickedLastFrame = false;   // a panel that comes up from our own click keeps the focus shown
    std::vector<Button*> m_candidates; // this frame's, from m_found
    // What the last walk found, and what it was found under.
    std::vector<Ref<Button>> m_found;
    Ref<GameObject> m_top;
    struct Found
    {
        uint64_t structure = 0, activeScene = 0, persistentScene = 0;
        bool operator==(const Found&) const = default;
    };
    Found m_foundUnder;
    bool m_everFound = false;
};

} // namespace engine
