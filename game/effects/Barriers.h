#pragma once

// Barrier, laser and sword effects. A magic barrier lives while it has life points and life time: it fades in,
// flashes its hit particles when struck, takes warning colours as its points drop, blinks and shrinks in its last
// seconds, and at its end bursts its fade particles and switches itself off (its object stays for its owner). The
// player's barrier (Eff_MagicBarrierPara2) turns on a clock shared by every instance; the boss's
// (Eff_Boss006_Type003_MagicBarrierPara) on its own; Eff_MagicBarrierPara is the reduced form. The lasers scale
// their beam and road mark, pace their animation to the beam's life and stop their attached effects when it runs
// out; the ice sword plays its particles once after a delay. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class Animator;
class GameObject;
class ParticleSystem;
} // namespace TavroEngine
class Eff_EnemyEffFade;

// A barrier's particle object and whether it is exempt from the warning colours.
class sBarrierParticle : public System::Object {
    TAVRO_SCRIPT_CLASS(sBarrierParticle, System::Object)
public:
    Obj<TavroEngine::GameObject> m_particleObj;
    bool m_collorNotApply = false;
};
class sBarrierPara2Obj : public sBarrierParticle {
    TAVRO_SCRIPT_CLASS(sBarrierPara2Obj, sBarrierParticle)
};
class sBarrierPara2HitObj : public sBarrierParticle {
    TAVRO_SCRIPT_CLASS(sBarrierPara2HitObj, sBarrierParticle)
};
class sBarrierPara2FadeObj : public sBarrierParticle {
    TAVRO_SCRIPT_CLASS(sBarrierPara2FadeObj, sBarrierParticle)
};
class sBarrierObj : public sBarrierParticle {
    TAVRO_SCRIPT_CLASS(sBarrierObj, sBarrierParticle)
};
class sBarrierFadeObj : public sBarrierParticle {
    TAVRO_SCRIPT_CLASS(sBarrierFadeObj, sBarrierParticle)
};

// The warning colour for life points P of S at start (none: leave the colour).
bool BarrierColour(float P, float S, float first, float second, const TavroEngine::Color& firstColour,
                   const TavroEngine::Color& secondColour, TavroEngine::Color& out);

// The two full barriers; they differ only in their rotation clock.
class MagicBarrierBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MagicBarrierBase, TavroEngine::ScriptBehaviour)
public:
    float m_barrierLifePoint = 100;
    float m_barrierLifeTime = 10;
    bool m_hitTrigger = false;
    bool m_fadeIn = false;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_fadeInObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    bool m_LifeColorOn = false;
    TavroEngine::Color m_barrier1DownCollor = TavroEngine::Color(1, 235.0f / 255, 4.0f / 255, 1);
    TavroEngine::Color m_barrier2DownCollor = TavroEngine::Color(1, 0, 0, 1);
    float m_1DCinCollor = 0.5f, m_2DCinCollor = 0.3f;
    bool m_EndInSize_On = false;
    float m_particle_EndInSizeTime = 3, m_particle_EndSize = 0.5f;
    bool m_flickerOn = false;
    float m_1DCinIntime = 2, m_1DCintime = 1, m_1DCinDead = 0.5f;
    float m_2DCinIntime = 0, m_2DCintime = 0.5f, m_2DCinDead = 0.5f;
    Obj<TavroEngine::GameObject> m_rotationObj;
    float m_rotaSpeedo = 90;
    Ref<System::Array<Ref<sBarrierPara2Obj>>> m_barrierParticleObjs = MakeRef<System::Array<Ref<sBarrierPara2Obj>>>(0);
    Ref<System::Array<Ref<sBarrierPara2HitObj>>> m_barrierParticleHitObjs =
        MakeRef<System::Array<Ref<sBarrierPara2HitObj>>>(0);
    Ref<System::Array<Ref<sBarrierPara2FadeObj>>> m_barrierParticleFadeObjs =
        MakeRef<System::Array<Ref<sBarrierPara2FadeObj>>>(0);

    float StartHP() const { return m_startHP; }

protected:
    void Start();
    void Update();
    // Advances the rotation clock for this frame and answers it.
    virtual float RotationClock(float dt) = 0;

