#pragma once

// Animator controllers, avatar masks and clip events for the content builder, from JSON descriptions.
//
// A controller description:
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Jump", "type": "trigger"}],
//    "masks": {"UpperBody": {"Hips/Spine": 1, "Hips/Spine/Head": 1}},
//    "layers": [{"name": "Base Layer", "weight": 1, "blending": "override" | "additive", "mask": "UpperBody",
//                "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "idle", "speed": 1, "loop": true,
//                            "transitions": [{"to": "Jump", "duration": 0.1, "offset": 0, "exitTime": 0.9,
//                                             "conditions": [{"parameter": "Jump", "mode": "if"}]}]},
//                           {"name": "Lean", "blendTree": {"parameter": "Lean",
//                                     "children": [{"threshold": -1, "clip": "lean_left"}, ...]}},
//                           {"name": "Steer", "blendTree": {"type": "freeformCartesian2d", "parameterX": "X",
//                                     "parameterY": "Y", "children": [{"position": [0, 1], "clip": "jump"}, ...]}}],
//                "anyState": [<transition>, ...]}]}
//
// Condition modes: "if" and "ifNot" (bools and triggers), "greater" and "less" (floats and ints, with "threshold"),
// "equals" and "notEqual" (ints). An avatar mask is a set of transform paths (below the animator) with weights; a
// layer with a mask plays only those transforms. Names are hashed as the animator hashes them, and every name goes
// into the controller's string table. The constant is built in the controller's own allocator and checked by the
// controller like loaded data.
//
// Clip events: [{"time": 0.4, "function": "OnJumpTop", "data": "", "float": 0, "int": 0}, ...] on one clip.
//
// Generic clips: the animator plays clips with sampled data; `MakeGenericClip` samples a clip's position, rotation
// and scale curves into that form (one frame per 1/sampleRate, bindings on the curves' transform paths).
//
// Errors name the description (`where`), the layer or state and the field. A controller that fails keeps no constant
// (what was built stays in its allocator until it goes); a clip keeps its curves whether sampling succeeds or not.

#include <map>
#include <string>

class AnimationClip;
class AnimatorController;
namespace ios {
struct JsonValue;
}

struct AnimatorDescriptionLimits {
    size_t maxParameters = 256;
    size_t maxLayers = 32;
    size_t maxStates = 512;
    size_t maxTransitions = 4096;
    size_t maxConditions = 64;
    size_t maxMaskPaths = 4096;
    size_t maxEvents = 4096;
    size_t maxFrames = 100000; // per clip when sampling
};

// Builds `controller`'s constant from `desc`, playing the named clips (each must be generic, see MakeGenericClip).
bool BuildAnimatorController(const ios::JsonValue& desc, const std::string& where,
                             const std::map<std::string, AnimationClip*>& clips, AnimatorController& controller,
                             std::string& error, const AnimatorDescriptionLimits& limits = {});

// Adds the described events to `clip` (kept in time order); times must lie within the clip's range.
bool AddClipEvents(const ios::JsonValue& events, const std::string& where, AnimationClip& clip, std::string& error,
                   const AnimatorDescriptionLimits& limits = {});

// Samples the clip's curves into its generic data and marks it generic.
bool MakeGenericClip(AnimationClip& clip, float sampleRate, bool loop, std::string& error,
                     const AnimatorDescriptionLimits& limits = {});
