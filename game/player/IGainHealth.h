#pragma once

namespace game
{

/// Anything that can be healed.
class IGainHealth
{
public:
    virtual ~IGainHealth() = default;
    virtual void GainHealth(int Gain) = 0;
};

} // namespace game
