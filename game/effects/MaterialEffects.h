#pragma once

// Effects that set a material colour, an animator parameter or their visibility: from the yaw of a reference against
// the main camera's (the angle law), from the camera's distance to an axis, from a fixed colour, from whether a
// "Light_Off" object exists, and from timers (animation pacing and freezing, a magic circle's fade-out and end).
// Colours go through the renderer's own material copy. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class Animator;
class GameObject;
class LensFlare;
class Texture;
class Transform;
} // namespace TavroEngine

// The angle law: the visibility (0..1) of a reference at yaw difference φ (0: facing the camera) for a fully visible
// half-width A and a fade band W, and φ itself from the two yaws.
float AngleLawPhi(float referYaw, float cameraYaw);
float AngleLaw(float phi, float A, float W);

class Eff_AlphaRotY_OrbiumCR_Refer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_AlphaRotY_OrbiumCR_Refer, TavroEngine::ScriptBehaviour)
public:
    float angleA = 25, angle_fadeA = 20;
    float color_R = 1, color_G = 1, color_B = 1, color_A = 1;
    Obj<TavroEngine::GameObject> _refer;
    bool TrontLight_alpha = false;
    // The front dimming factor at φ.
    static float FrontDimming(float phi);

private:
    void Update();
    void OnDestroy();
    float alpha_F = 1;
};

// A lens flare's brightness by the angle law, from the yaw of the reference's parent against the main camera's.
class Eff_LensFlare_AlphaRotY : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_LensFlare_AlphaRotY, TavroEngine::ScriptBehaviour)
public:
    float angleA = 25, angle_fadeA = 20;
    Obj<TavroEngine::LensFlare> lf;
    Obj<TavroEngine::GameObject> _refer;

private:
    void Update();
};

class Eff_VectorDot_OrbiumCR : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_VectorDot_OrbiumCR, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> m_Base;
    Obj<TavroEngine::Transform> m_Vector_pos;
    float m_FadeIn = 1, m_FadeOut = 0.5f;
    float m_ScaleControl = 1;
    float color_R = 1, color_G = 1, color_B = 1, color_A = 1;
    bool m_reverse = false;
    float alpha = 0, length = 0;

    // The second power of the distance of target from the line through start and end.
    static float calcDistance(const TavroEngine::Vector3& start, const TavroEngine::Vector3& end,
                              const TavroEngine::Vector3& target);
    // The opacity at a scaled distance.
    float AlphaAt(float scaledDistance) const;

private:
    void Start();
    void Update();
    float c_revise = 0, revise_FadeOut = 0;
};

class Eff_VectorDot_OrbiumCR_Scale : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_VectorDot_OrbiumCR_Scale, TavroEngine::ScriptBehaviour)
public:
    float m_ScaleControl = 1;

private:
    void Start();
    void Update();
    Ref<System::Array<Obj<Eff_VectorDot_OrbiumCR>>> cs;
    float FadeIn = 0, FadeOut = 0;
};

class Eff_MaterialColor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_MaterialColor, TavroEngine::ScriptBehaviour)
public:
    TavroEngine::Color m_color = TavroEngine::Color::white();
    bool m_FullTime = false;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_ParticleSystem =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);

private:
    void Start();
    void Update();
    void Apply();
    bool m_ParticleFullTime = false;
};

class Eff_LightOnOff : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_LightOnOff, TavroEngine::ScriptBehaviour)

private:
    void Update();
};

class Eff_AnimeLife : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_AnimeLife, TavroEngine::ScriptBehaviour)
public:
    float m_animTime = 1, m_stopRatio = 0, m_fadeWaitTime = 0;
    // The speed this frame's update gives (1 / m_animTime, or 0 while frozen).
    float Speed() const { return m_Speed; }

private:
    void Start();
    void Update();
    float m_t = 0, m_r_t = 0;
    Obj<TavroEngine::Animator> m_animator;
    float m_time = 0, m_WaitTime = 0;
    float m_Speed = 0;
    bool m_Found = false;
};

class Eff_KinetraParameterAccess : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_KinetraParameterAccess, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Obj_anim;
    float W_pos = 2;
    static float XPos(float w) { return (w - 2) * 0.1111111f * 0.5f; }

private:
    void Update();
    Obj<TavroEngine::Animator> anim;
};

class sScaleObj : public System::Object {
    TAVRO_SCRIPT_CLASS(sScaleObj, System::Object)
public:
    Obj<TavroEngine::GameObject> m_ScaleObj;
    TavroEngine::Vector3 m_Scale;
};
class sSEdata : public System::Object {
    TAVRO_SCRIPT_CLASS(sSEdata, System::Object)
public:
    System::String m_SeName;
    float m_startTime = 0;
    float m_stopTime = 0;
};

class Eff_MagicGrade : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_MagicGrade, TavroEngine::ScriptBehaviour)
public:
    float m_FadeOutTime = 3, m_FadeOutBack = 2;
    Ref<System::Array<Ref<sScaleObj>>> m_ScaleObjs = MakeRef<System::Array<Ref<sScaleObj>>>(0);
    Ref<System::Array<Ref<sSEdata>>> m_SE_PlayAudios = MakeRef<System::Array<Ref<sSEdata>>>(0);

private:
    void Start();
    void Update();
    Obj<TavroEngine::GameObject> m_AnimObj;
    Obj<TavroEngine::Animator> m_get_Anim;
    float time = 0;
    Obj<TavroEngine::GameObject> m_KillObj;
};

class Orbium_Check : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Orbium_Check, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Texture> textureNomal;
};
