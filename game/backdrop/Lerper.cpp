/*
 * Turns the game clock into a triangle wave and places the object at that fraction of the way from
 * pointA to pointB.
 */
#include "game/backdrop/Lerper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace game
{

void Lerper::Update()
{
    const double rise = double(Speed);
    double wave = 0.0;
    // A zero or negative Speed leaves the wave at 0, which also keeps fmod from getting a zero
    // divisor.
    if (rise > 0.0)
    {
        double r = std::fmod(engine::Time::GameTime(), 2.0 * rise);
        if (r < 0.0)
        {
            r += 2.0 * rise;
        }
        // With Speed 2 at time 3, the wave is 2 - |3 - 2| = 1, and Multiplier 0.5 puts the object
        // halfway.
        wave = rise - std::abs(r - rise);
    }
    const float t = std::clamp(float(wave) * Multiplier, 0.0f, 1.0f);
    GetTransform().SetPosition(pointA + (pointB - pointA) * t);
}

} // namespace game
