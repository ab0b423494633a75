/*
 * Turns free fingers into virtual buttons, an axis and an Escape press, and tints one image per
 * control to match. Awake finds or makes the child objects, places them and signs up with the
 * pointer router, which then calls Tick. Tick places the controls first, then either hides them or
 * reads the fingers, so touches are tested against the current layout. m_held and m_axis remember
 * what was last sent to the input layer, and ReadFingers sends only differences from them.
 * ReleaseHeld clears both when reading stops.
 */
#include "engine/ui/TouchControls.h"

#include "engine/core/App.h"
#include "engine/core/DeviceOptions.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/LoadContext.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

namespace engine
{

namespace
{

// This table and the two below are indexed by the numeric value of TouchControl, so their entries
// must stay in the enum's order. The names are also the keys by which Awake finds children placed
// in the data.
constexpr std::array<const char*, kTouchControlCount> kObjectNames = {"Left",  "Right", "Jump", "Sword",
                                                                      "Spell", "Pause", "Down"};
constexpr std::array<const char*, kTouchControlCount> kSpriteFields = {
    "leftSprite", "rightSprite", "jumpSprite", "swordSprite", "spellSprite", "pauseSprite", "downSprite"};
constexpr std::array<const char*, kTouchControlCount> kDefaultSprites = {
    "touch/left", "touch/right", "touch/jump", "touch/sword", "touch/spell", "touch/pause", "touch/down"};

// Pairs a control with the virtual button it holds. Left and right are absent from the table
// because they form an axis, and pause because it sends a key.
struct HeldButton
{
    TouchControl control;
    const char* name;
};
constexpr HeldButton kButtons[] = {{TouchControl::Jump, "Jump"},
                                   {TouchControl::Sword, "Fire1"},
                                   {TouchControl::Spell, "Fire2"},
                                   {TouchControl::Down, "down"}};

// Looks at direct children only and returns the first exact match, or null when there is none.
GameObject* ChildNamed(const GameObject& parent, const char* name)
{
    for (Transform* child : parent.GetTransform().GetChildren())
    {
        if (child->GetGameObject().GetName() == name)
        {
            return &child->GetGameObject();
        }
    }
    return nullptr;
}

// Reuses a component already on the object, so a child placed in the data keeps its own Image and
// sprite.
template <class T> T& Ensure(GameObject& object)
{
    T* existing = object.GetComponent<T>();
    return existing != nullptr ? *existing : object.AddComponent<T>();
}

} // namespace

void TouchControls::Register(ComponentRegistry& registry)
{
    auto schema = registry.Register<TouchControls>("TouchControls");
    struct Length
    {
        const char* name;
        float TouchLayoutDef::*member;
        bool zeroAllowed;
    };
    const Length lengths[] = {
        {"buttonSize", &TouchLayoutDef::buttonSize, false},
        {"margin", &TouchLayoutDef::margin, true},
        {"spacing", &TouchLayoutDef::spacing, true},
        {"hitPadding", &TouchLayoutDef::hitPadding, true},
        {"jumpScale", &TouchLayoutDef::jumpScale, false},
        {"pauseScale", &TouchLayoutDef::pauseScale, false},
    };
    for (const Length& length : lengths)
    {
        // The entry is captured by value because the table is local to this function, while the
        // reader runs later, when data is loaded.
        schema.FieldWith(length.name, FieldCodec<float>::kTypeName,
                         [length](TouchControls& t, const Json& v, LoadContext& ctx)
                         {
                             float value = 0.0f;
                             FieldCodec<float>::Read(v, value, ctx, length.name);
                             // A margin of 0 passes, a buttonSize of 0 fails, and a negative
                             // length fails for both.
                             if (value < 0.0f || (value == 0.0f && !length.zeroAllowed))
                             {
                                 ctx.Fail(length.name, length.zeroAllowed ? "must not be negative"
                                                                          : "must be greater than 0");
                             }
                             t.m_def.*length.member = value;
                         });
    }
    schema.Field("color", &TouchControls::m_color)
        .Field("pressedColor", &TouchControls::m_pressedColor)
        .Field("hideWithKeyboard", &TouchControls::m_hideWithKeyboard);
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        schema.FieldWith(kSpriteFields[i], FieldCodec<SpriteRef>::kTypeName,
                         [i](TouchControls& t, const Json& v, LoadContext& ctx)
                         { FieldCodec<SpriteRef>::Read(v, t.m_sprites[i], ctx, kSpriteFields[i]); });
    }
}

