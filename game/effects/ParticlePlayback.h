#pragma once

// Behaviours that start or steer particle effects: Eff_DemoAnimEffect spawns listed prefabs under itself at start
// or when an animation event "ParticlePlay" names them; Eff_ParticleSystemPlay plays its system once on its switch;
// Eff_ParticleSystem_Thunder turns newly born lightning particles by a fixed turn and a random roll (one reused
// buffer); Eff_MolotovCocktailControl scales a fire's lifetimes and stretch from two parameters. Main thread only.

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <vector>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

class cEff_DemoAnimEffect : public System::Object {
    TAVRO_SCRIPT_CLASS(cEff_DemoAnimEffect, System::Object)
public:
    Obj<TavroEngine::GameObject> m_effectObject;
    TavroEngine::Vector3 m_position;
    TavroEngine::Vector3 m_rotation;
    bool m_justStart = false;
};

class Eff_DemoAnimEffect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_DemoAnimEffect, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Ref<cEff_DemoAnimEffect>>> m_particle = MakeRef<System::Array<Ref<cEff_DemoAnimEffect>>>(0);
    void ParticlePlay(int32_t ID);

private:
    void Start();
};

class Eff_ParticleSystemPlay : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_ParticleSystemPlay, TavroEngine::ScriptBehaviour)
public:
    bool m_on = false;
    bool Played() const { return !m_b; }

private:
    void Update();
    bool m_b = true;
};

class Eff_ParticleSystem_Thunder : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_ParticleSystem_Thunder, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_parentObj;
    void SetParentObject(const Obj<TavroEngine::GameObject>& obj) { m_parentObj = obj; }
    int32_t BufferLength() const { return m_particles != nullptr ? m_particles->Length() : 0; }
    int32_t Extensions() const { return m_Extensions; }

private:
    void Start();
    void LateUpdate();
    float m_beforeParentDegreeY = 0;
    float INIT_LIFE_TIME = 1.5f;
    Ref<System::Array<TavroEngine::ParticleSystem::Particle>> m_particles;
    int32_t m_Extensions = 0;
};

class Eff_MolotovCocktailControl : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_MolotovCocktailControl, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::ParticleSystem>>> m_particle =
        MakeRef<System::Array<Obj<TavroEngine::ParticleSystem>>>(0);
    Obj<TavroEngine::Animator> m_animator;
    float m_angle = 90;
    float m_pLife = 1;
    float m_Control = 0.25f;

private:
    void Start();
    void Update();
    std::vector<float> m_pl, m_ls;
    std::vector<Obj<TavroEngine::ParticleSystemRenderer>> pr;
    bool m_ListChangedLogged = false;
};
