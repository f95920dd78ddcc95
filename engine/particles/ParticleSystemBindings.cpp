// The native halves of the script classes ParticleSystem and ParticleSystemRenderer. Each ParticleSystem call first
// finishes the particle jobs of the frame (script code may read particles while they run), then resolves its object
// (raising for a dead wrapper), then acts.
#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleSystemRendererComponent.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Component.h"
#include "engine/script/bindings/BindingSupport.h"

namespace {

using Wrapper = TavroEngine::ParticleSystem;
using RendererWrapper = TavroEngine::ParticleSystemRenderer;
using ParticleArray = System::Array<TavroEngine::ParticleSystem::Particle>;

// Setters need the sync as much as getters do: they write straight into the settings and modules
// of the system, which a running particle job may still be using. Going through here, rather than
// resolving the wrapper directly, is what gives each binding both steps in the right order.
ParticleSystem& Self(Wrapper* self) {
    ParticleSystem::SyncJobs();
    return ResolveOrRaise<ParticleSystem>(self);
}

void set_startDelay(Wrapper* self, float value) {
    Self(self).GetSettings().startDelay = value;
}
bool get_loop(Wrapper* self) {
    return Self(self).GetSettings().looping;
}
float get_duration(Wrapper* self) {
    return Self(self).GetSettings().lengthInSec;
}
void set_playbackSpeed(Wrapper* self, float value) {
    Self(self).GetSettings().speed = value;
}
int32_t get_particleCount(Wrapper* self) {
    // The limit is applied before the cast. A count of 3,000,000,000 is reported as 2147483647,
    // where a bare cast would give a negative number.
    return int32_t(std::min<size_t>(Self(self).GetParticleCount(), 0x7FFFFFFF));
}
void set_enableEmission(Wrapper* self, bool value) {
    ParticleSystem& system = Self(self);
    // Marks the system as no longer open to replay. The flag is raised on every call, even when
    // the value equals the one already stored.
    system.GetState().proceduralInvalidated = true;
    system.m_Emission.enabled = value;
}
float get_startSpeed(Wrapper* self) {
    // Only the scalar is read; no curve is evaluated here.
    return Self(self).m_Initial.startSpeed.scalar;
}
void set_startSpeed(Wrapper* self, float value) {
    ParticleSystem& system = Self(self);
    system.GetState().proceduralInvalidated = true;
    system.m_Initial.startSpeed.scalar = value;
    // Has to follow the scalar write, so that what is built takes in the new value and not the
    // previous one.
    system.m_Initial.startSpeed.BuildOptimizedCurves();
}
float get_startSize(Wrapper* self) {
    return Self(self).m_Initial.startSize.scalar;
}
// Unlike speed and lifetime, the size leaves the replay allowed: a replayed particle only takes the new size.
void set_startSize(Wrapper* self, float value) {
    ParticleSystem& system = Self(self);
    system.m_Initial.startSize.scalar = value;
    system.m_Initial.startSize.BuildOptimizedCurves();
}
float get_startLifetime(Wrapper* self) {
    return Self(self).m_Initial.startLifetime.scalar;
}
void set_startLifetime(Wrapper* self, float value) {
    ParticleSystem& system = Self(self);
    system.GetState().proceduralInvalidated = true;
    system.m_Initial.startLifetime.scalar = value;
    system.m_Initial.startLifetime.BuildOptimizedCurves();
}
// The colour goes back through a pointer instead of a return value. Dividing by 255 undoes the
// scaling in ParticleColorFromFloats: byte 128 becomes about 0.502, and setting that again gives
// 128.5, cut to 128.
void INTERNAL_get_startColor(Wrapper* self, TavroEngine::Color* value) {
    const ColorRGBA32 c = Self(self).m_Initial.startColor.maxColor;
    *NullCheckArgument(value) = TavroEngine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
void INTERNAL_set_startColor(Wrapper* self, TavroEngine::Color* value) {
    ParticleSystem& system = Self(self);
    NullCheckArgument(value);
    // Only maxColor changes. As with the size, proceduralInvalidated is left alone.
    system.m_Initial.startColor.maxColor = ParticleColorFromFloats(value->r, value->g, value->b, value->a);
}
void SetParticles(Wrapper* self, ParticleArray* particles, int32_t size) {
    ParticleSystem& system = Self(self);
    // A missing array is an empty one.
    const int32_t length = particles != nullptr ? particles->Length() : 0;
    // A negative or too large size means the whole array. With 10 elements, size 4 gives 4, while
    // -1 and 25 both give 10, and 0 stays 0. For a missing array each size ends at 0, so the null
    // pointer below always goes with a zero count.
    const int32_t count = size < 0 || size > length ? length : size;
    system.SetParticles(particles != nullptr ? particles->Data() : nullptr, size_t(count));
}
int32_t GetParticles(Wrapper* self, ParticleArray* particles) {
    ParticleSystem& system = Self(self);
    NullCheckArgument(particles);
    // The smaller of the two counts wins: 1000 particles and an array of 256 copy 256. The script
    // must go by the returned count, as the array may be longer.
    const size_t count = std::min<size_t>(system.GetParticleCount(), size_t(particles->Length()));
    system.GetParticles(particles->Data(), count);
    return int32_t(count);
}
void Internal_Play(Wrapper* self) {
    Self(self).Play(true);
}
void Internal_Stop(Wrapper* self) {
    Self(self).Stop();
}
void Internal_Clear(Wrapper* self) {
    Self(self).Clear(true);
}

// The wrapper must stand for a particle renderer itself: another component on the same game object raises.
ParticleRendererSettings& RendererSettings(RendererWrapper* self) {
    // Unlike Self, this does not wait for the particle jobs, so a binding added on top of it that
    // reads particles must sync first.
    return ResolveOrRaise<::ParticleSystemRenderer>(self).GetSettings();
}
float get_lengthScale(RendererWrapper* self) {
    return RendererSettings(self).m_LengthScale;
}
void set_lengthScale(RendererWrapper* self, float value) {
    RendererSettings(self).m_LengthScale = value;
}

} // namespace

ColorRGBA32 ParticleColorFromFloats(float r, float g, float b, float a) {
    auto channel = [](float v) -> uint8_t {
        // Takes infinity too. Exactly 1 falls through and gives 255.5, cut to 255, so the cast
        // below stays within a byte.
        if (v > 1.0f)
            return 255;
        // Written so that NaN lands on 0: converting NaN to an integer is undefined.
        if (!(v > 0.0f))
            return 0;
        // Adding one half rounds to nearest: 0.5 gives 128, where plain truncation would give 127.
        return uint8_t(v * 255.0f + 0.5f);
    };
    return ColorRGBA32(channel(r), channel(g), channel(b), channel(a));
}

void RegisterParticleSystemBindings() {
// The prefix and name are joined as adjacent string literals, so name must be a literal. The
// compiler does not check that it matches the function beside it.
#define TAVRO_PARTICLE_BIND(name, function) RegisterInternalCall("TavroEngine.ParticleSystem::" name, &function)
    TAVRO_PARTICLE_BIND("set_startDelay", set_startDelay);
    TAVRO_PARTICLE_BIND("get_loop", get_loop);
    TAVRO_PARTICLE_BIND("get_duration", get_duration);
    TAVRO_PARTICLE_BIND("set_playbackSpeed", set_playbackSpeed);
    TAVRO_PARTICLE_BIND("get_particleCount", get_particleCount);
    TAVRO_PARTICLE_BIND("set_enableEmission", set_enableEmission);
    TAVRO_PARTICLE_BIND("get_startSpeed", get_startSpeed);
    TAVRO_PARTICLE_BIND("set_startSpeed", set_startSpeed);
    TAVRO_PARTICLE_BIND("get_startSize", get_startSize);
    TAVRO_PARTICLE_BIND("set_startSize", set_startSize);
    TAVRO_PARTICLE_BIND("INTERNAL_get_startColor", INTERNAL_get_startColor);
    TAVRO_PARTICLE_BIND("INTERNAL_set_startColor", INTERNAL_set_startColor);
    TAVRO_PARTICLE_BIND("get_startLifetime", get_startLifetime);
    TAVRO_PARTICLE_BIND("set_startLifetime", set_startLifetime);
    TAVRO_PARTICLE_BIND("SetParticles", SetParticles);
    TAVRO_PARTICLE_BIND("GetParticles", GetParticles);
    TAVRO_PARTICLE_BIND("Internal_Play", Internal_Play);
    TAVRO_PARTICLE_BIND("Internal_Stop", Internal_Stop);
    TAVRO_PARTICLE_BIND("Internal_Clear", Internal_Clear);
#undef TAVRO_PARTICLE_BIND
    // Written out in full because the macro's prefix names the other script class.
    RegisterInternalCall("TavroEngine.ParticleSystemRenderer::get_lengthScale", &get_lengthScale);
    RegisterInternalCall("TavroEngine.ParticleSystemRenderer::set_lengthScale", &set_lengthScale);
}
