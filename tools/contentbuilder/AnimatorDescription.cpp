/*
 * Turns JSON descriptions into the constants an animator plays, and raw transform curves into
 * sampled clip data. BuildAnimatorController drives a Builder that reads parameters and masks
 * first, because the layers look them up by name, then builds each layer's states, blend trees and
 * transitions, and hands the finished constant to the controller. A clip needs sampled data before
 * a controller can use it, which MakeGenericClip supplies. The constants live in the allocator of
 * the controller or clip they belong to. Malformed input ends the work with false and an error
 * text that says where it was found.
 */
#include "tools/contentbuilder/AnimatorDescription.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/MuscleClip.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/kinetra/BlendTree.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/StateMachine.h"
#include "engine/animation/kinetra/ValueArray.h"
#include "platform/ios/JsonValue.h"

using ios::JsonValue;
using namespace kinetra;

namespace {

// A member of the wrong type looks the same as an absent one here. Callers that must tell the two
// apart ask Find first, as BlendTree does for "type".
const JsonValue* Member(const JsonValue& v, const char* key, JsonValue::Type type) {
    const JsonValue* m = v.Find(key);
    return m && m->type == type ? m : nullptr;
}

std::string Text(const JsonValue& v, const char* key) {
    const JsonValue* m = Member(v, key, JsonValue::Type::kString);
    return m ? m->string : std::string();
}

// A number member: absent gives `fallback`; present must be a finite number.
bool Number(const JsonValue& v, const char* key, float fallback, float& out) {
    // This uses Find and not Member, so that a value of the wrong type is refused instead of
    // quietly becoming the fallback. On false, out is left as it was.
    const JsonValue* m = v.Find(key);
    if (m == nullptr) {
        out = fallback;
        return true;
    }
    if (m->type != JsonValue::Type::kNumber || !std::isfinite(m->number) || std::fabs(m->number) > 1e9)
        return false;
    out = static_cast<float>(m->number);
    return true;
}

// The object is value-initialised in the allocator's memory, so plain fields the caller does not
// set start at zero. The allocator owns it; nothing here deletes it.
template <class T> T* New(memory::Allocator& a) {
    return new (a.Allocate(sizeof(T), alignof(T))) T();
}

// Copies the items into allocator memory and points the array at them. An empty list still
// reserves room for one element, so the data pointer is set to real storage while the count stays
// 0.
template <class T> void Fill(memory::Allocator& a, BlobArray<T>& array, const std::vector<T>& items) {
    array.m_Count = static_cast<uint32_t>(items.size());
    T* data = static_cast<T*>(a.Allocate(sizeof(T) * std::max<size_t>(items.size(), 1), alignof(T)));
    for (size_t i = 0; i < items.size(); ++i)
        new (&data[i]) T(items[i]);
    array.m_Data.Set(data);
}

// As Fill, but for arrays of pointers: each OffsetPtr is constructed in its final slot and only
// then set to its target, instead of being built elsewhere and copied in.
template <class T> void FillRefs(memory::Allocator& a, BlobArray<OffsetPtr<T>>& array, const std::vector<T*>& items) {
    array.m_Count = static_cast<uint32_t>(items.size());
    auto* data = static_cast<OffsetPtr<T>*>(
        a.Allocate(sizeof(OffsetPtr<T>) * std::max<size_t>(items.size(), 1), alignof(OffsetPtr<T>)));
    for (size_t i = 0; i < items.size(); ++i) {
        new (&data[i]) OffsetPtr<T>();
        data[i].Set(items[i]);
    }
    array.m_Data.Set(data);
}

// What conditions and blend trees need to know of a described parameter: the hash of its name and
// its value type code.
struct Parameter {
    uint32_t id;
    uint32_t type;
};

// The state of one controller build. The methods return false on the first problem and leave its
// text in error. Parameters and Masks must run before Layer, which reads their maps; used and
// transitionCount run on across all layers.
struct Builder {
    const std::map<std::string, AnimationClip*>& clips;
    AnimatorController& controller;
    const AnimatorDescriptionLimits& limits;
    std::string where;
    std::string error;
    memory::Allocator& a;
    std::map<std::string, Parameter> parameters;
    std::map<std::string, std::map<std::string, float>> masks;
    std::vector<AnimationClip*> used;
    size_t transitionCount = 0;

    // Only the first message is kept, so a caller further out cannot replace the precise cause.
    // The constant false lets a method fail and report in a single return statement.
    bool Fail(const std::string& at, const std::string& why) {
        if (error.empty())
            error = where + ": " + at + ": " + why;
        return false;
    }

    // The constants refer to names by hash, and the controller's table keeps the text for each
    // hash. A name given twice writes the same entry again.
    uint32_t Name(const std::string& name) {
        const uint32_t id = AnimationNameHash(name.c_str());
        controller.GetTOS()[id] = name;
        return id;
    }

