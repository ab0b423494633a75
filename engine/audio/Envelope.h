#pragma once

namespace engine
{

/// A loudness curve over one sound or one note, all times in seconds, levels 0..1: rise to full level
/// over `attack`, fall to `sustain` over `decay`, hold, then fade to silence over `release`.
struct Envelope
{
    float attack = 0.01f;
    float decay = 0.0f;
    float sustain = 1.0f;     ///< level held after the decay, 0..1
    float sustainTime = 0.1f; ///< how long a sound effect holds the sustain level
    float release = 0.05f;

    /// A sound effect's full length: attack + decay + sustainTime + release.
    float Length() const { return attack + decay + sustainTime + release; }
    /// Level of a sound effect `t` seconds after it started; 0 from Length() on.
    float Level(float t) const;
    /// Level of a note `t` seconds into a note lasting `duration`: the release is taken from the end of
    /// the note rather than added after it, so a melody's notes never overlap and its loop stays exact.
    /// 0 at and after `duration`.
    float NoteLevel(float t, float duration) const;

private:
    float Rise(float t) const;
};

} // namespace engine
