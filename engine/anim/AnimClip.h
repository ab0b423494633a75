#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine
{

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
        const int count = static_cast<int>(frames.size());
        const double raw = std::floor(static_cast<double>(std::max(seconds, 0.0f)) * frameRate);
        if (loop)
        {
            return static_cast<int>(std::fmod(raw, static_cast<double>(count)));
        }
        return static_cast<int>(std::min(raw, static_cast<double>(count - 1)));
    }
};

} // namespace engine
