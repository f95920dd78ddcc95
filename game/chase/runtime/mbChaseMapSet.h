#pragma once

// A course's render settings: Start applies its ambient light and fog (change()), `m_Update` re-applies them every
// frame, and setting `m_Dark` runs the darkening transition (ChangeAction) over the materials of the stage's map
// parts, from the stage manager found through cMakeMap's map root (nothing happens without one).
// The transition blends every material's "_LightVal" towards 0 and its "_SpecColor", "_RefColor", "_EmiColor" and
// "_Color" towards black by the transition's progress (rising over m_ChangeTime when darkening, falling when
// lightening), from the values each material had when the transition first met it; at progress 0 the saved
// values are back exactly. A change time of 0 or less gives the end state at once. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/RenderSettings.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace TavroEngine {
class Material;
}

class mbChaseMapSet : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseMapSet, TavroEngine::ScriptBehaviour)

public:
    TavroEngine::Color m_AmbientLight = TavroEngine::Color::white();
    TavroEngine::Color m_DarkAmbientLight = TavroEngine::Color(0.1f, 0.1f, 0.1f, 1.0f);
    bool m_Fog = false;
    TavroEngine::Color m_FogColor = TavroEngine::Color::black();
    TavroEngine::FogMode m_FogMode = TavroEngine::FogMode::Linear;
    float m_FogDensity = 0.1f;
    float m_FogStartDistance = 1.0f;
    float m_FogEndDistance = 300.0f;
    bool m_Update = false;
    float m_ChangeTime = 0.5f;
    bool m_Dark = false;
    float m_DarkRate = 0.5f;
    bool m_DarkLast = false;
    bool m_ActionRunning = false;

    void change();
    IEnumerator ChangeAction();

    void Start();
    void Update();

private:
    // A material's look before the first transition touched it; `has` says which of the five it carries.
    struct SavedLook {
        Obj<TavroEngine::Material> material;
        std::array<bool, 5> has{};
        float lightVal = 0;
        std::array<TavroEngine::Color, 4> colors{};
    };
    // Applies the darkening `progress` (0 normal look, 1 dark) to every material of the map parts' mesh renderers.
    void ApplyDarkness(float progress);

    std::unordered_map<int32_t, SavedLook> m_Saved;
};
