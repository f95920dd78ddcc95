#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/SerializeTraits.h"

// The curve lists of a clip hold these records: the curve plus what it animates. "path" is the transform path below
// the animated root, "attribute" the animated property, "classID" the animated component's class and "script" the
// script of a script behaviour (an instance ID in memory, a file reference in files). The stream order of a record
// differs from its member order (the curve first); every record keeps a run-time key hash (0 until the legacy binding
// computes it) that is never stored.

// A reference kept as an instance ID, stored as a file reference named after its target class.
struct AnimationObjectRef {
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

struct ScriptAssetRef : AnimationObjectRef {
    static const char* GetTypeString() { return "PPtr<ScriptAsset>"; }
};
struct ObjectRef : AnimationObjectRef {
    static const char* GetTypeString() { return "PPtr<Object>"; }
};

struct QuaternionCurve {
    std::string path;
    AnimationCurveQuat curve;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
        transfer.Align();
    }
};

struct Vector3Curve {
    std::string path;
    AnimationCurveVec3 curve;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "Vector3Curve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
        transfer.Align();
    }
};

struct FloatCurve {
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    ScriptAssetRef script;
    AnimationCurve curve;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Align();
        transfer.Transfer(path, "path");
        transfer.Align();
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

struct PPtrKeyframe {
    float time = 0.0f;
    ObjectRef value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

struct PPtrCurve {
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    ScriptAssetRef script;
    // The engine's array, as a keyframe curve's keys are: a read sizes it to exactly the stored count. Keys are read
    // one by one: a key is 12 bytes in the stream but holds an instance ID in memory.
    DynamicArray<PPtrKeyframe> curve{}; // braces: the array's default constructor is explicit, and `PPtrCurve{}` must build

    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Align();
        transfer.Transfer(path, "path");
        transfer.Align();
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

// The fewest bytes each record takes in a stream, so that a damaged count is refused before a list is sized to it,
// and whether it can hold a reference (the remap pass walks only those that can).
#define TAVRO_ANIMATION_RECORD_MINIMUM(Type, bytes, references)                                                       \
    template <> struct SerializeTraits<Type> {                                                                         \
        static const char* GetTypeString() { return Type::GetTypeString(); }                                           \
        template <class TransferFunction> static void Transfer(Type& data, TransferFunction& transfer) {               \
            data.Transfer(transfer);                                                                                   \
        }                                                                                                              \
        static constexpr bool kIsBasicType = false;                                                                    \
        static constexpr bool kMightContainPPtr = references;                                                          \
        static constexpr uint64_t kMinimumBinarySize = bytes;                                                          \
    };

TAVRO_ANIMATION_RECORD_MINIMUM(QuaternionCurve, 16, false)
TAVRO_ANIMATION_RECORD_MINIMUM(Vector3Curve, 16, false)
TAVRO_ANIMATION_RECORD_MINIMUM(FloatCurve, 32, true)
TAVRO_ANIMATION_RECORD_MINIMUM(PPtrKeyframe, 12, true)
TAVRO_ANIMATION_RECORD_MINIMUM(PPtrCurve, 24, true)
TAVRO_ANIMATION_RECORD_MINIMUM(ObjectRef, 8, true)