    // A leaf playing the named clip (its duration the clip's length).
    bool Clip(const std::string& at, const std::string& name, uint32_t& id) {
        auto found = clips.find(name);
        if (name.empty() || found == clips.end() || found->second == nullptr)
            return Fail(at, "no clip named \"" + name + "\"");
        AnimationClip* clip = found->second;
        if (clip->GetMuscleClip() == nullptr)
            return Fail(at, "the clip \"" + name + "\" has no sampled data for the animator");
        // The id comes from the clip's own name, which may differ from the key it was looked up by
        // in the description.
        id = Name(clip->GetName());
        // A clip shared by several states is listed once, in the order of first use;
        // BuildAnimatorController passes this list to the controller.
        if (std::find(used.begin(), used.end(), clip) == used.end())
            used.push_back(clip);
        return true;
    }

    // Reads the parameters in two steps: the list is checked and gathered first, then the value
    // arrays are created from the complete list of types. Without a "parameters" member both
    // arrays stay null, and BuildAnimatorController puts empty ones in their place.
    bool Parameters(const JsonValue& desc) {
        const JsonValue* list = desc.Find("parameters");
        if (list == nullptr)
            return true;
        if (list->type != JsonValue::Type::kArray || list->array.size() > limits.maxParameters)
            return Fail("parameters", "a list of at most " + std::to_string(limits.maxParameters) + " parameters");
        std::vector<uint32_t> types;
        std::vector<std::pair<std::string, float>> defaults;
        for (const JsonValue& p : list->array) {
            const std::string name = p.type == JsonValue::Type::kObject ? Text(p, "name") : "";
            const std::string type = p.type == JsonValue::Type::kObject ? Text(p, "type") : "";
            const std::string at = "parameter " + name;
            if (name.empty())
                return Fail("parameters", "every parameter has a name");
            const uint32_t code = type == "float"     ? uint32_t(kFloatType)
                                  : type == "int"     ? kIntType
                                  : type == "bool"    ? kBoolType
                                  : type == "trigger" ? kTriggerType
                                                      : 0u;
            // Zero stands for an unknown type word, so this test relies on the four type codes
            // being nonzero.
            if (code == 0)
                return Fail(at, "type is \"float\", \"int\", \"bool\" or \"trigger\"");
            float value = 0;
            // Number refuses a boolean, so the second test lets one through; it becomes 1 or 0
            // just below. An absent default passes Number and gives 0.
            if (!Number(p, "default", 0, value) && !Member(p, "default", JsonValue::Type::kBool))
                return Fail(at, "default is a number or a boolean");
            if (const JsonValue* b = Member(p, "default", JsonValue::Type::kBool))
                value = b->boolean ? 1.0f : 0.0f;
            if (!parameters.emplace(name, Parameter{Name(name), code}).second)
                return Fail(at, "described twice");
            types.push_back(code);
            defaults.push_back({name, value});
        }
        ValueArrayConstant* constant = CreateValueArrayConstant(types.data(), static_cast<uint32_t>(types.size()), a);
        // The constant was created from the types alone, so each entry still needs the hash that
        // conditions and blend trees refer to.
        for (size_t i = 0; i < defaults.size(); ++i)
            constant->m_ValueArray[static_cast<uint32_t>(i)].m_ID = parameters[defaults[i].first].id;
        values = constant;
        defaultValues = CreateValueArray(*constant, a);
        for (size_t i = 0; i < defaults.size(); ++i) {
            // m_Index counts within the array of the value's own type, not within the parameter
            // list, so it must be read from the constant and cannot be replaced by i.
            const ValueConstant& v = constant->m_ValueArray[static_cast<uint32_t>(i)];
            const float x = defaults[i].second;
            if (v.m_Type == kFloatType)
                defaultValues->m_FloatValues.Get()[v.m_Index] = x;
            else if (v.m_Type == kIntType)
                defaultValues->m_IntValues.Get()[v.m_Index] = static_cast<int32_t>(std::lround(x));
            else
                defaultValues->m_BoolValues.Get()[v.m_Index] = x != 0;
        }
        return true;
    }

    // Gathers the named masks as weights by transform path. They become constants only when a
    // layer asks for one, so a mask no layer uses is checked but adds nothing to the controller.
    bool Masks(const JsonValue& desc) {
        const JsonValue* list = desc.Find("masks");
        if (list == nullptr)
            return true;
        if (list->type != JsonValue::Type::kObject)
            return Fail("masks", "an object of named masks");
        for (const auto& [name, paths] : list->object) {
            if (paths.type != JsonValue::Type::kObject || paths.object.size() > limits.maxMaskPaths)
                return Fail("mask " + name, "an object of transform paths and weights (at most " +
                                                std::to_string(limits.maxMaskPaths) + ")");
            std::map<std::string, float>& mask = masks[name];
            for (const auto& [path, weight] : paths.object) {
                // Written as a negated range so that a NaN, which fails every comparison, is
                // refused too.
                if (weight.type != JsonValue::Type::kNumber || !(weight.number >= 0 && weight.number <= 1))
                    return Fail("mask " + name, "the weight of " + path + " lies between 0 and 1");
                mask[path] = static_cast<float>(weight.number);
            }
        }
        return true;
    }

