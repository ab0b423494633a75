/*
 * Turns the JSON tree of a controller into AnimatorControllerData, checking each part and
 * replacing names by indices as it goes. Read takes parameters, then shared clips, then layers,
 * and ReadLayer takes states before transitions, because each step looks names up in what the
 * earlier ones stored in m_data or in the layer being built. A fault ends the whole read through
 * Fail, with a message that says where it lies. A Reader serves one Read, which moves the finished
 * data out.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include "engine/anim/AnimJsonReader.h"

#include <algorithm>

namespace engine
{

namespace
{

using Json = nlohmann::json;

// Gives the spelling used in the file's "type" key, so messages speak the language of the person
// editing it.
const char* TypeName(AnimParamType type)
{
    switch (type)
    {
    case AnimParamType::Bool:
        return "bool";
    case AnimParamType::Float:
        return "float";
    case AnimParamType::Int:
        return "int";
    }
    return "?";
}

// Builds the data while keeping the file name at hand, so every fault can say where it is.
class Reader : private AnimJsonReader
{
public:
    // The base class is initialised before the body runs, so source is moved from only after the
    // base has received it.
    explicit Reader(std::string source) : AnimJsonReader(source) { m_data.source = std::move(source); }

    AnimatorControllerData Read(const Json& root)
    {
        ExpectObject(root, "");
        CheckKeys(root, "", {"parameters", "clips", "layers"});
        // Parameters come first because conditions refer to them by index. The last argument of
        // Array tells whether the key is required: only "layers" is at this level.
        for (const Json& param : Array(root, "parameters", "", false))
        {
            ReadParameter(param);
        }
        for (const Json& clip : Array(root, "clips", "", false))
        {
            ExpectObject(clip, "clip");
            // The empty default name means that a clip in this list must name itself, unlike an
            // inline one.
            m_data.clips.push_back(ReadClip(clip, "clip", ""));
        }
        // Inline clips are appended behind this mark while layers are read. With two shared clips
        // the mark is 2, and the first inline clip gets index 2.
        m_sharedClips = m_data.clips.size();
        const Json& layers = Array(root, "layers", "", true);
        if (layers.empty())
        {
            Fail("", "needs at least one layer");
        }
        for (const Json& layer : layers)
        {
            ReadLayer(layer);
        }
        // Moved explicitly because m_data is a member and would otherwise be copied; the reader is
        // spent after this.
        return std::move(m_data);
    }

private:
    // Reads the name before checking the keys, so that a message about a misspelt key can say
    // which parameter it concerns. Names must be unique across all kinds, since conditions look
    // them up by name alone.
    void ReadParameter(const Json& json)
    {
        ExpectObject(json, "parameter");
        const std::string name = String(json, "name", "parameter");
        const std::string where = "parameter " + Quote(name);
        CheckKeys(json, where, {"name", "type", "default"});
        if (m_data.ParameterIndex(name) >= 0)
        {
            Fail(where, "duplicate parameter name " + Quote(name));
        }
        AnimParameter param;
        param.name = name;
        const std::string type = String(json, "type", where);
        if (type == "bool")
        {
            param.type = AnimParamType::Bool;
            param.defaultBool = Bool(json, "default", where, false);
        }
        else if (type == "float")
        {
            param.type = AnimParamType::Float;
            param.defaultFloat = Number(json, "default", where, 0.0f);
        }
        else if (type == "int")
        {
            param.type = AnimParamType::Int;
            const auto it = json.find("default");
            // Checked by hand because the JSON library would convert a fraction silently: a
            // default of 2.5 must fail, not become 2.
            if (it != json.end() && !IsInt(*it))
            {
                Fail(where, "wrong type: 'default' must be an integer");
            }
            param.defaultInt = it == json.end() ? 0 : it->get<int>();
        }
        else
        {
            Fail(where, "unknown parameter type " + Quote(type) + " (bool, float or int)");
        }
        m_data.parameters.push_back(std::move(param));
    }

    // Reads a shared or an inline clip. For a shared one the context is just "clip" and the
    // messages add its name; for an inline one the context already names the layer and state.
    AnimClip ReadClip(const Json& json, const std::string& context, const std::string& defaultName) const
    {
        AnimClip clip;
        clip.name = String(json, "name", context, defaultName.empty() ? nullptr : &defaultName);
        const std::string where = context == "clip" ? "clip " + Quote(clip.name) : context;
        CheckKeys(json, where, {"name", "frames", "frameRate", "loop", "events"});
        // Compares with every clip read so far, inline ones included. If two layers each have a
        // state "Idle" with an unnamed inline clip, both clips take the name "Idle" and the second
        // fails.
        for (const AnimClip& other : m_data.clips)
        {
            if (other.name == clip.name)
            {
                Fail(where, "duplicate clip name " + Quote(clip.name));
            }
        }
        for (const Json& frame : Array(json, "frames", where, true))
        {
            if (!frame.is_string() || frame.get_ref<const std::string&>().empty())
            {
                Fail(where, "wrong type: every frame must be a sprite name");
            }
            clip.frames.push_back(frame.get<std::string>());
        }
        if (clip.frames.empty())
        {
            Fail(where, "needs at least one frame");
        }
        clip.frameRate = Number(json, "frameRate", where, clip.frameRate);
        if (clip.frameRate <= 0.0f)
        {
            Fail(where, "'frameRate' must be greater than 0");
        }
        clip.loop = Bool(json, "loop", where, clip.loop);
        // Events are read after frames and frame rate because their times are checked against the
        // clip's length, which depends on both. Both ends of the range are allowed.
        for (const Json& event : Array(json, "events", where, false))
        {
            ExpectObject(event, where + ", event");
            const std::string method = String(event, "method", where + ", event");
            const std::string eventWhere = where + ", event " + Quote(method);
            CheckKeys(event, eventWhere, {"time", "method"});
            if (event.find("time") == event.end())
            {
                Fail(eventWhere, "missing key 'time'");
            }
            const float time = Number(event, "time", eventWhere, 0.0f);
            if (time < 0.0f || time > clip.Length())
            {
                Fail(eventWhere, "time " + std::to_string(time) + " lies outside the clip (0 to " +
                                     std::to_string(clip.Length()) + " s)");
            }
            clip.events.push_back({time, method});
        }
        // The file may list events in any order. A stable sort keeps file order for equal times: A
        // at 0.5, B at 0 and C at 0 become B, C, A.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        return clip;
    }

    // Builds the layer aside and appends it only when complete, so the duplicate check compares it
    // with earlier layers and never with itself.
    void ReadLayer(const Json& json)
    {
        // The layer's position stands in for its name in messages until the name has been read.
        const std::string index = std::to_string(m_data.layers.size());
        ExpectObject(json, "layer " + index);
        AnimLayer layer;
        layer.name = String(json, "name", "layer " + index);
        const std::string where = "layer " + Quote(layer.name);
        CheckKeys(json, where, {"name", "weight", "defaultState", "states", "transitions", "anyState"});
        if (m_data.LayerIndex(layer.name) >= 0)
        {
            Fail(where, "duplicate layer name " + Quote(layer.name));
        }
        layer.defaultWeight = Number(json, "weight", where, m_data.layers.empty() ? 1.0f : 0.0f);
        if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
        {
            Fail(where, "'weight' must lie between 0 and 1");
        }
        // All states are read before any transition, so a transition may lead to a state listed
        // further down. ReadState gets the unfinished layer to compare the new name with the
        // earlier ones.
        for (const Json& state : Array(json, "states", where, true))
        {
            layer.states.push_back(ReadState(state, where, layer));
        }
        if (layer.states.empty())
        {
            Fail(where, "needs at least one state");
        }
        // Without this key defaultState stays 0, the first state, which exists because an empty
        // list was refused above.
        if (json.contains("defaultState"))
        {
            const std::string name = String(json, "defaultState", where);
            layer.defaultState = FindState(layer, name, where, "unknown default state ");
        }
        for (const Json& transition : Array(json, "transitions", where, false))
        {
            ExpectObject(transition, where + ", transition");
            const std::string from = String(transition, "from", where + ", transition");
            const std::string to = String(transition, "to", where + ", transition");
            const std::string at = where + ", transition " + Quote(from) + " -> " + Quote(to);
            CheckKeys(transition, at, {"from", "to", "conditions", "hasExitTime", "exitTime"});
            const int source = FindState(layer, from, at, "unknown source state ");
            // Each transition is stored with its source state, so "from" is not kept. File order
            // holds per source: a to b, b to c, a to c leaves state a with b, then c.
            layer.states[static_cast<std::size_t>(source)].transitions.push_back(
                ReadTransition(transition, at, layer, to));
        }
        for (const Json& transition : Array(json, "anyState", where, false))
        {
            ExpectObject(transition, where + ", any-state transition");
            const std::string to = String(transition, "to", where + ", any-state transition");
            const std::string at = where + ", any-state transition -> " + Quote(to);
            CheckKeys(transition, at, {"to", "conditions", "hasExitTime", "exitTime", "toSelf"});
            AnimTransition read = ReadTransition(transition, at, layer, to);
            // Set here because ReadTransition serves both kinds. On an ordinary transition
            // "toSelf" is an unknown key and fails.
            read.toSelf = Bool(transition, "toSelf", at, false);
            layer.anyState.push_back(std::move(read));
        }
        m_data.layers.push_back(std::move(layer));
    }

    // Not const, unlike ReadClip, because an inline clip is appended to m_data.clips along the
    // way.
    AnimState ReadState(const Json& json, const std::string& layerWhere, const AnimLayer& layer)
    {
        ExpectObject(json, layerWhere + ", state");
        AnimState state;
        state.name = String(json, "name", layerWhere + ", state");
        const std::string where = layerWhere + ", state " + Quote(state.name);
        CheckKeys(json, where, {"name", "clip", "speed", "hooks"});
        for (const AnimState& other : layer.states)
        {
            if (other.name == state.name)
            {
                Fail(where, "duplicate state name " + Quote(state.name));
            }
        }
        const auto clip = json.find("clip");
        if (clip != json.end() && clip->is_string())
        {
            const std::string& name = clip->get_ref<const std::string&>();
            // The search stops at the mark, so the name of an inline clip read earlier counts as
            // unknown here.
            const auto shared = m_data.clips.begin() + static_cast<std::ptrdiff_t>(m_sharedClips);
            const auto found =
                std::find_if(m_data.clips.begin(), shared, [&](const AnimClip& c) { return c.name == name; });
            if (found == shared)
            {
                Fail(where, "unknown clip " + Quote(name));
            }
            state.clip = static_cast<int>(found - m_data.clips.begin());
        }
        else if (clip != json.end() && clip->is_object())
        {
            // ReadClip finishes before the clip is appended, so the duplicate check does not meet
            // the clip itself. The state keeps an index because later appends may move the clips
            // in memory.
            m_data.clips.push_back(ReadClip(*clip, where + ", clip", state.name));
            state.clip = static_cast<int>(m_data.clips.size() - 1);
        }
        else if (clip != json.end())
        {
            // Any other type ends here, an explicit null included; only leaving the key out gives
            // a state without frames, with clip at -1.
            Fail(where, "wrong type: 'clip' must be a clip name or a clip object");
        }
        state.speed = Number(json, "speed", where, 1.0f);
        if (state.speed < 0.0f)
        {
            Fail(where, "'speed' must not be negative");
        }
        for (const Json& hook : Array(json, "hooks", where, false))
        {
            if (!hook.is_string() || hook.get_ref<const std::string&>().empty())
            {
                Fail(where, "wrong type: every hook must be a class name");
            }
            // Only the form of the name is checked here. Whether such a hook exists comes out when
            // Animator::HookFor first tries to create it, and that only logs a warning.
            state.hooks.push_back(hook.get<std::string>());
        }
        return state;
    }

    // The caller has already read the target name for its messages and passes it in. The layer's
    // states must be complete by now, since the name is resolved to an index here.
    AnimTransition ReadTransition(const Json& json, const std::string& where, const AnimLayer& layer,
                                  const std::string& to) const
    {
        AnimTransition transition;
        transition.to = FindState(layer, to, where, "unknown target state ");
        transition.hasExitTime = Bool(json, "hasExitTime", where, false);
        transition.exitTime = Number(json, "exitTime", where, 1.0f);
        if (transition.exitTime < 0.0f)
        {
            Fail(where, "'exitTime' must not be negative");
        }
        const Json& conditions = Array(json, "conditions", where, false);
        for (std::size_t i = 0; i < conditions.size(); ++i)
        {
            // Messages count from 1, so conditions[0] is reported as "condition 1".
            transition.conditions.push_back(
                ReadCondition(conditions[i], where + ", condition " + std::to_string(i + 1)));
        }
        // An "exitTime" without "hasExitTime": true does not count, so a transition with only
        // "exitTime": 0.5 fails here.
        if (transition.conditions.empty() && !transition.hasExitTime)
        {
            Fail(where, "needs a condition or an exit time");
        }
        return transition;
    }

    AnimCondition ReadCondition(const Json& json, const std::string& where) const
    {
        ExpectObject(json, where);
        const std::string name = String(json, "param", where);
        const std::string at = where + " on " + Quote(name);
        CheckKeys(json, at, {"param", "equals", "greater", "less"});
        AnimCondition condition;
        condition.parameter = m_data.ParameterIndex(name);
        if (condition.parameter < 0)
        {
            Fail(at, "unknown parameter " + Quote(name));
        }
        // Counts the tests present. "greater" and "less" together make 2 and fail; a range needs
        // two conditions on the same parameter.
        const int tests = static_cast<int>(json.contains("equals")) +
                          static_cast<int>(json.contains("greater")) +
                          static_cast<int>(json.contains("less"));
        if (tests != 1)
        {
            Fail(at, "needs exactly one of 'equals', 'greater' or 'less'");
        }
        // Exactly one test is present by now, so if it is neither "equals" nor "greater" it must
        // be "less".
        const char* key = json.contains("equals") ? "equals" : json.contains("greater") ? "greater" : "less";
        condition.op = json.contains("equals")    ? AnimConditionOp::Equals
                       : json.contains("greater") ? AnimConditionOp::Greater
                                                  : AnimConditionOp::Less;
        const Json& value = json.at(key);
        const AnimParameter& param = m_data.parameters[static_cast<std::size_t>(condition.parameter)];
        const std::string kind = std::string(TypeName(param.type)) + " parameter " + Quote(name);
        // The parameter's declared type decides which tests and values are legal, and only the
        // threshold field of that type is filled.
        switch (param.type)
        {
        case AnimParamType::Bool:
            if (condition.op != AnimConditionOp::Equals || !value.is_boolean())
            {
                Fail(at, "wrong type: " + kind + " takes 'equals' true or false");
            }
            condition.boolValue = value.get<bool>();
            break;
        case AnimParamType::Float:
            // A whole number such as 1 passes as well, since the JSON library counts integers as
            // numbers.
            if (condition.op == AnimConditionOp::Equals || !value.is_number())
            {
                Fail(at, "wrong type: " + kind + " takes 'greater' or 'less' a number");
            }
            condition.floatValue = value.get<float>();
            break;
        case AnimParamType::Int:
            // No test on op is needed, because an int parameter accepts all three.
            if (!IsInt(value))
            {
                Fail(at, "wrong type: " + kind + " takes 'equals', 'greater' or 'less' an integer");
            }
            condition.intValue = value.get<int>();
            break;
        }
        return condition;
    }

    // Returns the first state with exactly this name. The caller supplies the start of the
    // message, so one lookup serves default, source and target states.
    int FindState(const AnimLayer& layer, const std::string& name, const std::string& where,
                  const std::string& what) const
    {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
        {
            if (layer.states[i].name == name)
            {
                return static_cast<int>(i);
            }
        }
        // Nothing is returned after this line, so the method relies on Fail never coming back.
        Fail(where, what + Quote(name));
    }

    // Filled step by step and consulted for lookups and duplicate checks while it grows.
    AnimatorControllerData m_data;
    // Only the file's shared clips can be named by a state; inline clips belong to their state.
    std::size_t m_sharedClips = 0;
};

} // namespace

// Uses a fresh Reader per call, so no names or clips carry over from one controller to the next.
AnimatorControllerData ReadAnimatorController(const nlohmann::json& root, const std::string& source)
{
    return Reader(source).Read(root);
}

} // namespace engine
