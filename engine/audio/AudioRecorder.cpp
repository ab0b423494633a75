/*
 * Keeps a bounded log of sound requests, newest at the back, and answers questions by scanning it.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

namespace engine
{

void AudioRecorder::Record(AudioEvent event)
{
    m_events.push_back(std::move(event));
    Trim();
}

size_t AudioRecorder::Count(std::string_view clip, AudioEventKind kind) const
{
    return size_t(std::count_if(m_events.begin(), m_events.end(),
                                [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
}

bool AudioRecorder::WasPlayed(std::string_view clip) const
{
    // Stops are left out: they alone don't show that the clip was played.
    return Count(clip, AudioEventKind::OneShot) + Count(clip, AudioEventKind::SourcePlay) > 0;
}

const AudioEvent* AudioRecorder::Last(std::string_view clip, AudioEventKind kind) const
{
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
    {
        if (it->kind == kind && it->clip == clip)
        {
            // Points into the deque, so it is valid only until that event is trimmed or cleared.
            return &*it;
        }
    }
    return nullptr;
}

void AudioRecorder::SetCapacity(size_t capacity)
{
    // With at least one slot, the event just recorded survives Trim.
    m_capacity = std::max<size_t>(capacity, 1);
    Trim();
}

void AudioRecorder::Trim()
{
    while (m_events.size() > m_capacity)
    {
        m_events.pop_front();
    }
}

} // namespace engine