    // Appends the described conditions to out, which may already hold the exit-time condition. No
    // "conditions" member is fine here; Transition decides whether the total is enough.
    bool Conditions(const JsonValue& t, const std::string& at, std::vector<ConditionConstant*>& out) {
        const JsonValue* list = t.Find("conditions");
        if (list != nullptr && (list->type != JsonValue::Type::kArray || list->array.size() > limits.maxConditions))
            return Fail(at, "conditions are a list of at most " + std::to_string(limits.maxConditions));
        for (size_t i = 0; list && i < list->array.size(); ++i) {
            const JsonValue& c = list->array[i];
            // An entry that is not an object gets an empty name, which never matches because
            // Parameters refuses nameless parameters. The object-only reads below are therefore
            // reached with an object.
            const std::string parameter = c.type == JsonValue::Type::kObject ? Text(c, "parameter") : "";
            auto found = parameters.find(parameter);
            if (found == parameters.end())
                return Fail(at, "a condition names the parameter \"" + parameter + "\", which is not described");
            const std::string mode = Text(c, "mode");
            const uint32_t type = found->second.type;
            const bool boolish = type == kBoolType || type == kTriggerType;
            // The mode must suit the parameter's type: "if" and "ifNot" take booleans and
            // triggers, "greater" and "less" take floats and ints, and the equality modes take
            // ints only. A float with "equals" thus leaves code at 0 and is refused.
            uint32_t code = 0;
            if (mode == "if" && boolish)
                code = kConditionBoolTrue;
            else if (mode == "ifNot" && boolish)
                code = kConditionBoolFalse;
            else if (mode == "greater" && !boolish)
                code = kConditionGreater;
            else if (mode == "less" && !boolish)
                code = kConditionLess;
            else if (mode == "equals" && type == kIntType)
                code = kConditionIntEqual;
            else if (mode == "notEqual" && type == kIntType)
                code = kConditionIntNotEqual;
            if (code == 0)
                return Fail(at, "the mode \"" + mode + "\" does not apply to the parameter " + parameter);
            float threshold = 0;
            if (!Number(c, "threshold", 0, threshold))
                return Fail(at, "a condition's threshold is a number");
            auto* condition = New<ConditionConstant>(a);
            *condition = ConditionConstant{code, found->second.id, threshold, 0};
            out.push_back(condition);
        }
        return true;
    }

    // Builds one transition to a state of the same layer. The from text serves only the error
    // messages, which is why the any-state list can pass a label that is no state.
    bool Transition(const JsonValue& t, const std::string& layer, const std::string& from,
                    const std::map<std::string, uint32_t>& stateIndex, TransitionConstant*& out) {
        const std::string to = t.type == JsonValue::Type::kObject ? Text(t, "to") : "";
        const std::string at = layer + "/" + from + " -> " + to;
        // The count runs over the whole controller, any-state lists included, and also supplies
        // the ids, so the first transition built has id 1 and no two share one.
        if (++transitionCount > limits.maxTransitions)
            return Fail(at, "more than " + std::to_string(limits.maxTransitions) + " transitions");
        auto destination = stateIndex.find(to);
        if (destination == stateIndex.end())
            return Fail(at, "the destination is not a state of the layer");
        float duration = 0, offset = 0, exitTime = 0;
        if (!Number(t, "duration", 0, duration) || duration < 0 || !Number(t, "offset", 0, offset) || offset < 0 ||
            offset > 1 || !Number(t, "exitTime", 0, exitTime) || exitTime < 0)
            return Fail(at, "duration and exitTime are numbers of at least 0, offset lies between 0 and 1");
        std::vector<ConditionConstant*> conditions;
        // Presence matters here, not the value: "exitTime": 0 adds a condition with exit time 0,
        // while leaving the member out adds none. It goes in ahead of the described conditions.
        if (t.Find("exitTime") != nullptr) {
            auto* c = New<ConditionConstant>(a);
            *c = ConditionConstant{kConditionExitTime, 0, 0, exitTime};
            conditions.push_back(c);
        }
        if (!Conditions(t, at, conditions))
            return false;
        if (conditions.empty())
            return Fail(at, "a transition needs an exit time or a condition");
        out = New<TransitionConstant>(a);
        FillRefs(a, out->m_ConditionConstantArray, conditions);
        out->m_DestinationState = destination->second;
        out->m_ID = static_cast<uint32_t>(transitionCount);
        out->m_TransitionDuration = duration;
        out->m_TransitionOffset = offset;
        const JsonValue* atomic = Member(t, "atomic", JsonValue::Type::kBool);
        out->m_Atomic = atomic != nullptr && atomic->boolean;
        return true;
    }