void TouchControls::Awake()
{
    GameObject& self = GetGameObject();
    if (self.GetComponent<RectLayout>() == nullptr && self.GetComponent<Canvas>() == nullptr)
    {
        // The controls are laid out in this object's rectangle; without one, fill the parent's.
        RectLayout& area = self.AddComponent<RectLayout>();
        // Anchors at opposite corners make the anchor box equal to the parent, and a zero size
        // delta adds nothing to it.
        area.SetAnchorMin({0.0f, 0.0f});
        area.SetAnchorMax({1.0f, 1.0f});
        area.SetSizeDelta({0.0f, 0.0f});
    }
    Assets* assets = App::Instance().Get<Assets>();
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        GameObject* object = ChildNamed(self, kObjectNames[i]);
        if (object == nullptr)
        {
            object = &GameObject::Create(kObjectNames[i], &self);
        }
        RectLayout& layout = Ensure<RectLayout>(*object);
        // With anchors and pivot at the area's lower-left corner, the anchored position is simply
        // the corner's offset, which is what PlaceControls writes. This replaces the anchors and
        // pivot of a child placed in the data.
        layout.SetAnchorMin({0.0f, 0.0f});
        layout.SetAnchorMax({0.0f, 0.0f});
        layout.SetPivot({0.0f, 0.0f});
        Image& image = Ensure<Image>(*object);
        // The default is loaded only if neither the designer field nor the child's Image names a
        // sprite. A failed load is logged and the loop goes on, leaving the control without a
        // picture but still usable.
        if (!m_sprites[i] && !image.GetSprite() && assets != nullptr)
        {
            try
            {
                m_sprites[i] = assets->Load<Sprite>(kDefaultSprites[i]);
            }
            catch (const DataError& e)
            {
                Log::Error(std::string("touch controls: ") + e.what());
            }
        }
        if (m_sprites[i])
        {
            image.SetSprite(m_sprites[i]);
        }
        image.SetColor(FreeColor());
        m_objects[i] = object;
    }
    // Needs m_objects filled by the loop above, since the computed rectangles are written into
    // those objects.
    PlaceControls();
    if (PointerRouter* router = App::Instance().Get<PointerRouter>())
    {
        router->AddControls(*this);
    }
}

void TouchControls::Tick(InputSystem& inputSystem)
{
    InputSystem* input = &inputSystem;
    PlaceControls();
    const InputSource last = input->LastUsedSource();
    const bool hide =
        last == InputSource::Controller || (m_hideWithKeyboard && last == InputSource::Keyboard);
    if (hide)
    {
        // Releasing and hiding happen once, on the change from shown to hidden; later hidden
        // frames leave the input layer alone.
        if (m_shown)
        {
            ReleaseHeld(*input);
            Show(false);
        }
        return;
    }
    if (!m_shown)
    {
        Show(true);
    }
    ReadFingers(*input);
}

void TouchControls::OnDisable()
{
    // The router skips disabled controls, so no later Tick would release a button still held at
    // this point.
    if (InputSystem* input = App::Instance().Get<InputSystem>())
    {
        ReleaseHeld(*input);
    }
    Show(false);
}

Color TouchControls::FreeColor() const
{
    Color c = m_color;
    c.a = CurrentDeviceOptions().controlsOpacity;
    return c;
}

Color TouchControls::PressedColor() const
{
    // Held stays visibly stronger than free at every opacity the player picks.
    Color c = m_pressedColor;
    // With a designer alpha of 0.9, an opacity of 0.4 keeps 0.9, while 0.8 gives 1.0 because the
    // sum is capped.
    c.a = std::max(c.a, std::min(1.0f, CurrentDeviceOptions().controlsOpacity + 0.3f));
    return c;
}

void TouchControls::PlaceControls()
{
    const RectLayout* own = GetComponent<RectLayout>();
    const UiRect area = own != nullptr ? own->GetRect() : RectLayout::CanvasRect();
    // The player's size and hand choice apply on top of the designer's layout, from this frame on.
    const DeviceOptions& options = CurrentDeviceOptions();
    const PlacedFor placing{area, options.controlsScale, options.leftHanded};
    // The first call always gets past this test, since m_placedFor starts empty. m_def is not part
    // of the comparison, so code that changes it after the first placement must also reset
    // m_placedFor.
    if (m_placedFor == placing)
    {
        return;
    }
    m_placedFor = placing;
    // Works on a copy, because scaling m_def itself would compound the player's size at each new
    // placement.
    TouchLayoutDef def = m_def;
    def.buttonSize *= def.FitScale(area.width, area.height, options.controlsScale);
    def.leftHanded = def.leftHanded || options.leftHanded;
    m_layout = TouchLayout::Compute(area, def);
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        GameObject* object = m_objects[i].Get();
        RectLayout* layout = object != nullptr ? object->GetComponent<RectLayout>() : nullptr;
        if (layout == nullptr)
        {
            continue;
        }
        const UiRect& drawn = m_layout.Drawn(TouchControl(i));
        // The layout is in canvas coordinates but the child is positioned relative to the area:
        // drawn at x 30 in an area starting at x 20, it gets 10.
        layout->SetAnchoredPosition({drawn.x - area.x, drawn.y - area.y});
        layout->SetSizeDelta({drawn.width, drawn.height});
    }
}

