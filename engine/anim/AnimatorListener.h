#pragma once

#include <string>
#include <vector>

namespace engine
{

/// Receives what an AnimatorRuntime update did, in the order it happened. The callbacks may call the
/// runtime's setters, Play and SetLayerWeight; they must not call Update or destroy the runtime.
class AnimatorListener
{
public:
    virtual ~AnimatorListener() = default;

    /// A state of `layer` became current (also the default state on the first update, and a state
    /// restarted by Play). `hooks` are the state's hook class names.
    virtual void OnStateEnter(int layer, const std::string& state, const std::vector<std::string>& hooks)
    {
        (void)layer, (void)state, (void)hooks;
    }
    /// Once per update for the current state of every layer, after its transitions were taken.
    virtual void OnStateUpdate(int layer, const std::string& state, const std::vector<std::string>& hooks)
    {
        (void)layer, (void)state, (void)hooks;
    }
    /// The current state of `layer` is being left; called before the next state's OnStateEnter.
    virtual void OnStateExit(int layer, const std::string& state, const std::vector<std::string>& hooks)
    {
        (void)layer, (void)state, (void)hooks;
    }
    /// A clip event's time was reached on a layer whose weight is above 0.
    virtual void OnEvent(const std::string& method) { (void)method; }
};

} // namespace engine
