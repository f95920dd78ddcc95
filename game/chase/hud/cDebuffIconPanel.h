#pragma once

// An ailment's icon (see cBuffIconPanel.h for the pie): made from the kind's prefab
// ("Assets/ABResources/ChaseUI4c/DebuffIconPanel/DebuffIconPanel" + kind as two digits + ".prefab"), it counts its
// time down by itself and shows the ailment's localised name ("DEBUFF_" + kind) in a window under it; a name of four
// characters or more scrolls left at 30 units a second in two alternating copies, masked to the window. The
// ailment behaviour creates, places and destroys it. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class GameObject;
class Material;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cAtlasMeshSpec;
}

namespace Tovrin1::Chase {

class mbDebuffIconPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDebuffIconPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr float TEXT_SPEED = 30, TEXT_LEFT = -42;
    Obj<TavroEngine::GameObject> m_gauge, m_icon;
    bool m_Start = false;
    float m_TimerMax = 0, m_Timer = 0, m_Rate = 0;
    int32_t m_TextLen = 1;
    Obj<TavroEngine::GameObject> m_camera, m_dialog;
    float m_minX = 0.01f, m_maxX = 0.01f, m_fade = 0.01f;
    float m_textWidth = 0;
    Obj<TavroEngine::Material> m_mat;
    Ref<Sys::cAtlasMeshSpec> m_gaugeMeshSpec;

    void Start();
    void Update();
    void setGauge(float rate);
};

class cDebuffIconPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cDebuffIconPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/DebuffIconPanel/DebuffIconPanel";
    static constexpr const char* DEBUFF = "DEBUFF_";
    static constexpr float FADE_WIDTH1 = 10, FADE_WIDTH2 = 0.01f, TEXT_SPACE = 30, WIDTH = 40, HEIGHT = 40;

    cDebuffIconPanel() = default;
    cDebuffIconPanel(int32_t id, float timer, float maxTimer, const Obj<TavroEngine::GameObject>& cameraGUI3D);
    // The prefab path of kind `id`.
    static std::string PrefabPath(int32_t id);
    // The mask of a scrolling name: the camera's normalised x of nameObj's local minX and maxX.
    static void SetShaderParam(const Obj<TavroEngine::Material>& mat, const Obj<TavroEngine::GameObject>& nameObj,
                               const Obj<TavroEngine::GameObject>& cameraObj, float minX, float maxX, float fade);

    const Obj<TavroEngine::GameObject>& get_obj() const { return m_obj; }
    float timer() const;
    void set_timer(float value);
    float timerMax() const;
    void set_timerMax(float value);
    void Destroy();

    std::string m_Text;
    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbDebuffIconPanel> m_script;
    // The last values given (kept with or without a view).
    float givenTimer = 0, givenTimerMax = 0;
};

} // namespace Tovrin1::Chase