    // A blend tree: a root over one leaf per child. "1d" (the default) places the children by rising thresholds on
    // one float parameter; the 2D types by distinct positions on two.
    bool BlendTree(const JsonValue& tree, const std::string& at, BlendTreeConstant*& out) {
        // A "type" that is present but not a string reads as empty and is refused below; only a
        // missing one means "1d".
        const std::string type = tree.Find("type") ? Text(tree, "type") : "1d";
        const uint32_t blendType = type == "1d"                      ? uint32_t(kBlend1d)
                                   : type == "simpleDirectional2d"   ? uint32_t(kBlendSimpleDirectional2d)
                                   : type == "freeformDirectional2d" ? uint32_t(kBlendFreeformDirectional2d)
                                   : type == "freeformCartesian2d"   ? uint32_t(kBlendFreeformCartesian2d)
                                                                     : 0xffffffffu;
        if (blendType == 0xffffffffu)
            return Fail(at, "a blend tree's type is \"1d\", \"simpleDirectional2d\", \"freeformDirectional2d\" or "
                            "\"freeformCartesian2d\"");
        const bool twoD = blendType != kBlend1d;
        // Looks up the parameter named by a member of the tree and gives its hash. A missing
        // member reads as an empty name, which matches no parameter, so it fails with the same
        // message.
        auto floatParameter = [&](const char* key, uint32_t& id) {
            auto found = parameters.find(Text(tree, key));
            if (found == parameters.end() || found->second.type != kFloatType)
                return Fail(at, std::string("a blend tree's \"") + key + "\" names a float parameter");
            id = found->second.id;
            return true;
        };
        auto* root = New<BlendTreeNodeConstant>(a);
        root->m_BlendType = blendType;
        if (!floatParameter(twoD ? "parameterX" : "parameter", root->m_BlendEventID) ||
            (twoD && !floatParameter("parameterY", root->m_BlendEventYID)))
            return false;
        const JsonValue* children = Member(tree, "children", JsonValue::Type::kArray);
        if (children == nullptr || children->array.size() < 2 || children->array.size() > 64)
            return Fail(at, "a blend tree has 2 to 64 children");
        // The root takes node 0, so the leaves start at 1. A tree of three children gets four
        // nodes and the child indices 1, 2 and 3.
        std::vector<BlendTreeNodeConstant*> nodes{root};
        std::vector<float> thresholds;
        std::vector<Float2> positions;
        std::vector<uint32_t> indices;
        for (const JsonValue& child : children->array) {
            if (child.type != JsonValue::Type::kObject)
                return Fail(at, "every blend-tree child is an object");
            if (twoD) {
                const JsonValue* p = Member(child, "position", JsonValue::Type::kArray);
                if (p == nullptr || p->array.size() != 2 || p->array[0].type != JsonValue::Type::kNumber ||
                    p->array[1].type != JsonValue::Type::kNumber || !std::isfinite(p->array[0].number) ||
                    !std::isfinite(p->array[1].number))
                    return Fail(at, "every 2D blend-tree child has a position [x, y]");
                const Float2 position{static_cast<float>(p->array[0].number), static_cast<float>(p->array[1].number)};
                // The comparison is made after narrowing to float, since the stored values are
                // what must differ: 0.1 and 0.1000000001 are two numbers in the text but one
                // float.
                for (const Float2& other : positions)
                    if (other.x == position.x && other.y == position.y)
                        return Fail(at, "two blend-tree children share a position");
                positions.push_back(position);
            } else {
                float threshold = 0;
                if (child.Find("threshold") == nullptr || !Number(child, "threshold", 0, threshold))
                    return Fail(at, "every blend-tree child has a numeric threshold");
                // Equal thresholds are refused as well: 0, 0.5, 0.5 fails at the third child.
                if (!thresholds.empty() && threshold <= thresholds.back())
                    return Fail(at, "blend-tree thresholds rise from child to child");
                thresholds.push_back(threshold);
            }
            auto* leaf = New<BlendTreeNodeConstant>(a);
            // A leaf's duration scales its clip's own length (negative plays it backwards); the runtime takes the
            // length from the clip, so the leaf keeps the plain pace.
            leaf->m_Duration = 1;
            if (!Clip(at, Text(child, "clip"), leaf->m_ClipID))
                return false;
            // Taken before the push, so it is the slot the leaf is about to fill. Indices and
            // thresholds or positions grow together, and entry k of each belongs to child k.
            indices.push_back(static_cast<uint32_t>(nodes.size()));
            nodes.push_back(leaf);
        }
        Fill(a, root->m_ChildIndices, indices);
        if (twoD) {
            auto* data = New<Blend2dDataConstant>(a);
            // The positions go in first, because the pair terms are computed from the data object
            // they are stored in.
            Fill(a, data->m_ChildPositionArray, positions);
            ComputeBlend2dPairTerms(*data, blendType, a);
            root->m_Blend2dData.Set(data);
        } else {
            auto* data = New<Blend1dDataConstant>(a);
            Fill(a, data->m_ChildThresholdArray, thresholds);
            root->m_Blend1dData.Set(data);
        }
        out = New<BlendTreeConstant>(a);
        FillRefs(a, out->m_NodeArray, nodes);
        return true;
    }

