#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct Sprite;

/// A point in a clip at which the object's component method of that name is called.
struct AnimEvent
{
    /// Clip time in seconds, 0 <= time <= the clip's length.
    float time = 0.0f;
    /// Public method name, resolved against the component schemas by the caller.
    std::string method;
};

/// A flip-book animation: sprite frames shown one after another at a fixed rate.
struct AnimClip
{
    /// Asset name, unique within a controller.
    std::string name;
    /// Sprite names in playing order; never empty in loaded data.
    std::vector<std::string> frames;
    /// The sprites of `frames`, resolved once when the controller is loaded as a game asset (empty when
    /// nothing resolved them; an entry is null for a name that named no sprite).
    std::vector<std::shared_ptr<const Sprite>> sprites;
    /// Frames per second; greater than 0 in loaded data.
    float frameRate = 12.0f;
    /// Whether the clip starts over after its last frame or holds it.
    bool loop = true;
    /// Sorted by time (the loader sorts them; ties keep file order).
    std::vector<AnimEvent> events;

    /// Length in seconds: frames / frameRate (0 for an empty clip).
    float Length() const
    {
        return frames.empty() || frameRate <= 0.0f ? 0.0f : static_cast<float>(frames.size()) / frameRate;
    }

    /// Index of the frame shown at `seconds` of clip time since the clip started (any value >= 0, also
    /// past the end: a looping clip wraps, a non-looping one holds its last frame). -1 for an empty clip.
    int FrameIndexAt(float seconds) const
    {
        if (frames.empty() || frameRate <= 0.0f)
        {
            return -1;
        }
        return FrameIndexAtTick(TickAt(seconds));
    }

    /// Whole frame periods elapsed after `seconds` of clip time (negative counts as 0); saturates far
    /// beyond any real play time instead of overflowing.
    int64_t TickAt(double seconds) const
    {
        constexpr double kMaxTick = 9.0e15; // below 2^53, so every tick is exact
        const double ticks = std::max(seconds, 0.0) * static_cast<double>(frameRate);
        return ticks < kMaxTick ? static_cast<int64_t>(ticks) : static_cast<int64_t>(kMaxTick);
    }

    /// The frame shown during tick `tick` (>= 0): wrapped when looping, held at the last otherwise.
    int FrameIndexAtTick(int64_t tick) const
    {
        const auto count = static_cast<int64_t>(frames.size());
        return static_cast<int>(loop ? tick % count : std::min(tick, count - 1));
    }
};

} // namespace engine
