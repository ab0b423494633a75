/*
 * Plays an animator controller: it keeps a clock and a current state for each layer, moves them on
 * in Update and reports what happened to a listener. Setters, Play and SetLayerWeight only record
 * values, flags and requests, and Update acts on them layer by layer. Within a layer, events come
 * first, then the transition search, then Enter, then Settle, because event callbacks may change
 * the parameters that the transitions test. The parameter counter and each layer's wake time let
 * Update skip the events and transitions when only the clock moved. The frame queries read the
 * same clocks and can be called between updates.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine
{

namespace
{

// The name and frame getters return references, so their "nothing" answer must be an object that
// outlives the call; a local string would dangle.
const std::string& Empty()
{
    static const std::string empty;
    return empty;
}

// Both tests are strict: a value of 0.5 against a threshold of 0.5 holds neither way, and NaN
// holds for no threshold.
bool Compare(AnimConditionOp op, float value, float threshold)
{
    return op == AnimConditionOp::Greater ? value > threshold : value < threshold;
}

bool Compare(AnimConditionOp op, int value, int threshold)
{
    switch (op)
    {
    case AnimConditionOp::Equals:
        return value == threshold;
    case AnimConditionOp::Greater:
        return value > threshold;
    case AnimConditionOp::Less:
        return value < threshold;
    }
    return false;
}

// Clears the flag on every way out of Update, a throwing callback included.
class UpdateGuard
{
public:
    explicit UpdateGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~UpdateGuard() { m_flag = false; }
    // A copy would clear the flag when it died, while the Update that set it was still running.
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorControllerData> data) : m_data(std::move(data))
{
    if (!m_data)
    {
        throw std::invalid_argument("AnimatorRuntime needs controller data");
    }
    m_values.reserve(m_data->parameters.size());
    for (const AnimParameter& param : m_data->parameters)
    {
        // One entry per parameter in the same order, so a single index serves both lists. All
        // three defaults are copied, and the parameter's type decides which field is used.
        m_values.push_back({param.defaultBool, param.defaultFloat, param.defaultInt});
    }
    m_layers.reserve(m_data->layers.size());
    for (const AnimLayer& layer : m_data->layers)
    {
        LayerRun run;
        run.state = layer.defaultState;
        // Points into the shared controller data, which m_data keeps alive as long as this
        // runtime. The entered flag stays false here, so the first Update still reports the state
        // to the listener.
        run.current = &layer.states[static_cast<std::size_t>(layer.defaultState)];
        run.weight = layer.defaultWeight;
        m_layers.push_back(run);
    }
}

// Folds "unknown name" and "wrong kind" into -1, so the getters need one test before they fall
// back to false or 0.
int AnimatorRuntime::ValueIndex(const std::string& name, AnimParamType type) const
{
    const int index = m_data->ParameterIndex(name);
    return index >= 0 && m_data->parameters[static_cast<std::size_t>(index)].type == type ? index : -1;
}

bool AnimatorRuntime::HasParameter(const std::string& name) const
{
    return m_data->ParameterIndex(name) >= 0;
}

// All setters end here; `field` picks the member that belongs to `type`. The range and type are
// checked for every call because the index setters pass on whatever their caller gave. The counter
// moves only on a real change, so setting the same value every frame does not make Update search
// the transitions again.
template <class T> void AnimatorRuntime::Store(int index, AnimParamType type, T ParamValue::*field, T value)
{
    if (index < 0 || index >= static_cast<int>(m_values.size()) ||
        m_data->parameters[static_cast<std::size_t>(index)].type != type)
    {
        return;
    }
    T& stored = m_values[static_cast<std::size_t>(index)].*field;
    // Negated so that NaN, equal to nothing, always counts as a change.
    if (!(stored == value))
    {
        stored = value;
        ++m_version;
    }
}

void AnimatorRuntime::SetBool(const std::string& name, bool value)
{
    Store(m_data->ParameterIndex(name), AnimParamType::Bool, &ParamValue::boolValue, value);
}

void AnimatorRuntime::SetFloat(const std::string& name, float value)
{
    Store(m_data->ParameterIndex(name), AnimParamType::Float, &ParamValue::floatValue, value);
}

void AnimatorRuntime::SetInt(const std::string& name, int value)
{
    Store(m_data->ParameterIndex(name), AnimParamType::Int, &ParamValue::intValue, value);
}

void AnimatorRuntime::SetBoolAt(int parameter, bool value)
{
    Store(parameter, AnimParamType::Bool, &ParamValue::boolValue, value);
}

void AnimatorRuntime::SetFloatAt(int parameter, float value)
{
    Store(parameter, AnimParamType::Float, &ParamValue::floatValue, value);
}

bool AnimatorRuntime::GetBool(const std::string& name) const
{
    const int index = ValueIndex(name, AnimParamType::Bool);
    return index >= 0 && m_values[static_cast<std::size_t>(index)].boolValue;
}

float AnimatorRuntime::GetFloat(const std::string& name) const
{
    const int index = ValueIndex(name, AnimParamType::Float);
    return index >= 0 ? m_values[static_cast<std::size_t>(index)].floatValue : 0.0f;
}

int AnimatorRuntime::GetInt(const std::string& name) const
{
    const int index = ValueIndex(name, AnimParamType::Int);
    return index >= 0 ? m_values[static_cast<std::size_t>(index)].intValue : 0;
}

void AnimatorRuntime::SetLayerWeight(int layer, float weight)
{
    if (layer >= 0 && layer < LayerCount())
    {
        // NaN would make the layer neither shown nor hidden; treat it as hidden.
        m_layers[static_cast<std::size_t>(layer)].weight =
            std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
        // Set even if the weight is the same as before; the next Update to finish then returns
        // true once.
        m_weightsSet = true;
    }
}

float AnimatorRuntime::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? m_layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

bool AnimatorRuntime::Play(const std::string& state, int layer, float normalizedTime)
{
    int target = -1;
    if (layer == -1)
    {
        // The loop counts in the parameter itself, so after the break `layer` names the layer that
        // was found. If none matches, `target` stays -1 and the function returns before `layer` is
        // used as an index.
        for (layer = 0; layer < LayerCount(); ++layer)
        {
            target = m_data->StateIndex(layer, state);
            if (target >= 0)
            {
                break;
            }
        }
    }
    else
    {
        target = m_data->StateIndex(layer, state);
    }
    if (target < 0)
    {
        return false;
    }
    LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    // Only a request: a second Play on the same layer before it is taken replaces the first. The
    // time stays normalised until Update multiplies it by the state's length.
    run.pendingState = target;
    run.pendingTime = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    return true;
}

// Does no range check; the public queries test the layer index before they call it.
const AnimState& AnimatorRuntime::StateOf(int layer) const
{
    return *m_layers[static_cast<std::size_t>(layer)].current;
}

const AnimClip* AnimatorRuntime::ClipOf(const AnimState& state) const
{
    return state.clip >= 0 ? &m_data->clips[static_cast<std::size_t>(state.clip)] : nullptr;
}

double AnimatorRuntime::StateLength(const AnimState& state) const
{
    const AnimClip* clip = ClipOf(state);
    const double length = clip != nullptr ? clip->Length() : 0.0;
    // The fallback covers a missing clip and a clip of length 0 alike, so dividing by the result
    // is always possible.
    return length > 0.0 ? length : 1.0;
}

const std::string& AnimatorRuntime::CurrentStateName(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? StateOf(layer).name : Empty();
}

bool AnimatorRuntime::IsInState(int layer, const std::string& name) const
{
    return layer >= 0 && layer < LayerCount() && StateOf(layer).name == name;
}

float AnimatorRuntime::NormalizedTime(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
    {
        return 0.0f;
    }
    // With a 2 second clip and a clock of 3.0 the result is 1.5.
    return static_cast<float>(m_layers[static_cast<std::size_t>(layer)].time / StateLength(StateOf(layer)));
}

AnimatorRuntime::FrameRef AnimatorRuntime::CurrentFrameRef(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
    {
        return {};
    }
    const AnimState& state = StateOf(layer);
    const AnimClip* clip = ClipOf(state);
    if (clip == nullptr || clip->frames.empty() || clip->frameRate <= 0.0f)
    {
        return {};
    }
    // Sampled at float precision, as a clip's own FrameIndexAt would be given it.
    const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const int64_t tick = clip->TickAt(static_cast<float>(run.time));
    // The state is part of the key because the same tick number in another state can belong to
    // another clip. The cache fields are mutable, so this const query can refill them.
    if (tick != run.shownTick || run.state != run.shownState)
    {
        run.shownTick = tick;
        run.shownState = run.state;
        run.shownFrame = clip->FrameIndexAtTick(tick);
    }
    return {state.clip, run.shownFrame};
}

AnimatorRuntime::FrameRef AnimatorRuntime::VisibleFrameRef() const
{
    // Searches from the top layer down. A layer with weight but no frame to show does not hide the
    // ones below it; the search goes on past it.
    for (int layer = LayerCount() - 1; layer >= 0; --layer)
    {
        if (m_layers[static_cast<std::size_t>(layer)].weight > 0.0f)
        {
            if (const FrameRef frame = CurrentFrameRef(layer))
            {
                return frame;
            }
        }
    }
    return {};
}

const std::string& AnimatorRuntime::CurrentFrame(int layer) const
{
    const FrameRef frame = CurrentFrameRef(layer);
    return frame ? m_data->clips[static_cast<std::size_t>(frame.clip)]
                       .frames[static_cast<std::size_t>(frame.frame)]
                 : Empty();
}

const std::string& AnimatorRuntime::VisibleFrame() const
{
    const FrameRef frame = VisibleFrameRef();
    return frame ? m_data->clips[static_cast<std::size_t>(frame.clip)]
                       .frames[static_cast<std::size_t>(frame.frame)]
                 : Empty();
}

bool AnimatorRuntime::Holds(const AnimTransition& transition, const LayerRun& run,
                            const AnimState& state) const
{
    // The clock keeps growing past the clip's end, so once the exit time is reached it stays
    // reached in later loops. For a 0.5 second clip and an exit time of 0.9 this passes from a
    // clock of 0.45 on.
    if (transition.hasExitTime && run.time / StateLength(state) < transition.exitTime)
    {
        return false;
    }
    // Every condition must hold. With an empty list the exit time alone decides, and without an
    // exit time the transition holds at once.
    for (const AnimCondition& condition : transition.conditions)
    {
        const auto index = static_cast<std::size_t>(condition.parameter);
        const ParamValue& value = m_values[index];
        bool holds = false;
        switch (m_data->parameters[index].type)
        {
        case AnimParamType::Bool:
            holds = value.boolValue == condition.boolValue;
            break;
        case AnimParamType::Float:
            holds = Compare(condition.op, value.floatValue, condition.floatValue);
            break;
        case AnimParamType::Int:
            holds = Compare(condition.op, value.intValue, condition.intValue);
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

const AnimTransition* AnimatorRuntime::FindTransition(int layer) const
{
    const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const AnimState& state = StateOf(layer);
    for (const AnimTransition& transition : m_data->layers[static_cast<std::size_t>(layer)].anyState)
    {
        // Without the first test, an any-state transition whose conditions stay true would restart
        // its own target on every update; toSelf allows exactly that.
        if ((transition.to != run.state || transition.toSelf) && Holds(transition, run, state))
        {
            return &transition;
        }
    }
    for (const AnimTransition& transition : state.transitions)
    {
        if (Holds(transition, run, state))
        {
            return &transition;
        }
    }
    return nullptr;
}

// Reports the events in the span after `from` up to and including `to`, so an event on the border
// of two updates fires once. `includeFrom` is for entering a state, where both ends are equal. The
// weight is read once, so a callback that sets it to 0 does not stop the rest of this call.
void AnimatorRuntime::FireEvents(int layer, double from, double to, bool includeFrom,
                                 AnimatorListener& listener)
{
    const AnimClip* clip = ClipOf(StateOf(layer));
    if (clip == nullptr || clip->events.empty() || to < from || GetLayerWeight(layer) <= 0.0f)
    {
        return;
    }
    const double length = clip->Length();
    // A looping clip repeats its events at every multiple of its length; a held clip has them once.
    const double firstLoop = clip->loop ? std::floor(from / length) : 0.0;
    const double lastLoop = clip->loop ? std::floor(to / length) : 0.0;
    // For a looping clip of 1.0 second with an event at 0.25, a step from 0.9 to 2.3 covers loops
    // 0 to 2. The candidates are 0.25, 1.25 and 2.25, and the last two fire.
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0)
    {
        for (const AnimEvent& event : clip->events)
        {
            const double at = loop * length + event.time;
            if ((at > from || (includeFrom && at == from)) && at <= to)
            {
                listener.OnEvent(event.method);
            }
        }
    }
}

void AnimatorRuntime::Enter(int layer, int state, double time, AnimatorListener& listener)
{
    // The layer is fully switched before the listener is called, so a callback that asks for the
    // current state gets the new one.
    LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    run.state = state;
    run.current = &m_data->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    run.time = time;
    run.entered = true;
    // The new state's transitions have not been looked at yet.
    run.checkedVersion = kUnchecked;
    const AnimState& entered = StateOf(layer);
    listener.OnStateEnter(layer, entered.name, entered.hooks);
    // Fires events lying exactly at the start time, such as one at 0. The next update looks only
    // at times after its starting clock and would pass over them.
    FireEvents(layer, time, time, true, listener);
}

bool AnimatorRuntime::Update(float dt, AnimatorListener& listener)
{
    // Tested before the guard exists: a guard made by the nested call would clear the flag of the
    // outer update as it unwound.
    if (m_updating)
    {
        throw std::logic_error("AnimatorRuntime::Update called from inside one of its own callbacks");
    }
    UpdateGuard guard(m_updating);
    // A negative, infinite or NaN frame time counts as no time, so one bad value cannot spoil the
    // clocks for good.
    const double step = std::isfinite(dt) ? std::max(static_cast<double>(dt), 0.0) : 0.0;
    bool turned = false;
    for (int layer = 0; layer < LayerCount(); ++layer)
    {
        // Callbacks may Play or set weights; m_layers never resizes, so `run` stays valid across them.
        LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
        if (run.pendingState >= 0)
        {
            const int target = run.pendingState;
            const AnimState& targetState =
                m_data->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(target)];
            const double start = run.pendingTime * StateLength(targetState);
            // Cleared before any callback runs, so a Play made by one of them is kept for the next
            // update and not wiped here. A Play on a layer with a higher index is still taken in
            // this update.
            run.pendingState = -1;
            // A Play before the first update replaces the default state, which was never entered
            // and so gets no exit call.
            if (run.entered)
            {
                const AnimState& old = StateOf(layer);
                listener.OnStateExit(layer, old.name, old.hooks);
            }
            Enter(layer, target, start, listener);
            // The compound assignment always calls Settle; a short-circuiting || would skip it for
            // later layers once one had returned true.
            turned |= Settle(layer);
        }
        else if (!run.entered)
        {
            Enter(layer, run.state, 0.0, listener);
            turned |= Settle(layer);
        }
        else
        {
            const double before = run.time;
            run.time += step * StateOf(layer).speed;
            if (run.time >= run.wake || run.checkedVersion != m_version)
            {
                // Events passed in this step belong to the old state and fire even if a transition
                // leaves it right after.
                FireEvents(layer, before, run.time, false, listener);
                // Taken after the events, whose methods may set parameters the transitions then see.
                run.checkedVersion = m_version;
                if (const AnimTransition* transition = FindTransition(layer))
                {
                    const int target = transition->to;
                    const AnimState& old = StateOf(layer);
                    listener.OnStateExit(layer, old.name, old.hooks);
                    // The new clock starts at 0: time by which the old state overshot its exit
                    // time is not carried over.
                    Enter(layer, target, 0.0, listener);
                }
                turned |= Settle(layer);
            }
        }
        // Fetched again because the layer may have changed state above. This call is made even
        // when the step only moved the clock.
        const AnimState& current = StateOf(layer);
        listener.OnStateUpdate(layer, current.name, current.hooks);
    }
    // Read last: a callback of this update may have set a weight.
    turned |= m_weightsSet;
    m_weightsSet = false;
    return turned;
}

} // namespace engine
