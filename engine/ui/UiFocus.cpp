#include "engine/ui/UiFocus.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

namespace
{

const GameObject* PanelOf(const Button& button)
{
    for (const GameObject* o = button.GetGameObject().GetParent(); o != nullptr; o = o->GetParent())
    {
        const Image* image = o->GetComponent<Image>();
        if (o->GetComponent<Canvas>() != nullptr ||
            (image != nullptr && image->IsEnabled() && o->GetComponent<Button>() == nullptr))
        {
            return o;
        }
    }
    return nullptr;
}

Vector2 Centre(const Button& b)
{
    const UiRect r = b.GetGameObject().GetComponent<RectLayout>()->GetRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

} // namespace

std::vector<Button*> UiFocus::Candidates(const UiSystem& ui) const
{
    std::vector<Button*> focusable;
    Candidates(ui, focusable);
    return focusable;
}

void UiFocus::Candidates(const UiSystem& ui, std::vector<Button*>& focusable) const
{
    ui.ClickableButtons(focusable);
    std::erase_if(focusable, [](Button* b) { return !b->IsFocusable(); });
    if (focusable.empty())
    {
        return;
    }
    const GameObject* top = PanelOf(*focusable.back());
    std::erase_if(focusable, [top](Button* b) { return PanelOf(*b) != top; });
}

Button* UiFocus::Nearest(const std::vector<Button*>& candidates, const Button& from, float dx, float dy)
{
    const Vector2 a = Centre(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates)
    {
        if (b == &from)
        {
            continue;
        }
        const Vector2 c = Centre(*b);
        const float along = (c.x - a.x) * dx + (c.y - a.y) * dy;
        if (along <= 0.5f)
        {
            continue;
        }
        // Straight ahead beats far off to the side.
        const float across = std::abs((c.x - a.x) * dy - (c.y - a.y) * dx);
        const float score = along + 2.0f * across;
        if (score < bestScore)
        {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

void UiFocus::Focus(Button* button)
{
    if (Button* old = m_focused.Get(); old != nullptr && old != button)
    {
        old->SetFocused(false);
    }
    m_focused = button;
    if (button != nullptr)
    {
        button->SetFocused(m_shown);
    }
}

void UiFocus::RefreshCandidates(App& app, const UiSystem& ui)
{
    const Found under{app.GetStructureStamp(), app.GetActiveScene().ContentStamp(),
                      app.GetPersistentScene().ContentStamp()};
    if (m_everFound && under == m_foundUnder)
    {
        m_candidates.clear();
        bool intact = true;
        for (const Ref<Button>& ref : m_found)
        {
            Button* b = ref.Get();
            intact = intact && b != nullptr;
            m_candidates.push_back(b);
        }
        // Every way of destroying a button also changes the stamp; a button gone regardless is found again.
        if (intact)
        {
            return;
        }
    }
    m_everFound = true;
    m_foundUnder = under;
    Candidates(ui, m_candidates);
    m_found.clear();
    for (Button* b : m_candidates)
    {
        m_found.emplace_back(b);
    }
    m_top = m_candidates.empty() ? nullptr : const_cast<GameObject*>(PanelOf(*m_candidates.front()));
}

void UiFocus::BeginFrame(App& app)
{
    InputSystem* input = app.Get<InputSystem>();
    const UiSystem* ui = app.Get<UiSystem>();
    if (input == nullptr || ui == nullptr)
    {
        return;
    }
    // Finding the topmost panel's buttons walks the whole interface: done again only when it may differ.
    RefreshCandidates(app, *ui);
    const std::vector<Button*>& candidates = m_candidates;
    GameObject* top = m_top.Get();
    if (top != m_panel.Get())
    {
        // Space and controller A also jump: a panel that play raises (death, the level's end) hides the
        // focus again so that a jump pressed as it comes up presses none of its buttons. A panel the
        // focus itself opened keeps it in sight.
        if (!m_clickedLastFrame)
        {
            m_shown = false;
        }
        m_panel = top;
    }
    m_clickedLastFrame = false;
    Button* current = m_focused.Get();
    if (current != nullptr && std::find(candidates.begin(), candidates.end(), current) == candidates.end())
    {
        current = nullptr;
    }
    if (current == nullptr)
    {
        Focus(candidates.empty() ? nullptr : candidates.front());
        current = m_focused.Get();
    }
    if (current == nullptr)
    {
        return;
    }

    struct Move
    {
        KeyCode key;
        float dx, dy;
    };
    static constexpr Move kMoves[] = {{KeyCode::Up, 0.0f, 1.0f},
                                      {KeyCode::Down, 0.0f, -1.0f},
                                      {KeyCode::Left, -1.0f, 0.0f},
                                      {KeyCode::Right, 1.0f, 0.0f}};
    for (const Move& m : kMoves)
    {
        if (!input->GetKeyDown(m.key))
        {
            continue;
        }
        // The first press only shows where the focus is.
        if (m_shown)
        {
            if (Button* next = Nearest(candidates, *current, m.dx, m.dy))
            {
                current = next;
            }
        }
        m_shown = true;
        Focus(current);
    }
    if (input->GetKeyDown(KeyCode::Cancel))
    {
        input->SetKey(KeyCode::Escape, true);
        input->SetKey(KeyCode::Escape, false);
        input->LatchLate();
    }
    if (input->GetKeyDown(KeyCode::Submit))
    {
        // A press with no focus in sight first shows it, so Space (also the jump) never presses a panel
        // button unseen; a lone button straight on a canvas (the title's tap anywhere) has nothing to
        // choose between, but a panel's lone button (the closing panel's home) is still a panel.
        const GameObject* panel = PanelOf(*current);
        const bool bare =
            candidates.size() == 1 && panel != nullptr && panel->GetComponent<Canvas>() != nullptr;
        const bool click = m_shown || bare;
        m_shown = true;
        Focus(current);
        if (click)
        {
            m_clickedLastFrame = true;
            current->Click();
        }
    }
}

} // namespace engine
