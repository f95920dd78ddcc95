#pragma once

#include <cstdint>
#include <map>
#include <memory>

class Object;
class Transform;
class TypeTree;

// One bound target of a curve: which object, which value in it and how to write it. `kind`'s low 4 bits give the
// kind, bits 4 to 27 a sub-index (blend-shape index or shader property ID), bits 28 to 31 a component number.
struct BoundCurveSlot {
    enum Kind : uint32_t {
        kUnbound = 0,
        kPosition = 1,
        kRotation = 2,
        kScale = 3,
        kFloatField = 5,
        kBoolField = 6,
        kBlendShape = 7,
        kActiveFlag = 8,
        kMaterialReference = 9,
        kSpriteReference = 10,
        kMaterialFloat = 11,
        kMaterialComponent = 12,
        kMaterialScaleOffset = 13,
    };
    int32_t targetInstanceID = 0;
    uintptr_t value = 0; // address of the value; the material index for kinds 11 to 13
    uint32_t kind = kUnbound;
    uint32_t stateMask = 0;
    Object* target = nullptr;

    uint32_t GetKind() const { return kind & 0xF; }
    uint32_t GetSubIndex() const { return (kind >> 4) & 0xFFFFFF; }
    uint32_t GetComponent() const { return kind >> 28; }
};

// Turns a curve's (class ID, attribute) on one object into a bound value: the transform's local position, rotation
// and scale, a game object's active flag, blend-shape weights, material properties reached through a renderer, and
// float, boolean and object-reference fields of any other component found through its class's type tree (cached per
// class; script behaviours get a fresh tree each time, since every script has its own fields). Main thread.
class CurveTargetResolver {
public:
    CurveTargetResolver();
    ~CurveTargetResolver();

    // True when the attribute names an animatable value of the target.
    bool ResolveAttribute(int32_t classID, Object& target, const char* attribute, uintptr_t& value, uint32_t& kind);
    // Binds one curve below root; fills everything but the state mask.
    bool BindKey(const char* path, int32_t classID, const char* attribute, Object* script, Transform& root,
                 BoundCurveSlot& slot);

    // The material attribute grammar: "[index].name.suffix"; false outside it.
    static bool ParseMaterialAttribute(const char* attribute, int& materialIndex, uint32_t& kind);

private:
    bool ResolveThroughTypeTree(int32_t classID, Object& target, const char* attribute, uintptr_t& value,
                                uint32_t& kind);
    std::map<int32_t, std::unique_ptr<TypeTree>> m_TypeTrees;
};

// Null before engine start-up and after clean-up.
CurveTargetResolver* GetCurveTargetResolver();
// Writes x into the slot by its kind; true when a value was handed on.
bool SetCurveSlotFloat(const BoundCurveSlot& slot, float x);
// Kinds 5 and 6: the target's AwakeFromLoad with mode 16.
void NotifyCurveSlotOwner(const BoundCurveSlot& slot);
// Finds the object a curve of classID animates on the transform's game object (class 21: its renderer; class 1: the
// game object); null when none.
Object* FindCurveTargetObject(Transform& transform, int32_t classID, Object* script);
