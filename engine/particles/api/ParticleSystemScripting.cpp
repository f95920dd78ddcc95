/*
 * Forwards the script-facing particle system and its renderer to the engine: a property method
 * holds a static call object bound to a signature string and passes `this` as the first argument.
 * Play, Stop and Clear go through ForEachSystem, which runs a private single-system call on this
 * system alone or on the array GetParticleSystems collects. The tail registers the classes and the
 * particle struct with the script runtime and defines the shortcuts that lead from a component or
 * game object to its system.
 */
#include "engine/particles/api/ParticleSystemScripting.h"

#include <vector>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// Particle may add accessors to the record but no fields or virtual functions: array elements are
// laid out at sizeof(Particle), so one extra float would shift each element after the first away
// from where the engine expects it.
static_assert(sizeof(ParticleSystem::Particle) == sizeof(::ParticleRecord), "exchanged whole with the engine");

// The function pointer type and the signature text are written separately and the compiler can't
// compare them, so change both together. `signature` must be a string literal, since it is joined
// to the class prefix by literal concatenation. Commas inside the parameter list's parentheses
// don't split the macro argument.
#define TAVRO_PARTICLE_CALL(Type, signature) static InternalCall<Type> s_Call("TavroEngine.ParticleSystem::" signature)

void ParticleSystem::set_startDelay(float value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, float), "set_startDelay(System.Single)");
    s_Call.Get()(this, value);
}
bool ParticleSystem::loop() {
    // The accessor drops the `get_` prefix in C++, but the signature keeps it.
    TAVRO_PARTICLE_CALL(bool (*)(ParticleSystem*), "get_loop()");
    return s_Call.Get()(this);
}
float ParticleSystem::duration() {
    TAVRO_PARTICLE_CALL(float (*)(ParticleSystem*), "get_duration()");
    return s_Call.Get()(this);
}
void ParticleSystem::set_playbackSpeed(float value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, float), "set_playbackSpeed(System.Single)");
    s_Call.Get()(this, value);
}
int32_t ParticleSystem::particleCount() {
    TAVRO_PARTICLE_CALL(int32_t (*)(ParticleSystem*), "get_particleCount()");
    return s_Call.Get()(this);
}
void ParticleSystem::set_enableEmission(bool value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, bool), "set_enableEmission(System.Boolean)");
    s_Call.Get()(this, value);
}
float ParticleSystem::startSpeed() {
    TAVRO_PARTICLE_CALL(float (*)(ParticleSystem*), "get_startSpeed()");
    return s_Call.Get()(this);
}
void ParticleSystem::set_startSpeed(float value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, float), "set_startSpeed(System.Single)");
    s_Call.Get()(this, value);
}
float ParticleSystem::startSize() {
    TAVRO_PARTICLE_CALL(float (*)(ParticleSystem*), "get_startSize()");
    return s_Call.Get()(this);
}
void ParticleSystem::set_startSize(float value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, float), "set_startSize(System.Single)");
    s_Call.Get()(this, value);
}
float ParticleSystem::startLifetime() {
    TAVRO_PARTICLE_CALL(float (*)(ParticleSystem*), "get_startLifetime()");
    return s_Call.Get()(this);
}
void ParticleSystem::set_startLifetime(float value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, float), "set_startLifetime(System.Single)");
    s_Call.Get()(this, value);
}
Color ParticleSystem::startColor() {
    // A `Color&` in the signature is a pointer on the C++ side; the colour comes back through it
    // instead of as a return value.
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, Color*), "INTERNAL_get_startColor(TavroEngine.Color&)");
    Color color;
    s_Call.Get()(this, &color);
    return color;
}
void ParticleSystem::set_startColor(const Color& value) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, Color*), "INTERNAL_set_startColor(TavroEngine.Color&)");
    // The call takes a non-const pointer, so it gets a local copy and the caller's colour can't be
    // written through.
    Color copy = value;
    s_Call.Get()(this, &copy);
}
int32_t ParticleSystem::GetParticles(const Ref<System::Array<Particle>>& particles) {
    TAVRO_PARTICLE_CALL(int32_t (*)(ParticleSystem*, System::Array<Particle>*),
                        "GetParticles(TavroEngine.ParticleSystem/Particle[])");
    return s_Call.Get()(this, particles.Get());
}
// The count is separate from the array's length: 30 particles read into an array of 100 go back
// with size 30.
void ParticleSystem::SetParticles(const Ref<System::Array<Particle>>& particles, int32_t size) {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*, System::Array<Particle>*, int32_t),
                        "SetParticles(TavroEngine.ParticleSystem/Particle[],System.Int32)");
    s_Call.Get()(this, particles.Get(), size);
}
void ParticleSystem::Internal_Play() {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*), "Internal_Play()");
    s_Call.Get()(this);
}
void ParticleSystem::Internal_Stop() {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*), "Internal_Stop()");
    s_Call.Get()(this);
}
void ParticleSystem::Internal_Clear() {
    TAVRO_PARTICLE_CALL(void (*)(ParticleSystem*), "Internal_Clear()");
    s_Call.Get()(this);
}
#undef TAVRO_PARTICLE_CALL

