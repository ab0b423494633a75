#pragma once

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// Decides, finger by finger, whether a touch belongs to the interface or to the game. Runs each frame
/// right after the input layer latched its fingers.
///
/// A finger that goes down on an interactable Button (UiSystem::HitTest) is captured by it until it
/// lifts: the button shows pressed while the finger is over it and clicks when the finger lifts over
/// it. A captured finger never reaches the game, wherever it slides. Every other finger is free: the
/// on-screen controls and gameplay read only those. The mouse is one more finger (id -1).
class TouchControls;

class PointerRouter : public AppSystem
{
public:
    /// The fingers of this frame that no button holds, in the order they went down; positions are
    /// normalised screen points (0..1, y down).
    const std::vector<Finger>& GetFreeFingers() const { return m_free; }
    /// True while the finger with this id belongs to a button (from the frame it went down until the
    /// frame it lifted, inclusive).
    bool IsCaptured(int64_t fingerId) const;

    void BeginFrame(App& app) override;
    /// On-screen controls to feed from the free fingers each frame (they add themselves when they wake).
    void AddControls(TouchControls& controls) { m_controls.push_back(Ref<TouchControls>(&controls)); }

private:
    std::vector<Ref<TouchControls>> m_controls;
    struct Capture
    {
        int64_t fingerId;
        Ref<Button> button;
        bool over = false;
        bool lifted = false;
    };
    std::vector<Capture> m_captures;
    std::vector<int64_t> m_capturedThisFrame;
    std::vector<Finger> m_free;
};

} // namespace engine