    // Builds one layer and its state machine. The outputs are set near the end, and weight,
    // blending and mask are checked after that, so they count only when the method returns true.
    bool Layer(const JsonValue& layer, uint32_t index, LayerConstant*& outLayer, StateMachineConstant*& outMachine) {
        const std::string name = layer.type == JsonValue::Type::kObject ? Text(layer, "name") : "";
        if (name.empty())
            return Fail("layers", "every layer has a name");
        const std::string at = "layer " + name;
        const JsonValue* states = Member(layer, "states", JsonValue::Type::kArray);
        if (states == nullptr || states->array.empty())
            return Fail(at, "a layer has a list of states");
        // A first pass gives every state its index before any transition is read, so a transition
        // may lead to a state described later or back to its own. It also proves each entry an
        // object with a name, which the second pass relies on.
        std::map<std::string, uint32_t> stateIndex;
        for (const JsonValue& s : states->array) {
            const std::string stateName = s.type == JsonValue::Type::kObject ? Text(s, "name") : "";
            if (stateName.empty())
                return Fail(at, "every state has a name");
            if (stateIndex.size() >= limits.maxStates)
                return Fail(at, "more than " + std::to_string(limits.maxStates) + " states");
            // The size is taken before the insertion, so states are numbered 0, 1, 2 in list
            // order. The second pass builds them in the same order, which keeps each
            // m_DestinationState pointing at the right one.
            if (!stateIndex.emplace(stateName, static_cast<uint32_t>(stateIndex.size())).second)
                return Fail(at + "/" + stateName, "described twice");
        }
        std::vector<StateConstant*> made;
        for (const JsonValue& s : states->array) {
            const std::string stateName = Text(s, "name");
            const std::string stateAt = at + "/" + stateName;
            std::vector<TransitionConstant*> transitions;
            const JsonValue* list = s.Find("transitions");
            if (list != nullptr && list->type != JsonValue::Type::kArray)
                return Fail(stateAt, "transitions are a list");
            for (size_t t = 0; list && t < list->array.size(); ++t) {
                TransitionConstant* transition = nullptr;
                if (!Transition(list->array[t], name, stateName, stateIndex, transition))
                    return false;
                transitions.push_back(transition);
            }
            // A state plays either a blend tree or a single clip wrapped in a tree of its own, so
            // what follows handles one shape only. With a "blendTree" object present, "clip" is
            // not read.
            BlendTreeConstant* tree = nullptr;
            if (const JsonValue* blend = Member(s, "blendTree", JsonValue::Type::kObject)) {
                if (!BlendTree(*blend, stateAt, tree))
                    return false;
            } else {
                uint32_t clipID = 0;
                if (!Clip(stateAt, Text(s, "clip"), clipID))
                    return false;
                tree = CreateSingleClipBlendTree(clipID, a); // its leaf at the clip's own pace
            }
            float speed = 1;
            if (!Number(s, "speed", 1, speed))
                return Fail(stateAt, "speed is a number");
            const JsonValue* loop = Member(s, "loop", JsonValue::Type::kBool);
            const BlendTreeConstant* trees[] = {tree};
            // A pointer to an array of mutable pointers does not convert to one of const pointers,
            // so the list is copied into the type the call takes.
            std::vector<const TransitionConstant*> constTransitions(transitions.begin(), transitions.end());
            // Three names are registered: the state's own, its path with the layer, such as
            // "Base.Run", and its tag, which is the empty string when none is given. A state loops
            // unless "loop" is false.
            made.push_back(CreateStateConstant(constTransitions.data(), static_cast<uint32_t>(transitions.size()),
                                               speed, false, false, 0, trees, 1, Name(stateName),
                                               Name(name + "." + stateName), Name(Text(s, "tag")),
                                               loop == nullptr || loop->boolean, a));
        }
        // These transitions start from no particular state, so they belong to the machine and not
        // to a state; their destinations are looked up in this layer's states like the others.
        std::vector<const TransitionConstant*> anyState;
        if (const JsonValue* list = layer.Find("anyState")) {
            if (list->type != JsonValue::Type::kArray)
                return Fail(at, "anyState is a list of transitions");
            for (const JsonValue& t : list->array) {
                TransitionConstant* transition = nullptr;
                if (!Transition(t, name, "Any State", stateIndex, transition))
                    return false;
                anyState.push_back(transition);
            }
        }
        // Without a "defaultState" member the layer begins in the first state of its list.
        uint32_t defaultState = 0;
        if (layer.Find("defaultState") != nullptr) {
            auto found = stateIndex.find(Text(layer, "defaultState"));
            if (found == stateIndex.end())
                return Fail(at, "the default state is not a state of the layer");
            defaultState = found->second;
        }
        std::vector<const StateConstant*> constStates(made.begin(), made.end());
        outMachine =
            CreateStateMachineConstant(constStates.data(), static_cast<uint32_t>(constStates.size()), defaultState,
                                       anyState.data(), static_cast<uint32_t>(anyState.size()), 1, a);
        outLayer = New<LayerConstant>(a);
        // Each layer has a machine of its own with the same index; BuildAnimatorController appends
        // the two in step, which keeps this number valid.
        outLayer->m_StateMachineIndex = index;
        outLayer->m_Binding = Name(name);
        // The first layer counts fully by default, and later ones stay at 0 until they are given a
        // weight.
        float weight = index == 0 ? 1.0f : 0.0f;
        if (!Number(layer, "weight", weight, weight) || weight < 0 || weight > 1)
            return Fail(at, "weight lies between 0 and 1");
        outLayer->m_DefaultWeight = weight;
        const std::string blending = layer.Find("blending") ? Text(layer, "blending") : "override";
        if (blending != "override" && blending != "additive")
            return Fail(at, "blending is \"override\" or \"additive\"");
        outLayer->m_LayerBlendingMode = blending == "additive" ? 1 : 0;
        if (layer.Find("mask") != nullptr) {
            auto mask = masks.find(Text(layer, "mask"));
            if (mask == masks.end())
                return Fail(at, "the mask \"" + Text(layer, "mask") + "\" is not described");
            // The paths are hashed with the same function MakeGenericClip uses for its bindings,
            // so a mask entry and a curve of the same transform path carry the same number.
            std::vector<SkeletonMaskElement> elements;
            for (const auto& [path, w] : mask->second)
                elements.push_back(SkeletonMaskElement{AnimationNameHash(path.c_str()), w});
            auto* skeletonMask = New<SkeletonMask>(a);
            Fill(a, skeletonMask->m_Data, elements);
            outLayer->m_SkeletonMask.Set(skeletonMask);
        }
        return true;
    }