namespace {

// Children with a system are added and descended into; a child without one ends the walk there.
void GetDirectParticleSystemChildrenRecursive(const Obj<Transform>& transform,
                                              std::vector<Obj<ParticleSystem>>& list) {
    const int32_t count = transform->childCount();
    for (int32_t i = 0; i < count; ++i) {
        Obj<Transform> child = transform->GetChild(i);
        Obj<ParticleSystem> system = child->gameObject()->GetComponent<ParticleSystem>();
        if (system) {
            // Added before descending, so a parent precedes its descendants and siblings keep
            // child order: children A (with child A1) and B give A, A1, B.
            list.push_back(system);
            GetDirectParticleSystemChildrenRecursive(child, list);
        }
    }
}

// With children, the whole list is gathered before the first call, so nothing a call does changes
// which systems are visited.
template <class Call> void ForEachSystem(ParticleSystem& self, bool withChildren, Call call) {
    if (!withChildren) {
        call(self);
        return;
    }
    Ref<System::Array<Obj<ParticleSystem>>> systems = ParticleSystem::GetParticleSystems(Obj<ParticleSystem>(&self));
    // The array is null when the system tests as null or destroyed, so that case surfaces as a
    // script exception. The path without children skips this test.
    if (systems == nullptr)
        throw System::NullReferenceException();
    for (int32_t i = 0; i < systems->Length(); ++i)
        call(*(*systems)[i]);
}

} // namespace

Ref<System::Array<Obj<ParticleSystem>>> ParticleSystem::GetParticleSystems(const Obj<ParticleSystem>& root) {
    if (!root)
        return nullptr;
    // The root goes in unconditionally, so a non-null result has at least one element.
    std::vector<Obj<ParticleSystem>> list{root};
    GetDirectParticleSystemChildrenRecursive(root->transform(), list);
    // The array takes its length at creation, hence the vector that gathers the systems first.
    auto result = MakeRef<System::Array<Obj<ParticleSystem>>>(int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        (*result)[int32_t(i)] = list[i];
    return result;
}

void ParticleSystem::Play(bool withChildren) {
    // The lambda is written inside the member function because Internal_Play is private: it shares
    // the member's access, which ForEachSystem itself lacks.
    ForEachSystem(*this, withChildren, [](ParticleSystem& s) { s.Internal_Play(); });
}
void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& s) { s.Internal_Stop(); });
}
void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& s) { s.Internal_Clear(); });
}

float ParticleSystemRenderer::lengthScale() {
    // Spelled out in full because the macro's prefix names ParticleSystem, not the renderer.
    static InternalCall<float (*)(ParticleSystemRenderer*)> s_Call(
        "TavroEngine.ParticleSystemRenderer::get_lengthScale()");
    return s_Call.Get()(this);
}
void ParticleSystemRenderer::set_lengthScale(float value) {
    static InternalCall<void (*)(ParticleSystemRenderer*, float)> s_Call(
        "TavroEngine.ParticleSystemRenderer::set_lengthScale(System.Single)");
    s_Call.Get()(this, value);
}

TAVRO_REGISTER_SCRIPT_CLASS(ParticleSystem, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ParticleSystemRenderer, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<ParticleSystem> Component::particleSystem() {
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_particleSystem()");
    // The engine call is typed as returning a plain Component, so the result is wrapped as one and
    // then converted.
    return Obj<Component>(s_Call.Get()(this)).As<ParticleSystem>();
}

Obj<ParticleSystem> GameObject::particleSystem() {
    // A separate call from the Component shortcut, since the receiver passed as `this` is a
    // GameObject.
    static InternalCall<Component* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_particleSystem()");
    return Obj<Component>(s_Call.Get()(this)).As<ParticleSystem>();
}

} // namespace TavroEngine

// Stands outside the namespace, so its names are qualified. The nested type is written with a
// slash, the same spelling the GetParticles and SetParticles signatures use.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::ParticleSystem::Particle, "TavroEngine", "ParticleSystem/Particle",
                           TavroEngine::kEngineAssembly) {}
