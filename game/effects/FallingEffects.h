#pragma once

// Falling rocks and ice dropped by bosses: the creator places the prefab and hands it a delay and a fall duration;
// the effect grows and darkens a warning shadow, plays the fall animation, switches the "before" particles off,
// plays the impact particles at the impact, fades the shadow back to white and cleans up after its life time. The
// owner destroys the object. Eff_Boss022_Type001_IceFall falls by a state machine's "Fall", Eff_RockFall by legacy
// animation states frozen until the fall, Eff_IceFall plays a legacy animation and has no shadow. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class Animation;
class Animator;
class GameObject;
} // namespace TavroEngine

// The timer, shadow, fall and clean-up the two shadowed falls share; the fall animation is theirs.
class FallWithShadowBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FallWithShadowBase, TavroEngine::ScriptBehaviour)
public:
    bool m_EffStart = false;
    float m_EffAutoStartTime = 1;
    float m_playSpeed = 1;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particle_StopObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particle_StopEmissionObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particle_StartObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    float m_shadowSizeA = 0, m_shadowSizeB = 0;
    TavroEngine::Color m_shadowColor = TavroEngine::Color(0, 0, 0, 0);
    float m_shadowFadeInColor = 0.5f;
    float m_shadowFadeOutColor = 1;
    float m_lifeTime = 5;

    bool Impacted() const { return m_End; }
    bool CleanedUp() const { return m_Cleaned; }
    // The shadow's share of the way from creation to the impact.
    static float ShadowRatio(float sinceCreation, float playSpeed, float delay, float lossTime);

protected:
    void FindShadow();
    void Update();
    // The fall animation on every falling frame, and at the impact.
    virtual void FallFrame() = 0;
    virtual void ImpactFrame() {}

private:
    void Shadow(float b, float dt);
    bool m_End = false;
    float time = 0, m_AS_Time = 0;
    Obj<TavroEngine::GameObject> m_shadObj;
    float m_sA_Time = 0;
    bool m_sA = false;
    float m_sB_Time = 1;
    bool m_sB = false;
    float m_lossTime = 0;
    bool m_Cleaned = false;
};

class Eff_Boss022_Type001_IceFall : public FallWithShadowBase {
    TAVRO_SCRIPT_CLASS(Eff_Boss022_Type001_IceFall, FallWithShadowBase)

private:
    void Start();
    void Update() { FallWithShadowBase::Update(); }
    void FallFrame() override;
    Obj<TavroEngine::Animator> anim;
};

class Eff_RockFall : public FallWithShadowBase {
    TAVRO_SCRIPT_CLASS(Eff_RockFall, FallWithShadowBase)
public:
    Eff_RockFall() { m_EffAutoStartTime = 0; }

private:
    void Start();
    void Update() { FallWithShadowBase::Update(); }
    void FallFrame() override;
    void ImpactFrame() override;
    void SetSpeed(float speed);
    Obj<TavroEngine::GameObject> m_AnimObj;
    Obj<TavroEngine::Animation> anim;
};

class Eff_IceFall : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_IceFall, TavroEngine::ScriptBehaviour)
public:
    bool m_EffStart = false;
    float m_EffAutoStartTime = 0;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particle_StopObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particle_StopEmissionObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particle_StartObj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    float m_lifeTime = 5;
    bool Impacted() const { return m_End; }

private:
    void Update();
    bool m_End = false;
    float time = 0, m_AS_Time = 0;
};
