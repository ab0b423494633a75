/*
 * Turns a time into a loudness through one shared attack, decay and hold curve, Rise. Level
 * appends the release after the hold, while NoteLevel multiplies it over the note's last part.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>

namespace engine
{

float Envelope::Rise(float t) const
{
    // With a zero attack this is false for t >= 0, so nothing divides by zero.
    if (t < attack)
    {
        return t / attack;
    }
    t -= attack;
    if (t < decay)
    {
        return 1.0f + (sustain - 1.0f) * (t / decay);
    }
    return sustain;
}

float Envelope::Level(float t) const
{
    if (t < 0.0f || t >= Length())
    {
        return 0.0f;
    }
    float releaseStart = attack + decay + sustainTime;
    if (t < releaseStart)
    {
        return Rise(t);
    }
    // Fade from wherever the curve stood, so a release that starts mid-attack does not jump.
    float from = Rise(releaseStart);
    return from * (1.0f - (t - releaseStart) / release);
}

float Envelope::NoteLevel(float t, float duration) const
{
    if (t < 0.0f || t >= duration)
    {
        return 0.0f;
    }
    float level = Rise(t);
    if (release > 0.0f)
    {
        level *= std::min(1.0f, (duration - t) / release);
    }
    return level;
}

} // namespace engine
