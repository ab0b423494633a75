#include "engine/ui/PointerRouter.h"

#include "engine/ui/TouchControls.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine
{

bool PointerRouter::IsCaptured(int64_t fingerId) const
{
    return std::find(m_capturedThisFrame.begin(), m_capturedThisFrame.end(), fingerId) !=
           m_capturedThisFrame.end();
}

void PointerRouter::BeginFrame(App& app)
{
    m_free.clear();
    m_capturedThisFrame.clear();
    InputSystem* input = app.Get<InputSystem>();
    const UiSystem* ui = app.Get<UiSystem>();
    if (input == nullptr || ui == nullptr)
    {
        m_captures.clear();
        return;
    }
    const std::vector<Finger>& fingers = input->GetFingers();

    // A finger is listed until the frame it lifts; a capture outliving it would hold its button forever.
    std::erase_if(m_captures,
                  [&](const Capture& c)
                  {
                      const bool gone = std::none_of(fingers.begin(), fingers.end(),
                                                     [&](const Finger& f) { return f.id == c.fingerId; });
                      if (gone && c.button)
                      {
                          c.button->SetPressed(false);
                      }
                      return gone;
                  });

    for (const Finger& f : fingers)
    {
        auto held = [&](const Capture& c)
        {
            return c.fingerId == f.id && !c.lifted;
        };
        auto it = std::find_if(m_captures.begin(), m_captures.end(), held);
        if (f.began)
        {
            if (it != m_captures.end())
            {
                // The id was reused by a new finger before the old one reported its lift.
                it->lifted = true;
                it->over = false;
                it = m_captures.end();
            }
            if (Button* button = ui->HitTest(f.position))
            {
                m_captures.push_back(Capture{f.id, button});
                it = std::prev(m_captures.end());
            }
        }
        if (it == m_captures.end())
        {
            m_free.push_back(f);
            continue;
        }
        m_capturedThisFrame.push_back(f.id);
        Button* button = it->button.Get();
        it->over = button != nullptr && ui->HitTest(f.position) == button;
        it->lifted = f.ended;
    }

    // Released first, then held: a button under two fingers stays pressed when one of them lifts.
    for (const Capture& c : m_captures)
    {
        if (Button* button = c.button.Get())
        {
            button->SetPressed(false);
        }
    }
    std::vector<Ref<Button>> clicks;
    for (const Capture& c : m_captures)
    {
        if (Button* button = c.button.Get(); button != nullptr && c.over)
        {
            if (c.lifted)
            {
                clicks.push_back(c.button);
            }
            else
            {
                button->SetPressed(true);
            }
        }
    }
    std::erase_if(m_captures, [](const Capture& c) { return c.lifted; });

    // The controls read this frame's free fingers now, before any game hook, so a touch acts at once.
    std::erase_if(m_controls, [](const Ref<TouchControls>& c) { return !c; });
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        if (TouchControls* controls = m_controls[i].Get();
            controls != nullptr && controls->IsActiveAndEnabled())
        {
            controls->Tick(*input);
        }
    }
    input->LatchLate();

    // Handlers run last: one may rebuild the interface or request a scene load.
    for (const Ref<Button>& ref : clicks)
    {
        if (Button* button = ref.Get())
        {
            button->Click();
        }
    }
}

} // namespace engine
