#pragma once

#include <cstdint>
#include <vector>

class Component;
class GameObject;
class Object;
struct AnimatableField;

// What the binding layer needs from modules that sit beside it (meshes, renderers and materials, the script host).
// Whoever builds those connects them here at start-up; while a hook is empty the bindings it serves stay unbound
// (or, for writes, write nothing). Main thread.
struct AnimationBindingHooks {
    // Index of the first blend shape of the skinned mesh renderer's mesh with exactly this name; -1 when none.
    int (*getBlendShapeIndex)(Object* skinnedMeshRenderer, const char* name) = nullptr;
    // Stores one blend-shape weight (the renderer reports an index out of range itself).
    void (*setBlendShapeWeight)(Object* skinnedMeshRenderer, int index, float weight) = nullptr;
    // Whether `address` lies inside the script instance of the behaviour (false without an instance).
    bool (*isInsideScriptInstance)(Object* behaviour, const void* address) = nullptr;
    // The script class of the behaviour's instance (an opaque key for the per-script field tables) and the
    // instance's start address; null when the behaviour has no instance.
    const void* (*getScriptClass)(Object* behaviour) = nullptr;
    void* (*getScriptInstance)(Object* behaviour) = nullptr;
    // The animatable fields of the behaviour's script instance, unsorted: its serialized float and boolean fields
    // (kinds 5 and 6, inline value-type members under "field.member") and its top-level references to engine
    // objects (kind 9 with the engine class ID), offsets from the instance. When empty, the behaviour's type tree
    // is searched with data addresses instead.
    void (*collectScriptFields)(Object* behaviour, std::vector<AnimatableField>& out) = nullptr;
    // The address inside the behaviour's script instance of the serialized field at a "."-separated path (a
    // top-level field of the script class or its bases, then members of inline value types); null without an
    // instance or such a field. The legacy curve resolver binds script fields through it.
    const void* (*findScriptFieldAddress)(Object* behaviour, const char* path) = nullptr;
    // Read and write the engine-object reference held by the behaviour's script field at `address`: the referenced
    // object's instance ID (0 for null); the write stores the wrapper of the ID's object (null for a missing one)
    // and answers whether the stored reference changed.
    int32_t (*getScriptReference)(Object* behaviour, uintptr_t address) = nullptr;
    bool (*setScriptReference)(Object* behaviour, uintptr_t address, int32_t instanceID) = nullptr;
};

AnimationBindingHooks& GetAnimationBindingHooks();

// The target component of a curve of `classID` on the game object (GetComponentByClassIDOrScript): for class 114
// the first script behaviour whose script class is, or derives from, the class of `script` (null when `script` is
// not a script asset or names no class); otherwise the first component of the class or a derived one.
Component* FindComponentByClassIDOrScript(GameObject& gameObject, int32_t classID, Object* script);
