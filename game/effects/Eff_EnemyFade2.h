#pragma once

// Fades one renderer of an enemy model in or out. A fade is requested by setting m_DoStart (reverse: false fades
// in, true fades out); the next Update puts the fade materials on, then each frame drives the shader colours
// "_Color" (alpha = opacity) and "_Blend" (alpha = weight of the blend colour), scales the enemy's drop shadow,
// lowers the enemy's looping sounds while fading out and cuts the emission of m_eff_particle_obj. A fade-in ends with
// the normal materials back; a fade-out ends at opacity 0, or with the renderer disabled when m_alpha_out is set.
// ReStart re-arms a fade from its beginning. Per-renderer material copies (names holding "Instance") are destroyed
// when replaced and when the component goes. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Material;
class Renderer;
class Transform;
} // namespace TavroEngine
class cChaseShadow;

class Eff_EnemyFade2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_EnemyFade2, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::Material> m_material_fade_in;
    Obj<TavroEngine::Material> m_material_base;
    Ref<System::Array<Obj<TavroEngine::Material>>> m_material_fade_ins;
    Ref<System::Array<Obj<TavroEngine::Material>>> m_material_bases;
    float m_fade_in = 1.0f;
    float m_start_time = 0;
    float m_color_start_time = 0.5f;
    float color_R = 1.0f;
    float color_G = 1.0f;
    float color_B = 1.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_eff_particle_obj =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    bool m_DoStart = false;
    bool reverse = false;
    bool m_alpha_out = false;

    void ReStart();

    // Read-outs for tests and tools: the mask (1 = hidden) and the last opacity written.
    float FadeMask() const { return m_fade_in_mask; }
    float LastAlpha() const { return m_LastAlpha; }

    // Material replacement that frees per-renderer copies (their names hold "Instance") and leaves shared asset
    // materials alone.
    static void ReplaceInstanceMaterial(const Obj<TavroEngine::Renderer>& renderer,
                                        const Obj<TavroEngine::Material>& material);
    static void ReplaceInstanceMaterialArray(const Obj<TavroEngine::Renderer>& renderer,
                                             const Ref<System::Array<Obj<TavroEngine::Material>>>& materials);

private:
    // The engine names per-renderer material copies with " (Instance)"; only those are ours to destroy.
    static inline const System::String INSTANCE_TEXT = u"Instance";
    static bool IsInstanceCopy(const Obj<TavroEngine::Material>& m);

    void Start();
    void Update();
    void OnDestroy();
    void PutFadeMaterials();

    bool m_DoneStart = false;
    Obj<TavroEngine::GameObject> m_ShadowObject;
    Obj<cChaseShadow> m_Shadow;
    float m_RateYmin = 0;
    float m_RateYmax = 0;
    float m_fade_in_mask = 0;
    float m_fadeIn_time = 0;
    float m_hosei = 0;
    float m_trigger_time = 0;
    float time0 = 0;
    float c_time0 = 0;
    bool m_First = false;
    float m_fade_in_half = 0;
    float m_LastAlpha = 0;
    Obj<TavroEngine::Transform> m_BodyRoot;
};
