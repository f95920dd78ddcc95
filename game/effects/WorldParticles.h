#pragma once

// Effects that rewrite their particle system's live particles every frame: Eff_ParticleWorldOffset gives them a
// velocity from the effect's last displacement (alone or relative to a reference object), so world-space particles
// stream behind; Eff_ParticleWorld_FollowingObject shifts them by a followed object's movement; Eff_Particle_Pos pins
// each to a marker transform (matched from the end), gives particles 6 to 17 set rotations and can fade the start
// colour. A particle without its marker is left as it is. Main thread only.

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

class Eff_ParticleWorldOffset : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_ParticleWorldOffset, TavroEngine::ScriptBehaviour)
public:
    System::String m_refer_pos;
    float m_control = 120.0f;

    IEnumerator distance();
    IEnumerator distance_player_local();
    TavroEngine::Vector3 Displacement() const { return toOther_s; }

private:
    void Start();
    void Update();
    TavroEngine::Vector3 toOther, toOther_a, toOther_s;
    Obj<TavroEngine::GameObject> obj;
    TavroEngine::Vector3 toOther_p, toOther_s_m;
};

class Eff_ParticleWorld_FollowingObject : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_ParticleWorld_FollowingObject, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_parentObj;
    Ref<System::Array<Obj<TavroEngine::ParticleSystem>>> m_particleSystems =
        MakeRef<System::Array<Obj<TavroEngine::ParticleSystem>>>(0);

    void SetParentObject(const Obj<TavroEngine::GameObject>& obj);
    void setArrayLength(int32_t length);
    void setParticlePosition(const Obj<TavroEngine::ParticleSystem>& particleSystem, const TavroEngine::Vector3& delt);
    int32_t BufferLength() const { return m_particles != nullptr ? m_particles->Length() : 0; }
    int32_t Extensions() const { return m_Extensions; }

private:
    void Start();
    void Update();
    TavroEngine::Vector3 m_beforeParentPosition;
    Ref<System::Array<TavroEngine::ParticleSystem::Particle>> m_particles;
    int32_t m_Extensions = 0;
};

class Eff_Particle_Pos : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Particle_Pos, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::Transform>>> m_obj = MakeRef<System::Array<Obj<TavroEngine::Transform>>>(0);
    bool m_fade = false;
    float test1 = 30, test2 = 30, test3 = 30, test4 = 30, test5 = 30, test6 = 30;
    float test7 = 30, test8 = 30, test9 = 30, test10 = 30, test11 = 30, test12 = 30;
    float maxScale = 1.0f;

    // The marker index of live particle i of n under a peak count c.
    static int32_t MarkerOf(int32_t c, int32_t n, int32_t i) { return c - n + 1 + i; }
    int32_t Peak() const { return c; }

private:
    void Start();
    void Update();
    TavroEngine::Color m_Collor;
    float m_pL = 0;
    int32_t c = 0;
    float time = 1.0f;
};
