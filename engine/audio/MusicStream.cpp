#include "engine/audio/MusicStream.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine
{

MusicStream::MusicStream(std::shared_ptr<const MusicPiece> piece, float divisor)
    : m_piece(std::move(piece)), m_divisor(divisor)
{
    m_players.reserve(m_piece->voices.size());
    Restart();
}

void MusicStream::Restart()
{
    m_players.clear();
    for (const MusicVoice& voice : m_piece->voices)
    {
        m_players.emplace_back(voice, *m_piece);
    }
    m_next = 0;
}

size_t MusicStream::MixNext()
{
    const size_t from = m_next * kStretch;
    const size_t to = std::min(m_piece->sampleCount, from + kStretch);
    std::fill(m_mix.begin(), m_mix.end(), 0.0f);
    for (MusicVoicePlayer& player : m_players)
    {
        player.AddTo(m_mix.data(), from, to);
    }
    ++m_next;
    return to - from;
}

void MusicStream::RenderNext()
{
    std::array<int16_t, kStretch>& out = m_held[m_next % kHeld];
    const size_t count = MixNext();
    for (size_t i = 0; i < count; ++i)
    {
        // Divided rather than multiplied by the inverse: the same rounding as the whole-track render.
        out[i] = AudioClip::ToPcm(m_divisor > 1.0f ? m_mix[i] / m_divisor : m_mix[i]);
    }
    if (m_next == 1)
    {
        m_first = out[0];
        m_knowsFirst = true;
    }
}

int16_t MusicStream::At(size_t i)
{
    if (i == 0 && m_knowsFirst)
    {
        return m_first;
    }
    const size_t stretch = i / kStretch;
    // Held are the stretches m_next - kHeld .. m_next - 1 (those that exist).
    if (stretch + kHeld < m_next)
    {
        Restart();
    }
    while (stretch >= m_next)
    {
        RenderNext();
    }
    return m_held[stretch % kHeld][i % kStretch];
}

float MusicStream::Peak(const MusicPiece& piece)
{
    // Borrowed for the length of the call: an empty owner with the piece as the pointer.
    MusicStream stream(std::shared_ptr<const MusicPiece>(std::shared_ptr<void>(), &piece), 1.0f);
    float peak = 0.0f;
    while (stream.m_next * kStretch < piece.sampleCount)
    {
        const size_t count = stream.MixNext();
        for (size_t i = 0; i < count; ++i)
        {
            peak = std::max(peak, std::abs(stream.m_mix[i]));
        }
    }
    return peak;
}

} // namespace engine
