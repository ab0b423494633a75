/*
 * Turns a screen rectangle and a set of size fractions into button rectangles, then answers which
 * button a finger is on. Compute places the drawn rectangles, mirrors them if asked, and only then
 * derives the hit rectangles, so those steps must keep their order. ControlAt uses both sets: the
 * hit rectangles decide which controls are eligible, the drawn ones which of them wins.
 */
#include "engine/ui/TouchLayout.h"

#include <algorithm>
#include <limits>

namespace engine
{

namespace
{

UiRect Grow(const UiRect& r, float by)
{
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

float SquaredDistance(const UiRect& r, Vector2 p)
{
    // Zero within the rectangle's span: for x from 10 to 20 and p.x 25 the choices are -15, 0 and
    // 5, so dx is 5.
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return dx * dx + dy * dy;
}

} // namespace

TouchLayout TouchLayout::Compute(const UiRect& area, const TouchLayoutDef& def)
{
    const float size = def.buttonSize * area.height;
    const float margin = def.margin * area.height;
    const float gap = def.spacing * size;
    const float jump = def.jumpScale * size;
    const float pause = def.pauseScale * size;
    const float left = area.x + margin;
    const float right = area.x + area.width - margin;
    const float bottom = area.y + margin;
    const float top = area.y + area.height - margin;

    TouchLayout out;
    auto drawn = [&](TouchControl c) -> UiRect&
    {
        return out.m_drawn[size_t(c)];
    };
    drawn(TouchControl::Left) = {left, bottom, size, size};
    drawn(TouchControl::Right) = {left + size + gap, bottom, size, size};
    drawn(TouchControl::Jump) = {right - jump, bottom, jump, jump};
    drawn(TouchControl::Sword) = {right - jump - gap - size, bottom, size, size};
    drawn(TouchControl::Spell) = {right - jump - gap - size, bottom + size + gap, size, size};
    drawn(TouchControl::Pause) = {right - pause, top - pause, pause, pause};
    if (def.leftHanded)
    {
        for (size_t i = 0; i < kTouchControlCount; ++i)
        {
            if (TouchControl(i) != TouchControl::Pause)
            {
                UiRect& r = out.m_drawn[i];
                // Reflects about the middle of the area: in one 640 wide at x 0, a 64.8 wide
                // button at 14.4 lands at 560.8.
                r.x = area.x + area.width - (r.x - area.x) - r.width;
            }
        }
        // Mirroring turns the pair around; left must still be the one on the left.
        std::swap(drawn(TouchControl::Left), drawn(TouchControl::Right));
    }

    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        out.m_hit[i] = Grow(out.m_drawn[i], def.hitPadding * out.m_drawn[i].width);
    }
    UiRect& leftHit = out.m_hit[size_t(TouchControl::Left)];
    UiRect& rightHit = out.m_hit[size_t(TouchControl::Right)];
    // With the defaults on 640 by 360, the padding of 22.68 exceeds half the 19.44 gap, so both
    // areas are cut at (79.2 + 98.64) / 2 = 88.92.
    const float seam = (drawn(TouchControl::Left).Max().x + drawn(TouchControl::Right).x) * 0.5f;
    leftHit.width = seam - leftHit.x;
    // Read before x moves, because Max() is computed from x.
    const float rightEnd = rightHit.Max().x;
    rightHit.x = seam;
    rightHit.width = rightEnd - seam;
    return out;
}

float TouchLayoutDef::FitScale(float areaWidth, float areaHeight, float wanted) const
{
    // Both groups side by side: left and right with their gap, jump and sword with theirs, and a
    // gap between the groups; the margins at the two edges.
    const float widthPerSize = (2.0f + spacing) + (jumpScale + spacing + 1.0f) + spacing;
    const float room = areaWidth - 2.0f * margin * areaHeight;
    // With the defaults on 640 by 360 this is 611.2 / 336.96, about 1.81: a wanted 2 is cut to
    // that, a wanted 1.5 stays.
    const float largest = room / (widthPerSize * buttonSize * areaHeight);
    return std::max(wanted * 0.1f, std::min(wanted, largest));
}

std::optional<TouchControl> TouchLayout::ControlAt(Vector2 canvasPoint, uint32_t usable) const
{
    std::optional<TouchControl> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < kTouchControlCount; ++i)
    {
        if ((usable & (1u << i)) == 0 || !m_hit[i].Contains(canvasPoint))
        {
            continue;
        }
        const float d = SquaredDistance(m_drawn[i], canvasPoint);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = TouchControl(i);
        }
    }
    return best;
}

} // namespace engine
