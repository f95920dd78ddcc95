#pragma once

#include <cstdint>
#include <vector>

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
    // Writes one material value on the renderer's own copy of material `materialIndex`: kind 11 a float property,
    // 12 a colour or vector component, 13 a texture scale-and-offset component. False when nothing was written (index
    // not below the material count, no material).
    bool (*setMaterialValue)(Object* renderer, int materialIndex, int kind, int propertyID, int component,
                             float value) = nullptr;
    // Whether `address` lies inside the script instance of the behaviour (false without an instance).
    bool (*isInsideScriptInstance)(Object* behaviour, const void* address) = nullptr;
    // The script class of the behaviour's instance (an opaque key for the per-script field tables) and the
    // instance's start address; null when the behaviour has no instance.
    const void* (*getScriptClass)(Object* behaviour) = nullptr;
    void* (*getScriptInstance)(Object* behaviour) = nullptr;
    // The animatable fields of the behaviour's script class (float and boolean fields by the CRC-32 of their names,
    // offsets from the instance), unsorted; when empty, the behaviour's type tree is searched instead.
    void (*collectScriptFields)(Object* behaviour, std::vector<AnimatableField>& out) = nullptr;
};

AnimationBindingHooks& GetAnimationBindingHooks();
