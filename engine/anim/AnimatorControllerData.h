#pragma once

// Animator controller files (assets/anim/*.json). One JSON object; every key not listed here is an error,
// so a misspelt key fails the load instead of being ignored. assets/anim/example.json shows them all.
//
// {
//   "parameters": [                               // optional; names unique across all kinds
//     { "name": "Speed", "type": "float", "default": 0.0 },   // "default" optional: false / 0 / 0
//     { "name": "Jump",  "type": "bool" },
//     { "name": "Combo", "type": "int",   "default": 0 }
//   ],
//   "clips": [                                    // optional; clips that several states may share
//     { "name": "Player_idle", "frames": ["player_idle_0", "player_idle_1"],   // sprite names, >= 1
//       "frameRate": 8,                           // frames per second, > 0; optional, default 12
//       "loop": true,                             // optional, default true
//       "events": [ { "time": 0.0, "method": "MoveSoundGenerator" } ] }       // 0 <= time <= length
//   ],
//   "layers": [                                   // at least one; layer index = position here
//     { "name": "Base",
//       "weight": 1.0,                            // 0..1; optional: 1 for layer 0, 0 for the others
//       "defaultState": "Player_idle",            // optional: the first state
//       "states": [                               // at least one; names unique within the layer
//         { "name": "Player_idle",
//           "clip": "Player_idle",                // a clip name, an inline clip object (its "name"
//                                                 // defaults to the state's name), or omitted: no frames
//           "speed": 1.0,                         // playback rate, >= 0; optional, default 1
//           "hooks": ["PlayerJumpBehaviour"] }    // optional; state hook class names, run by the caller
//       ],
//       "transitions": [                          // optional; checked in this order
//         { "from": "Player_idle", "to": "Player_run",
//           "conditions": [ { "param": "Speed", "greater": 0.01 } ],   // all must hold
//           "hasExitTime": false,                 // optional, default false
//           "exitTime": 1.0 }                     // normalised time of "from", >= 0; default 1
//       ],
//       "anyState": [                             // optional; checked before "transitions"
//         { "to": "Player_die", "conditions": [ { "param": "Die", "equals": true } ],
//           "toSelf": false }                     // optional: may it restart the current state?
//       ] }
//   ]
// }
//
// A condition names one parameter and exactly one test: bool "equals" true/false; float "greater" or
// "less" a number; int "equals", "greater" or "less" an integer. A transition needs at least one
// condition or an exit time, otherwise it would fire on every update. Transitions are instant.

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimDataError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine
{

/// The kind of an animator parameter.
enum class AnimParamType
{
    Bool,
    Float,
    Int,
};

/// A named animator parameter and its value at start. Only the field of its kind is meaningful.
struct AnimParameter
{
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

/// The test a condition applies to its parameter's current value.
enum class AnimConditionOp
{
    Equals,  ///< bool or int
    Greater, ///< float or int, strict
    Less,    ///< float or int, strict
};

/// One test of a transition; the threshold field used is the one of the parameter's kind.
struct AnimCondition
{
    /// Index into AnimatorControllerData::parameters.
    int parameter = 0;
    AnimConditionOp op = AnimConditionOp::Equals;
    bool boolValue = false;
    float floatValue = 0.0f;
    int intValue = 0;
};

/// An instant change of state within one layer.
struct AnimTransition
{
    /// Index into the layer's states.
    int to = 0;
    /// All must hold for the transition to fire.
    std::vector<AnimCondition> conditions;
    /// When true, the source state's normalised time must also have reached `exitTime`.
    bool hasExitTime = false;
    /// Normalised time of the source state (1 = one full play of its clip).
    float exitTime = 1.0f;
    /// Any-state transitions only: whether it may fire while its target is already the current state.
    bool toSelf = false;
};

/// A node of a layer's state machine.
struct AnimState
{
    std::string name;
    /// Index into AnimatorControllerData::clips, or -1 for a state that shows no frames.
    int clip = -1;
    /// Playback rate multiplier, >= 0.
    float speed = 1.0f;
    /// State hook class names, in file order; the caller runs them.
    std::vector<std::string> hooks;
    /// Transitions out of this state, in file order.
    std::vector<AnimTransition> transitions;
};

/// An independent state machine whose frames are shown according to its weight.
struct AnimLayer
{
    std::string name;
    /// Weight at start, 0..1.
    float defaultWeight = 1.0f;
    std::vector<AnimState> states;
    /// Index into `states`.
    int defaultState = 0;
    /// Checked before the current state's transitions, in file order.
    std::vector<AnimTransition> anyState;
};

/// An immutable animator controller: shared by every runtime that plays it.
struct AnimatorControllerData
{
    /// Where the data came from, for messages.
    std::string source;
    std::vector<AnimParameter> parameters;
    std::vector<AnimClip> clips;
    std::vector<AnimLayer> layers;

    /// Index of the parameter named `name`, or -1.
    int ParameterIndex(const std::string& name) const;
    /// Index of the layer named `name`, or -1.
    int LayerIndex(const std::string& name) const;
    /// Index of the state named `name` within layer `layer`, or -1 (also for a bad layer index).
    int StateIndex(int layer, const std::string& name) const;

    /// Reads and validates a controller file. Throws AnimDataError naming the file and the fault.
    static AnimatorControllerData LoadFile(const std::filesystem::path& path);
    /// Parses and validates controller JSON text; `source` names it in error messages.
    /// Throws AnimDataError.
    static AnimatorControllerData Parse(const std::string& text, const std::string& source);
};

} // namespace engine
