#pragma once

// The enemy effect fade, its two stop sources and the boss effects' fade-out trigger (the barrier effect is in
// Barriers.h, the camera's bloom in FastBloom.h). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/effects/Barriers.h"
#include "platform/runtime/Array.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TavroEngine {
class Animation;
class Animator;
class GameObject;
class ParticleSystem;
} // namespace TavroEngine

// One mesh of an effect with its full colour and opacity, a value record.
struct sMeshObj {
    Obj<TavroEngine::GameObject> m_eff_mesh_obj;
    TavroEngine::Color m_fade_in_color;
    static const ScriptClass& StaticClass();
};

// Fades the meshes of an attached effect in after spawning. Setting m_EffStop (from outside, or by the auto-stop
// timer) stops it for good: normally the particle emission is cut and the meshes fade out and are deactivated,
// optionally after a colour shift towards m_sign_color; in light mode the effect is deactivated at once and the
// afterglow particles (m_eff_lifet_obj, index-aligned with m_eff_particle_obj) run out before they go too. The object
// stays: its owner (an ailment's effect, say) destroys it when it is done with it.
class Eff_EnemyEffFade : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyEffFade, TavroEngine::ScriptBehaviour)

public:
    bool m_EffStop = false;
    float m_EffAutoStopTime = 0;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_eff_particle_obj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    Ref<System::Array<sMeshObj>> m_eff_mesh_objs = MakeRef<System::Array<sMeshObj>>(0);
    float m_mesh_fade_in_time = 0.5f;
    float m_mesh_fade_out_time = 0.5f;
    bool m_sign_color_on = false;
    TavroEngine::Color m_sign_color = TavroEngine::Color(1, 0, 0, 1);
    float m_sign_change_time = 0.7f;
    float m_sign_change_Weight = 0.5f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_eff_lifet_obj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    bool m_lightEff = false;

    // Read-out for tests and tools: the current mesh fade ratio (0..1).
    float MeshFadeRatio() const { return C_Size; }

private:
    void Start();
    void Update();
    void LateUpdate();
    void OnDestroy();
    void StopParticles();
    void SwitchOffLight();
    void FadeMeshes(bool fadingOut);

    std::vector<Obj<TavroEngine::ParticleSystem>> particles;
    std::vector<float> kazu;
    float m_lifetime = 0;
    bool m_End = false;
    bool m_P_sys_there = false;
    bool m_Mesh_there = false;
    float M_FDin_time = 0;
    float M_FDout_time = 0;
    float C_Size = 0;
    std::vector<TavroEngine::Color> m_CC_Color;
    float CC_time = 0;
    float PCC_time = 0;
    std::vector<TavroEngine::Color> psColor;
    std::vector<TavroEngine::Color> m_PCC_Color;
    float m_change_time = 0;
    float time = 0;
    float m_AS_Time = 0;
    float m_mesh_fade_in_Clamp = 0;
    float m_mesh_fade_out_Clamp = 0;
};

// Sets the animator bool "FadeOut" of m_AnimObj once the Eff_EnemyEffFade on its own object is stopped.
class Eff_EnemyEffFade_from_AnimFade : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyEffFade_from_AnimFade, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_AnimObj;

private:
    void Start();
    void Update();

    Obj<TavroEngine::Animator> m_anim;
    Obj<Eff_EnemyEffFade> m_EffFade;
};

// Stops the Eff_EnemyEffFade of m_ComponentObj once the legacy animation of m_animObj has finished playing.
class Eff_whirlwindFadeOut : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_whirlwindFadeOut, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_animObj;
    Obj<TavroEngine::GameObject> m_ComponentObj;

private:
    void Start();
    void Update();

    Obj<Eff_EnemyEffFade> cObj;
};

// Fires the animator trigger "FadeOut" of its own object a set time (m_EffEndWaitTime) before a boss attack's effect
// end time, and on every frame after. The end time is the boss behaviour's field for m_Enemy_ID (cBoss009Behaviour's
// or cBoss020Behaviour's ATK_NA_EF_END or ATK_NB_EF_END), read when the effect starts from the behaviour on the boss
// object at the id's path ("boss009(Clone)/control", ...). The effects do not link the bosses: the behaviour and its
// field are found by name through the script classes. Without the object, the behaviour or the field (the boss
// classes declare no ATK_NB_EF_END), t_fadeout keeps its prefab value.
class Eff_FadeOut_Trigger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_FadeOut_Trigger, TavroEngine::ScriptBehaviour)

public:
    enum class eEnemy_ID : int32_t {
        boss009_ATK_NA_EF_END = 0,
        boss009_ATK_NB_EF_END = 1,
        boss020_ATK_NA_EF_END = 2,
        boss020_ATK_NB_EF_END = 3,
    };
    eEnemy_ID m_Enemy_ID = eEnemy_ID::boss009_ATK_NA_EF_END;
    float m_EffEndWaitTime = 1.0f;
    float t_fadeout = 5.0f;

    static const char* BossObjectPath(eEnemy_ID id);
    // The boss behaviour's class and the field an id reads ("cBoss009Behaviour", "ATK_NA_EF_END"); empty for an
    // unknown id.
    static const char* BossBehaviourClass(eEnemy_ID id);
    static const char* EndTimeField(eEnemy_ID id);
    // Frames on which the trigger was fired so far.
    int32_t FiredFrames() const { return m_Fired; }

protected:
    Obj<TavroEngine::Animator> anim;

private:
    void Start();
    void Update();

    std::string s_gameObj;
    float time = 0;
    int32_t m_Fired = 0;
};

TAVRO_DECLARE_SCRIPT_TYPE(Eff_FadeOut_Trigger::eEnemy_ID)

// A marker on the fading effects' prefabs: no fields and no behaviour.
class Eff_FadeColorControl : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_FadeColorControl, TavroEngine::ScriptBehaviour)
};
