#pragma once

#include "engine/anim/AnimatorControllerData.h"
#include "engine/anim/AnimatorListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// One object's playing copy of an animator controller: parameter values, layer weights and, per layer,
/// the current state and its clock. The controller data is shared and never changed.
///
/// Time model: a state's clock runs in clip seconds (frame time × state speed) from the moment it is
/// entered. Its normalised time is clock / clip length and keeps growing past 1 (1.5 = half-way through
/// the second loop); a state without a clip counts as one second long. Every update either enters a state
/// (the clock starts at 0, or where Play asked) or advances the current one and then takes at most one
/// transition, so a state entered is shown for at least one update.
class AnimatorRuntime
{
public:
    /// A shown frame as indices: `clip` into the controller's clips, `frame` into that clip's frames;
    /// both -1 for none. Reading it involves no names.
    struct FrameRef
    {
        int clip = -1;
        int frame = -1;
        bool operator==(const FrameRef&) const = default;
        explicit operator bool() const { return clip >= 0; }
    };

    /// `data` must not be null (std::invalid_argument otherwise). Layers start in their default states,
    /// which are entered (OnStateEnter) by the first Update.
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorControllerData> data);

    /// The controller this runtime plays.
    const AnimatorControllerData& Data() const { return *m_data; }

    /// Whether a parameter of that name exists, whatever its kind.
    bool HasParameter(const std::string& name) const;
    /// Setters ignore a name that is unknown or of another kind; the next Update sees the new value.
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInt(const std::string& name, int value);
    /// The same by parameter index (AnimatorControllerData::ParameterIndex): no name is compared, so a
    /// caller that looked the index up once may set it every frame. A bad index or kind is ignored.
    void SetBoolAt(int parameter, bool value);
    void SetFloatAt(int parameter, float value);
    /// Getters return false / 0 for a name that is unknown or of another kind.
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const;

    /// Number of layers (at least 1).
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    /// Sets a layer's weight, clamped to 0..1; a bad layer index is ignored.
    void SetLayerWeight(int layer, float weight);
    /// A layer's weight, or 0 for a bad layer index.
    float GetLayerWeight(int layer) const;

    /// Asks for `state` to be (re)entered at `normalizedTime` (clamped to >= 0) by the next Update, with
    /// OnStateExit for the state it replaces, even when that is the same state. `layer` -1 means the
    /// first layer that has a state of that name. Until that Update the current state is unchanged.
    /// Returns false, and changes nothing, when no such state exists.
    bool Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);

    /// Index of the current state of `layer` within the layer (AnimatorControllerData::StateIndex), or -1
    /// for a bad layer index.
    int CurrentStateIndex(int layer) const
    {
        return layer >= 0 && layer < LayerCount() ? Run(layer).state : -1;
    }
    /// Name of the current state of `layer`, or "" for a bad layer index.
    const std::string& CurrentStateName(int layer) const;
    /// Whether the current state of `layer` is named `name`.
    bool IsInState(int layer, const std::string& name) const;
    /// Normalised time of the current state of `layer` (see the time model), or 0 for a bad layer index.
    float NormalizedTime(int layer) const;
    /// Sprite name shown by `layer` now, or "" when its state has no clip or the index is bad.
    const std::string& CurrentFrame(int layer) const;
    /// The frame of the highest-indexed layer whose weight is above 0 and whose state has a clip, or "".
    const std::string& VisibleFrame() const;
    /// The frame VisibleFrame names, as indices (none when it is "").
    FrameRef VisibleFrameRef() const;
    /// The frame `layer` shows now, as indices (none for a state without a clip or a bad index).
    FrameRef CurrentFrameRef(int layer) const;

    /// Advances every layer in index order by `dt` seconds of frame time: a pending Play or the first
    /// entry, else the clock, the clip events crossed (layers of weight 0 fire none) and the first
    /// transition that holds (any-state ones first, then the current state's, in file order), then
    /// OnStateUpdate. Calling Update from inside a callback throws std::logic_error.
    /// Returns false when VisibleFrameRef is sure to give what it gave after the previous Update (no
    /// state entered, no frame turned, no layer weight set); true when it may differ.
    bool Update(float dt, AnimatorListener& listener);

    /// How much more time, in the units Update takes, can pass in updates that would only move the
    /// clocks (no event, transition, new frame, pending Play or weight, and no layer in a state with
    /// hooks, whose OnStateUpdate must run): 0 when the next update may do more, infinity when only a
    /// change from outside can end the quiet. Rounded short, never long.
    double QuietFor() const;
    /// What `count` updates do while QuietFor says they would only move the clocks, without the callbacks
    /// (which would be OnStateUpdate of hookless states): update k is given steps[k] * rate, as
    /// Animator::Tick gives dt * speed. Outside that quiet it is wrong.
    void AdvanceClocks(const float* steps, size_t count, float rate);
    /// Changes whenever a parameter takes a new value.
    uint64_t Version() const { return m_version; }

private:
    struct ParamValue
    {
        bool boolValue = false;
        float floatValue = 0.0f;
        int intValue = 0;
    };

    struct LayerRun
    {
        int state = 0;
        // The data of `state`, kept beside it: the clock's every update needs its speed.
        const AnimState* current = nullptr;
        double time = 0.0;
        float weight = 1.0f;
        bool entered = false;
        int pendingState = -1;
        float pendingTime = 0.0f;
        // The frame last worked out and the state and clip tick it belongs to: most updates stay within
        // one tick, so reading the frame again needs no division.
        mutable int shownState = -1;
        mutable int64_t shownTick = -1;
        mutable int shownFrame = 0;
        // Most updates of most animators only move the clock. Until the clock reaches `wake` (the next
        // frame turn, clip event or exit time, rounded early) and while the parameters are still those
        // of `checkedVersion`, when no transition held, an update has nothing else to do.
        double wake = 0.0;
        uint64_t checkedVersion = kUnchecked;
        FrameRef settledFrame;
    };
    static constexpr uint64_t kUnchecked = ~uint64_t(0);

    int ValueIndex(const std::string& name, AnimParamType type) const;
    const LayerRun& Run(int layer) const { return m_layers[static_cast<std::size_t>(layer)]; }
    template <class T> void Store(int index, AnimParamType type, T ParamValue::*field, T value);
    const AnimState& StateOf(int layer) const;
    const AnimClip* ClipOf(const AnimState& state) const;
    double StateLength(const AnimState& state) const;
    const AnimTransition* FindTransition(int layer) const;
    bool Holds(const AnimTransition& transition, const LayerRun& run, const AnimState& state) const;
    void Enter(int layer, int state, double time, AnimatorListener& listener);
    void FireEvents(int layer, double from, double to, bool includeFrom, AnimatorListener& listener);
    bool Settle(int layer);
    double NextEventTime(const AnimClip& clip, double after) const;

    std::shared_ptr<const AnimatorControllerData> m_data;
    std::vector<ParamValue> m_values;
    std::vector<LayerRun> m_layers;
    // Counts parameter changes; a layer whose transitions were last checked at this count, with none
    // holding, needs no second look until the clock alone could make one hold.
    uint64_t m_version = 0;
    bool m_weightsSet = false;
    bool m_updating = false;
};

} // namespace engine
