#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <deque>

namespace game
{

/// Moves its object up and down between the world heights `startPos` and `targetPos`: a step of at most
/// `speed` units a frame (not scaled by the frame time), a rest of `DownUpSpeed` seconds at each end and
/// `TopDownSpeed` more at home. Each frame starts a new instance of the timer; the instances that rest
/// share the one `target`, and the last one to write it in a frame decides where the spike heads. Rests
/// are in scaled time, so a paused game freezes them while the steps go on.
///
/// The instances are kept here rather than as engine routines so that those falling due in the same
/// frame resume in the order they began waiting: then the instance that has rested longest at home
/// writes last, and the spike sets off again instead of being held home by the ones that arrived after it.
class SpikeMovement : public engine::Component
{
public:
    /// World height of the home end.
    float startPos = 0.0f;
    /// World height of the far end.
    float targetPos = 0.0f;
    /// Largest step per frame, world units.
    float speed = 0.0f;
    /// Extra rest at the home end, seconds (a duration despite its name).
    float TopDownSpeed = 0.0f;
    /// Rest on arriving at either end, seconds (a duration despite its name).
    float DownUpSpeed = 0.0f;
    /// Home end: (x, startPos, z) at start.
    engine::Vector3 start;
    /// The point the spike heads for.
    engine::Vector3 target;

    void Start() override;
    void Update() override;

private:
    enum class Step
    {
        AfterRestAtEnd, // steps 4-5
        AfterRestAtHome // step 7
    };
    struct Instance
    {
        engine::Vector3 pos; // sampled at the instance's first step
        Step next;
        double wakeAt;
        uint64_t suspendedFrame;
    };
    void Begin();
    void Resume(Instance instance);
    void Wait(Instance instance, Step next, float seconds);

    std::deque<Instance> m_waiting; // in the order they began waiting
};

} // namespace game