// Switches only the images and leaves the objects active, because ReadFingers takes an inactive
// object to mean that the game has withdrawn that control.
void TouchControls::Show(bool shown)
{
    m_shown = shown;
    for (const Ref<GameObject>& ref : m_objects)
    {
        if (Image* image = ref ? ref->GetComponent<Image>() : nullptr)
        {
            image->SetEnabled(shown);
        }
    }
}

void TouchControls::ReleaseHeld(InputSystem& input)
{
    const bool holding = m_axis != 0.0f || std::find(m_held.begin(), m_held.end(), true) != m_held.end();
    if (holding)
    {
        // Releasing through SetButton would mark touch as the last source used and bring the controls
        // straight back; the touch source is ours alone, so drop it whole.
        input.ReleaseAll(InputSource::Touch);
    }
    // Matches the released touch source, so a finger still down at the next read counts as a
    // change and sends its button again.
    m_held = {};
    m_axis = 0.0f;
}

void TouchControls::ReadFingers(InputSystem& input)
{
    // Built from nothing on each call, so a control with no finger on it, or a missing router,
    // comes out as released.
    std::array<bool, kTouchControlCount> held{};
    bool pausePressed = false;
    const PointerRouter* router = App::Instance().Get<PointerRouter>();
    if (router != nullptr && !router->GetFreeFingers().empty())
    {
        uint32_t usable = 0;
        for (size_t i = 0; i < kTouchControlCount; ++i)
        {
            // Game code hides a control it has no use for yet (no spell before it is bought).
            if (const GameObject* object = m_objects[i].Get();
                object != nullptr && object->ActiveInHierarchy())
            {
                // Bit i stands for control i: with only jump (2) and pause (5) active, the mask is
                // 4 + 32 = 36.
                usable |= 1u << i;
            }
        }
        for (const Finger& finger : router->GetFreeFingers())
        {
            // A tap shorter than a frame still counts, for the frame it went down in.
            if (finger.ended && !finger.began)
            {
                continue;
            }
            const std::optional<TouchControl> control =
                m_layout.ControlAt(UiSystem::ToCanvas(finger.position), usable);
            if (!control)
            {
                continue;
            }
            if (*control == TouchControl::Pause)
            {
                // Only a finger that went down this frame counts, so resting on pause or sliding
                // onto it does not press again. Several such fingers still make one press.
                pausePressed = pausePressed || finger.began;
                continue;
            }
            held[size_t(*control)] = true;
        }
    }

    for (const HeldButton& b : kButtons)
    {
        const size_t i = size_t(b.control);
        // Unchanged states are not sent: SetButton marks touch as the last source used, and
        // repeating it every frame would keep a controller from hiding the controls.
        if (held[i] != m_held[i])
        {
            input.SetButton(b.name, held[i], InputSource::Touch);
        }
    }
    const float axis =
        (held[size_t(TouchControl::Right)] ? 1.0f : 0.0f) - (held[size_t(TouchControl::Left)] ? 1.0f : 0.0f);
    // The axis is exactly -1, 0 or 1, so comparing the floats directly is enough to detect a
    // change.
    if (axis != m_axis)
    {
        input.SetAxis("Horizontal", axis, InputSource::Touch);
    }
    // Stored after the comparisons above, which need the previous frame's values.
    m_held = held;
    m_axis = axis;
    if (pausePressed)
    {
        input.SetKey(KeyCode::Escape, true);
        input.SetKey(KeyCode::Escape, false);
    }
    // Fetched on each read, so a new opacity shows at once even though it does not trigger a new
    // placement.
    const Color freeColor = FreeColor();
    const Color pressedColor = PressedColor();
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        const GameObject* object = m_objects[i].Get();
        if (Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr)
        {
            image->SetColor(m_held[i] ? pressedColor : freeColor);
        }
    }
}

} // namespace engine
