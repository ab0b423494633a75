#pragma once

#include "engine/audio/MusicPiece.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

/// One playing of a piece of music, synthesised as it is heard: only the stretch being played and the one
/// before it are held, never the whole track. The samples are those of a whole-track render (see
/// MusicSynth), sample for sample, in every pass of a loop.
///
/// Reading is meant to go forward through a pass and start again at 0, as a mixer's cursor does: a
/// sample in the held stretches costs nothing, one ahead of them renders forward to it, one behind them
/// starts the voices again from the top. Rendering never allocates, so the audio thread may read.
class MusicStream
{
public:
    /// Samples in a stretch: about 93 ms of music, rendered in about a tenth of a millisecond.
    static constexpr size_t kStretch = 4096;
    /// Stretches held at once.
    static constexpr size_t kHeld = 2;

    /// `piece` is shared with the clip; `divisor` (>= 1) scales every sample down (1: as synthesised).
    MusicStream(std::shared_ptr<const MusicPiece> piece, float divisor);

    /// Samples in one pass.
    size_t SampleCount() const { return m_piece->sampleCount; }
    /// Sample `i` (< SampleCount) in the 16-bit form of AudioClip::ToPcm.
    int16_t At(size_t i);
    /// Bytes of rendered samples the stream keeps (a constant: the held stretches).
    static constexpr size_t HeldBytes() { return kHeld * kStretch * sizeof(int16_t); }

    /// The loudest absolute sample of one pass of `piece`, found a stretch at a time without keeping any.
    static float Peak(const MusicPiece& piece);

private:
    void Restart();
    void RenderNext();
    // Mixes the next stretch of every voice into m_mix; returns its length.
    size_t MixNext();

    std::shared_ptr<const MusicPiece> m_piece;
    float m_divisor;
    std::vector<MusicVoicePlayer> m_players;
    size_t m_next = 0; ///< index of the stretch the players make next
    std::array<float, kStretch> m_mix{};
    std::array<std::array<int16_t, kStretch>, kHeld> m_held{};
    // The first sample is asked for by the last one's interpolation before the next pass begins.
    int16_t m_first = 0;
    bool m_knowsFirst = false;
};

} // namespace engine
