#pragma once

#include "engine/particles/ParticleArrays.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

// The script-facing particle system and its renderer. Their members call the internal calls of
// engine/particles/ParticleSystemBindings.cpp; Play, Stop and Clear reach the systems below this one (through
// children that have one) unless told not to. engine_particles leaves linking engine_render_script (the script
// Renderer) to the programs, which link it whole.
namespace TavroEngine {

class ParticleSystem : public Component {
    TAVRO_SCRIPT_CLASS(ParticleSystem, Component)

    // The engine's particle record, exchanged whole with GetParticles and SetParticles, with the accessors scripts
    // use. Rotation is set in degrees and kept in radians.
    struct Particle : ::ParticleRecord {
        Vector3 position() const { return Vector3(m_Position.x, m_Position.y, m_Position.z); }
        void set_position(const Vector3& value) { m_Position = Vector3f(value.x, value.y, value.z); }
        void set_velocity(const Vector3& value) { m_Velocity = Vector3f(value.x, value.y, value.z); }
        float lifetime() const { return m_Lifetime; }
        void set_axisOfRotation(const Vector3& value) { m_AxisOfRotation = Vector3f(value.x, value.y, value.z); }
        void set_rotation(float degrees) { m_Rotation = degrees * 0.017453292f; }
    };

    void set_startDelay(float value);
    bool loop();
    float duration();
    void set_playbackSpeed(float value);
    int32_t particleCount();
    void set_enableEmission(bool value);
    float startSpeed();
    void set_startSpeed(float value);
    float startSize();
    void set_startSize(float value);
    float startLifetime();
    void set_startLifetime(float value);
    Color startColor();
    void set_startColor(const Color& value);
    // The number of particles copied (at most the array's length).
    int32_t GetParticles(const Ref<System::Array<Particle>>& particles);
    void SetParticles(const Ref<System::Array<Particle>>& particles, int32_t size);

    void Play() { Play(true); }
    void Stop() { Stop(true); }
    void Clear() { Clear(true); }
    void Play(bool withChildren);
    void Stop(bool withChildren);
    void Clear(bool withChildren);
    // The root first, then the systems of its descendants depth-first, descending only through children that have a
    // system; null for a null or destroyed root.
    static Ref<System::Array<Obj<ParticleSystem>>> GetParticleSystems(const Obj<ParticleSystem>& root);

private:
    void Internal_Play();
    void Internal_Stop();
    void Internal_Clear();
};

class ParticleSystemRenderer : public Renderer {
    TAVRO_SCRIPT_CLASS(ParticleSystemRenderer, Renderer)

    float lengthScale();
    void set_lengthScale(float value);
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::ParticleSystem::Particle)