    // These two must stay behind the members that BuildAnimatorController initialises by position,
    // so that they keep their null defaults. Null means that no parameters were described.
    ValueArrayConstant* values = nullptr;
    ValueArray* defaultValues = nullptr;
};

} // namespace

// Builds everything first and calls SetAsset and SetAnimationClips only once the whole description
// has been accepted. Names are entered in the controller's table as they are met, so a build that
// fails part way can leave some there.
bool BuildAnimatorController(const JsonValue& desc, const std::string& where,
                             const std::map<std::string, AnimationClip*>& clips, AnimatorController& controller,
                             std::string& error, const AnimatorDescriptionLimits& limits) {
    Builder b{clips, controller, limits, where, {}, controller.GetAllocator(), {}, {}, {}, 0};
    if (desc.type != JsonValue::Type::kObject) {
        error = where + ": a controller is described by an object";
        return false;
    }
    const JsonValue* layers = Member(desc, "layers", JsonValue::Type::kArray);
    if (!b.Parameters(desc) || !b.Masks(desc)) {
        error = b.error;
        return false;
    }
    if (layers == nullptr || layers->array.empty() || layers->array.size() > limits.maxLayers) {
        error = where + ": layers: a list of 1 to " + std::to_string(limits.maxLayers) + " layers";
        return false;
    }
    // The controller constant is created with value arrays in any case, so a description without
    // parameters gets arrays of length zero.
    if (b.values == nullptr) {
        b.values = CreateValueArrayConstant(nullptr, 0, b.a);
        b.defaultValues = CreateValueArray(*b.values, b.a);
    }
    std::vector<LayerConstant*> layerConstants;
    std::vector<StateMachineConstant*> machines;
    for (size_t i = 0; i < layers->array.size(); ++i) {
        LayerConstant* layer = nullptr;
        StateMachineConstant* machine = nullptr;
        if (!b.Layer(layers->array[i], static_cast<uint32_t>(i), layer, machine)) {
            error = b.error;
            return false;
        }
        layerConstants.push_back(layer);
        machines.push_back(machine);
    }
    ControllerConstant* constant = CreateControllerConstant(
        static_cast<uint32_t>(layerConstants.size()), layerConstants.data(), static_cast<uint32_t>(machines.size()),
        machines.data(), b.values, b.defaultValues, b.a);
    if (!controller.SetAsset(constant, 0)) {
        error = where + ": the controller refused the built constant";
        return false;
    }
    std::vector<PPtr<AnimationClip>> used;
    for (AnimationClip* clip : b.used)
        used.push_back(PPtr<AnimationClip>(clip));
    controller.SetAnimationClips(used);
    return true;
}

