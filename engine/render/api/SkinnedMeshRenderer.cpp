/*
 * Forwards each property of the skinned mesh renderer to the engine. Every accessor keeps a
 * function-local static InternalCall, identified by the script signature in its text, and calls it
 * with this as the first argument; no property value is stored here. Objects cross as raw
 * pointers, and bounds through a pointer to a local. The registrations at the end describe the
 * class and SkinQuality to the script runtime.
 */
#include "engine/render/api/SkinnedMeshRenderer.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<Mesh> SkinnedMeshRenderer::sharedMesh() {
    // The text must agree with the function type beside it. The compiler cannot compare the two,
    // so change both together.
    static InternalCall<Mesh* (*)(SkinnedMeshRenderer*)> s_Call("TavroEngine.SkinnedMeshRenderer::get_sharedMesh()");
    return Obj<Mesh>(s_Call.Get()(this));
}

Obj<Transform> SkinnedMeshRenderer::rootBone() {
    static InternalCall<Transform* (*)(SkinnedMeshRenderer*)> s_Call("TavroEngine.SkinnedMeshRenderer::get_rootBone()");
    return Obj<Transform>(s_Call.Get()(this));
}

void SkinnedMeshRenderer::set_rootBone(const Obj<Transform>& value) {
    static InternalCall<void (*)(SkinnedMeshRenderer*, Transform*)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::set_rootBone(TavroEngine.Transform)");
    s_Call.Get()(this, value.Get());
}

SkinQuality SkinnedMeshRenderer::quality() {
    static InternalCall<SkinQuality (*)(SkinnedMeshRenderer*)> s_Call("TavroEngine.SkinnedMeshRenderer::get_quality()");
    return s_Call.Get()(this);
}

void SkinnedMeshRenderer::set_quality(SkinQuality value) {
    static InternalCall<void (*)(SkinnedMeshRenderer*, SkinQuality)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::set_quality(TavroEngine.SkinQuality)");
    s_Call.Get()(this, value);
}

bool SkinnedMeshRenderer::updateWhenOffscreen() {
    static InternalCall<bool (*)(SkinnedMeshRenderer*)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::get_updateWhenOffscreen()");
    return s_Call.Get()(this);
}

void SkinnedMeshRenderer::set_updateWhenOffscreen(bool value) {
    static InternalCall<void (*)(SkinnedMeshRenderer*, bool)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::set_updateWhenOffscreen(System.Boolean)");
    s_Call.Get()(this, value);
}

// The bounds are not the call's return value: it fills a local through the pointer, as the & in
// the signature shows.
Bounds SkinnedMeshRenderer::localBounds() {
    static InternalCall<void (*)(SkinnedMeshRenderer*, Bounds*)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::INTERNAL_get_localBounds(TavroEngine.Bounds&)");
    Bounds value;
    s_Call.Get()(this, &value);
    return value;
}

void SkinnedMeshRenderer::set_localBounds(const Bounds& value) {
    static InternalCall<void (*)(SkinnedMeshRenderer*, Bounds*)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds(TavroEngine.Bounds&)");
    // The call takes a non-const pointer, so it gets a copy; whatever it writes there cannot reach
    // the caller's value.
    Bounds copy = value;
    s_Call.Get()(this, &copy);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) {
    static InternalCall<float (*)(SkinnedMeshRenderer*, int32_t)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::GetBlendShapeWeight(System.Int32)");
    return s_Call.Get()(this, index);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float value) {
    static InternalCall<void (*)(SkinnedMeshRenderer*, int32_t, float)> s_Call(
        "TavroEngine.SkinnedMeshRenderer::SetBlendShapeWeight(System.Int32,System.Single)");
    s_Call.Get()(this, index, value);
}

TAVRO_REGISTER_SCRIPT_CLASS(SkinnedMeshRenderer, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine

// Stands outside the namespace, as the matching declaration in the header does.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::SkinQuality, "TavroEngine", "SkinQuality", TavroEngine::kEngineAssembly) {
    using TavroEngine::SkinQuality;
    // Apart from Auto, each value equals its bone count: Bone4 is 4, and 3 has no entry.
    klass.EnumValue("Auto", SkinQuality::Auto);
    klass.EnumValue("Bone1", SkinQuality::Bone1);
    klass.EnumValue("Bone2", SkinQuality::Bone2);
    klass.EnumValue("Bone4", SkinQuality::Bone4);
}
