#pragma once

// The effect artists' preview behaviours, placed on the objects of the effect test scenes: a switch that runs the
// game's enemy fade-out and effect stop on everything below a "control" node; particles whose alpha follows the yaw
// between a reference object and the main camera (the orbium aura's rule on particles), fading out after a stop; the
// texture atlas cell of several texture properties; the quick-time guard's screen-filling mask quad; and a row of
// enemy models each carrying a status-ailment effect. The arithmetic is in pure functions beside them. Main thread
// only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <string>

class Eff_EnemyEffFade;

namespace TavroEngine {
class GameObject;
class ParticleSystem;
} // namespace TavroEngine

namespace EffectPreview {
// The yaw of `refer` against the camera's folded into 0 to 360, 0 when the reference object faces the camera.
float YawDifference(float referYaw, float cameraYaw);
// The aura's alpha at yaw difference `d`: 1 within `angleA` of facing, fading to 0 over `angleFade` beyond it.
float AngleAlpha(float d, float angleA, float angleFade);
// The front alpha: 0 facing the camera exactly, 1 from 20 degrees away.
float FrontAlpha(float d);

// One cell of an atlas of `columns` x `rows` (numbered row by row from the top left): its texture scale and offset,
// shrunk by the share `trim` of its size about its centre when trimmed.
struct AtlasCell {
    TavroEngine::Vector2 scale, offset;
};
AtlasCell AtlasCellOf(int32_t columns, int32_t rows, int32_t cell, bool trimmed, float trim);

// The guard mask's tiling on a screen: `konto` repetitions per pixel, the width's share by the whole aspect ratio.
TavroEngine::Vector2 GuardMaskScale(int32_t width, int32_t height, float konto);
} // namespace EffectPreview

class Fade2_DoStart_test : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Fade2_DoStart_test, TavroEngine::ScriptBehaviour)
public:
    bool _on = false;
    // A missing or inactive "control" node skips the frame and is looked for again the next (reported once until
    // it is found).
    void Update();

private:
    bool m_ReportedMissing = false;
};

class Eff_AlphaRotY_ParticleColorControl : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_AlphaRotY_ParticleColorControl, TavroEngine::ScriptBehaviour)
public:
    bool m_EffStop = false;
    float angleA = 25;
    float angle_fadeA = 20;
    Obj<TavroEngine::GameObject> m_refer;
    Obj<TavroEngine::GameObject> m_fade_script_obj;
    bool TrontLight_alpha = false;
    float m_fadeTime = 0.5f;
    int32_t m_Frame = 0;
    float alpha = 0;
    float alpha_F = 1;
    TavroEngine::Color m_sc;
    float time = 0;
    float m_fOut = 1;
    Obj<Eff_EnemyEffFade> script;

    void Start();
    void Update();
    void OnDestroy() {}

private:
    Obj<TavroEngine::ParticleSystem> m_Particles;
};

// One texture property's atlas cell.
class cTexAtlasOffsetPara : public System::Object {
    TAVRO_SCRIPT_CLASS(cTexAtlasOffsetPara, System::Object)
public:
    int32_t m_Partition_X = 1;
    int32_t m_Partition_Y = 1;
    int32_t m_Tex_ID = 0;
    System::String m_TexName = System::String(u"_MainTex");
    bool t_AntialiasCut = true;
};

class Eff_TexAtlasOffset2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_TexAtlasOffset2, TavroEngine::ScriptBehaviour)
public:
    int32_t m_Partition_X = 1;
    int32_t m_Partition_Y = 1;
    int32_t m_Tex_ID = 0;
    System::String m_TexName;
    bool t_AntialiasCut = true;
    Ref<System::Array<Ref<cTexAtlasOffsetPara>>> m_ParticlesID = MakeRef<System::Array<Ref<cTexAtlasOffsetPara>>>(0);
    float m_AntialiasingCut = 0.024f;

    void Start();
};

class Eff_qte_guard_test : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_qte_guard_test, TavroEngine::ScriptBehaviour)
public:
    TavroEngine::Vector3 ratio;
    float m_W = 0;
    float m_H = 0;
    float m_konto = 0.01f;
    void Update();
};

class Eff_EnemyAilments_test : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyAilments_test, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Eff_Ailments_Obj;
    int32_t ObjININT = 0;
    void Start();
    void Update() {}
};
