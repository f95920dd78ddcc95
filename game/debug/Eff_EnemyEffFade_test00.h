#pragma once

// The enemy effect fade of the effect test scenes: while the effect runs its meshes fade in to their own colours;
// once told to stop (a flag, or an automatic stop time) the particle systems stop emitting, at once or after tinting
// towards a sign colour, and the meshes fade out, optionally after tinting and holding the sign colour; the light
// mode swaps the particle objects for lifetime objects and switches those off after their lifetime. The timing is a
// pure stepper (cEffFadeTimes) the behaviour feeds with the frame time. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/Array.h"

#include <vector>

namespace TavroEngine {
class ParticleSystem;
}

// The fade's clocks and their rules, without objects.
struct cEffFadeTimes {
    float fadeIn = 0.5f, fadeOut = 0.5f, signChange = 0.7f, signWeight = 0.5f;
    bool signOn = false;
    float inTime = 0, outTime = 0, tintTime = 0, particleTint = 0, size = 0;

    // The tint's length: the larger of the change time and its weight.
    float signHold() const { return signChange > signWeight ? signChange : signWeight; }
    // One frame of the mesh fade: the fade-in before the stop, the fade-out (after the tint and hold with the sign
    // colour) once stopped. Answers the mesh alpha factor: `size` fading in, 1 - `size` fading out.
    float stepMesh(float dt, bool stop);
    // One particle object's tint step (the clock advances once per object); true when its emission goes off.
    bool stepParticle(float dt);
};

class Eff_EnemyEffFade_test00 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyEffFade_test00, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update();
    void OnDestroy();

    bool m_EffStop = false;
    float m_EffAutoStopTime = 0;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_eff_particle_obj;
    // The mesh objects with their fully faded-in colours (the record of the game's own fade behaviour).
    Ref<System::Array<sMeshObj>> m_eff_mesh_objs;
    float m_mesh_fade_in_time = 0.5f;
    float m_mesh_fade_out_time = 0.5f;
    bool m_sign_color_on = false;
    TavroEngine::Color m_sign_color{1, 0, 0, 1};
    float m_sign_change_time = 0.7f;
    float m_sign_change_Weight = 0.5f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_eff_lifet_obj;
    bool m_lightEff = false;

private:
    cEffFadeTimes m_times;
    std::vector<Obj<TavroEngine::ParticleSystem>> m_particles;
    std::vector<TavroEngine::Color> m_psColor, m_PCC_Color, m_CC_Color;
    float m_lifetime = 0, m_time = 0, m_AS_Time = 0;
    bool m_End = false;
};