// Adds described events to those the clip already has. They are collected in made first, so one
// bad entry rejects the whole list and leaves the clip unchanged.
bool AddClipEvents(const JsonValue& events, const std::string& where, AnimationClip& clip, std::string& error,
                   const AnimatorDescriptionLimits& limits) {
    if (events.type != JsonValue::Type::kArray || events.array.size() > limits.maxEvents) {
        error = where + ": events are a list of at most " + std::to_string(limits.maxEvents);
        return false;
    }
    const auto range = clip.GetRange();
    std::vector<AnimationEvent> made;
    for (const JsonValue& e : events.array) {
        AnimationEvent event;
        const std::string function = e.type == JsonValue::Type::kObject ? Text(e, "function") : "";
        float time = 0, floatValue = 0, intValue = 0;
        // Number has already limited intValue to a magnitude of 1e9, so a whole value fits the
        // 32-bit cast below. The presence of "time" is tested separately, because Number would
        // accept its absence as 0.
        if (function.empty() || e.Find("time") == nullptr || !Number(e, "time", 0, time) ||
            !Number(e, "float", 0, floatValue) || !Number(e, "int", 0, intValue) || intValue != std::floor(intValue) ||
            std::fabs(intValue) > 2147483647.0f) {
            error = where + ": clip " + clip.GetName() +
                    ": an event has a function name, a time, and may have data, a float and a whole int";
            return false;
        }
        // The allowed span is the clip's range widened to include 0: for a clip from 0.5 to 2
        // seconds, times from 0 to 2 are accepted.
        if (time < std::min(range.first, 0.0f) || time > std::max(range.second, 0.0f)) {
            error = where + ": clip " + clip.GetName() + ": the event " + function + " lies outside the clip";
            return false;
        }
        event.time = time;
        event.functionName = function;
        event.data = Text(e, "data");
        event.floatParameter = floatValue;
        event.intParameter = static_cast<int32_t>(intValue);
        made.push_back(event);
    }
    std::stable_sort(made.begin(), made.end(),
                     [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    clip.m_Events.insert(clip.m_Events.end(), made.begin(), made.end());
    // The sort is stable and the new events were appended, so at equal times the earlier events
    // stay ahead. An existing event at 0.5 with new ones at 0.5 and 0.2 gives new 0.2, existing
    // 0.5, new 0.5.
    std::stable_sort(clip.m_Events.begin(), clip.m_Events.end(),
                     [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    return true;
}

// Samples the clip's position, rotation and scale curves at a fixed rate into one dense table,
// with bindings that say which transform each column drives. The rate and size checks come before
// the first change, so a clip refused by them stays as it was.
bool MakeGenericClip(AnimationClip& clip, float sampleRate, bool loop, std::string& error,
                     const AnimatorDescriptionLimits& limits) {
    if (!(sampleRate > 0 && sampleRate <= 1000)) {
        error = std::string("clip ") + clip.GetName() + ": the sample rate lies above 0 and at most 1000";
        return false;
    }
    const auto range = clip.GetRange();
    // A range that is not finite, or that ends before it starts, collapses to a single moment,
    // which still gives one frame.
    const float start = std::isfinite(range.first) ? range.first : 0.0f;
    const float stop = std::isfinite(range.second) && range.second > start ? range.second : start;
    // The length is rounded to whole frames, plus one for the frame at the start: 2 seconds at 30
    // frames a second give 61. Working in double lets the limits below be tested before the count
    // is narrowed to 32 bits.
    const double frames = std::floor((static_cast<double>(stop) - start) * sampleRate + 0.5) + 1;
    // Columns and not curves are counted: three for a position or scale, four for a rotation. This
    // must match the number of samplers pushed below, since it bounds the size of the table.
    size_t curveCount =
        3 * clip.m_PositionCurves.size() + 4 * clip.m_RotationCurves.size() + 3 * clip.m_ScaleCurves.size();
    if (frames > static_cast<double>(limits.maxFrames) ||
        frames * static_cast<double>(curveCount) > 64.0 * 1024 * 1024) {
        error = std::string("clip ") + clip.GetName() + ": too long to sample";
        return false;
    }
    const uint32_t frameCount = static_cast<uint32_t>(frames);
    std::vector<GenericBinding> bindings;
    // Columns: one sampler per curve component, in binding order (positions, rotations, scales).
    std::vector<std::function<float(float)>> columns;
    // Adds one binding for a whole curve, not for each component; the attribute is 1 for position,
    // 2 for rotation and 3 for scale. Each call must be followed by that curve's columns to keep
    // the two lists in step.
    auto bind = [&](const std::string& path, uint32_t attribute) {
        GenericBinding binding;
        binding.path = AnimationNameHash(path.c_str());
        binding.attribute = attribute;
        binding.classID = 4; // Transform
        bindings.push_back(binding);
    };
    for (const Vector3Curve& c : clip.m_PositionCurves) {
        bind(c.path, 1);
        // The sampler holds the curve by reference and k by value, so the clip's curve lists must
        // not change before the last use of columns, for the deltas. One position, one rotation
        // and one scale curve fill columns 0 to 2, 3 to 6 and 7 to 9.
        for (int k = 0; k < 3; ++k)
            columns.push_back([&c, k](float t) { return c.curve.EvaluateClamp(t)[k]; });
    }
    for (const QuaternionCurve& c : clip.m_RotationCurves) {
        bind(c.path, 2);
        // Components interpolated one by one do not keep unit length, so each sample is normalised
        // before its component is taken. A zero quaternion cannot be, and becomes the identity (0,
        // 0, 0, 1).
        for (int k = 0; k < 4; ++k)
            columns.push_back([&c, k](float t) {
                Quaternionf q = c.curve.EvaluateClamp(t);
                const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                return length > 0 ? q[k] / length : (k == 3 ? 1.0f : 0.0f);
            });
    }
    for (const Vector3Curve& c : clip.m_ScaleCurves) {
        bind(c.path, 3);
        for (int k = 0; k < 3; ++k)
            columns.push_back([&c, k](float t) { return c.curve.EvaluateClamp(t)[k]; });
    }
    // The table is stored frame by frame: with 10 columns, column 3 of frame 2 is sample 23.
    std::vector<float> samples(static_cast<size_t>(frameCount) * columns.size());
    for (uint32_t f = 0; f < frameCount; ++f) {
        // Rounding the frame count up can put the last frame past the end, so its time is held at
        // stop. A clip of 0.75 seconds at 2 frames a second has 3 frames, at 0, 0.5 and 0.75.
        const float t = std::min(stop, start + static_cast<float>(f) / sampleRate);
        for (size_t c = 0; c < columns.size(); ++c)
            samples[f * columns.size() + c] = columns[c](t);
    }
    clip.ClipWasModified(true); // drops any earlier sampled data
    ClipMuscleConstant* muscle = clip.GetOrCreateMuscleClip();
    if (muscle == nullptr) {
        error = std::string("clip ") + clip.GetName() + ": no memory for its sampled data";
        return false;
    }
    // The clip data, the samples and the deltas all come from the clip's own allocator, because
    // the muscle constant that points to them belongs to the clip.
    memory::Allocator& a = clip.GetClipAllocator();
    auto* data = New<kinetra::Clip>(a);
    data->m_DenseClip.m_FrameCount = static_cast<int32_t>(frameCount);
    data->m_DenseClip.m_CurveCount = static_cast<uint32_t>(columns.size());
    data->m_DenseClip.m_SampleRate = sampleRate;
    // Frame 0 was sampled at start, not at time 0, so the table has to carry that offset.
    data->m_DenseClip.m_BeginTime = start;
    Fill(a, data->m_DenseClip.m_SampleArray, samples);
    muscle->m_Clip.Set(data);
    // Each curve's value at the clip's start and stop: an additive layer plays differences to the start, and a
    // loop blend closes the loop on it.
    std::vector<kinetra::ValueDelta> deltas(columns.size());
    for (size_t c = 0; c < columns.size(); ++c)
        deltas[c] = kinetra::ValueDelta{columns[c](start), columns[c](stop)};
    Fill(a, muscle->m_ValueArrayDelta, deltas);
    muscle->m_StartTime = start;
    muscle->m_StopTime = stop;
    muscle->m_LoopTime = loop;
    // The stored size marks the clip as carrying muscle data (the animator plays only such clips) and lets a load
    // reserve the whole blob at once.
    clip.m_MuscleClipSize = kinetra::MuscleClipByteSize(*muscle);
    // Bindings from an earlier call are replaced, not extended. Their order must stay that of the
    // columns, because nothing else records which columns belong to which curve.
    clip.m_ClipBindingConstant.genericBindings.clear();
    for (const GenericBinding& binding : bindings)
        clip.m_ClipBindingConstant.genericBindings.push_back(binding);
    clip.m_AnimationType = AnimationClip::kGeneric;
    clip.m_SampleRate = sampleRate;
    // The clip is reported as changed once all fields agree. The argument is false this time,
    // since true would drop the data just built.
    clip.ClipWasModified(false);
    return true;
}