private:
    void fadein();
    void Colour(const Ref<sBarrierParticle>& entry);
    void Shrink(const Obj<TavroEngine::GameObject>& o, size_t i, float t);
    void Blink(const Obj<TavroEngine::GameObject>& o, float t, float dt);

    float m_startHP = 0, m_sizeTime = 0, m_st = 0;
    bool m_EndS_Start = false;
    std::vector<float> m_ps;
    float m_1Dtime = 0, m_2Dtime = 0, m_endTime = 0, m_hitHP = 0, m_UpLifeTime = 0;
};

class Eff_MagicBarrierPara2 : public MagicBarrierBase {
    TAVRO_SCRIPT_CLASS(Eff_MagicBarrierPara2, MagicBarrierBase)
public:
    static inline float s_time_Brot = 0;
    static inline bool s_UpdateFlag = true;

private:
    void Start() { MagicBarrierBase::Start(); }
    void Update() { MagicBarrierBase::Update(); }
    void LateUpdate() { s_UpdateFlag = true; }
    float RotationClock(float dt) override;
};

class Eff_Boss006_Type003_MagicBarrierPara : public MagicBarrierBase {
    TAVRO_SCRIPT_CLASS(Eff_Boss006_Type003_MagicBarrierPara, MagicBarrierBase)
public:
    float m_time_Brot = 0;

private:
    void Start() { MagicBarrierBase::Start(); }
    void Update() { MagicBarrierBase::Update(); }
    float RotationClock(float dt) override { return m_time_Brot += dt; }
};

class Eff_MagicBarrierPara : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_MagicBarrierPara, TavroEngine::ScriptBehaviour)
public:
    float m_barrierHP = 100, m_barrierTime = 10;
    TavroEngine::Color m_barrier1DownCollor = TavroEngine::Color(1, 235.0f / 255, 4.0f / 255, 1);
    TavroEngine::Color m_barrier2DownCollor = TavroEngine::Color(1, 0, 0, 1);
    float m_1DCin = 0.5f, m_2DCin = 0.3f;
    float m_particle_EndInSizeTime = 3, m_particle_EndSize = 0.5f;
    Ref<System::Array<Ref<sBarrierObj>>> m_particleObjs = MakeRef<System::Array<Ref<sBarrierObj>>>(0);
    Ref<System::Array<Ref<sBarrierFadeObj>>> m_particleFadeObjs = MakeRef<System::Array<Ref<sBarrierFadeObj>>>(0);

private:
    void Start();
    void Update();
    void Colour(const Ref<sBarrierParticle>& entry);
    float m_startHP = 0, m_lifeTime = 0, m_sizeTime = 0, m_st = 0;
    bool m_EndS_Start = false;
    std::vector<float> m_ps;
};

// The two laser guns: the second paces its animation by its own time and keeps its colliders on a while longer.
class LaserGunBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LaserGunBase, TavroEngine::ScriptBehaviour)
public:
    float m_laserScale = 1;
    float m_laserLife = 1;
    Obj<TavroEngine::GameObject> m_laserObj;
    Obj<TavroEngine::GameObject> m_laserGrandObj;
    Obj<TavroEngine::GameObject> m_AnimObj;
    Obj<TavroEngine::GameObject> m_fadeOutAnimObj;
    float m_scaleControl = 0.2f;

protected:
    void StartLaser(float animationTime);
    void Update();

private:
    Ref<System::Array<Obj<Eff_EnemyEffFade>>> fade;
    Obj<TavroEngine::Animator> anim;
    float time = 0;
};

class Eff_Boss009_Type002_LaserGun_scale : public LaserGunBase {
    TAVRO_SCRIPT_CLASS(Eff_Boss009_Type002_LaserGun_scale, LaserGunBase)

private:
    void Start() { StartLaser(m_laserLife); }
    void Update() { LaserGunBase::Update(); }
};

class Eff_Boss012_Type002_LaserGun_scale : public LaserGunBase {
    TAVRO_SCRIPT_CLASS(Eff_Boss012_Type002_LaserGun_scale, LaserGunBase)
public:
    float m_laserRotation = 1;
    float m_colliderLastTime = 0;

private:
    void Start();
    void Update() { LaserGunBase::Update(); }
};

class Eff_Boss022_Type001_IceSword_00 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Boss022_Type001_IceSword_00, TavroEngine::ScriptBehaviour)
public:
    bool m_attack = false;
    float m_attackTime = 2;
    Ref<System::Array<Obj<TavroEngine::ParticleSystem>>> m_parObj; // none: empty
    bool stop = false;

private:
    void Update();
};
