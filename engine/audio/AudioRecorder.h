#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine
{

/// What was asked of the sound system.
enum class AudioEventKind
{
    OneShot,    ///< a clip played once at a point
    SourcePlay, ///< an audio source started its clip
    SourceStop, ///< an audio source stopped a clip that was playing
};

/// One request to the sound system, as the game made it.
struct AudioEvent
{
    uint64_t frame = 0; ///< App frame count when it was asked
    std::string clip;   ///< clip name
    Vector3 position;   ///< world position: the point of a one-shot, the source's object otherwise
    float volume = 1.0f;
    AudioEventKind kind = AudioEventKind::OneShot;
};

/// Keeps every sound the game asked for, whether or not a device plays it, so that headless runs and
/// tests can ask "did the hurt sound play". Only the most recent `Capacity()` events are kept, so a long
/// session does not grow without bound.
class AudioRecorder
{
public:
    static constexpr size_t kDefaultCapacity = 4096;

    /// Keeps `event`, dropping the oldest one when full.
    void Record(AudioEvent event);
    /// The events kept, oldest first.
    const std::deque<AudioEvent>& Events() const { return m_events; }
    /// How many kept events name `clip` with `kind`.
    size_t Count(std::string_view clip, AudioEventKind kind) const;
    /// True when `clip` was played as a one-shot or by a source.
    bool WasPlayed(std::string_view clip) const;
    /// The last event naming `clip` with `kind`, or null.
    const AudioEvent* Last(std::string_view clip, AudioEventKind kind) const;
    /// Forgets every event (e.g. between the steps of a test).
    void Clear() { m_events.clear(); }

    /// How many events are kept at most.
    size_t Capacity() const { return m_capacity; }
    /// At least 1; older events beyond it are dropped, oldest first.
    void SetCapacity(size_t capacity);

private:
    void Trim();

    std::deque<AudioEvent> m_events;
    size_t m_capacity = kDefaultCapacity;
};

} // namespace engine
