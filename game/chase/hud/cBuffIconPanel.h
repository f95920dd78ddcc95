#pragma once

// Timed effects on the player as round icons whose pie timer empties as the effect runs out. Buff icons (the
// barriers and support effects; the runtime's buff behaviour reports the remaining time, the pie follows it at
// m_TimerMax x speed x 0.08 per 1/30 s) and debuff icons (the ailments; they count down by themselves and show the
// ailment's name in a small window, scrolling when the name has four characters or more). The pie is a fan of the
// atlas sprite "debuff_gauge" from 12 o'clock counter-clockwise: setGauge(0) the full disc, 1 nothing. A timer that
// reaches 0 hides the symbol; the icon stays until its creator destroys it. Main thread only.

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
class mbChaseBuff;

namespace Tovrin1::Chase {

namespace Hud {
inline constexpr const char* DEBUFF_GAUGE = "debuff_gauge";
inline constexpr float GAUGE_FROM = 1.5707964f, GAUGE_TO = 7.853982f, GAUGE_STEP = 0.3926991f;
// The pie's fan spec, and the pie of `gauge` rebuilt to show 1 - rate (rate clamped).
Ref<Sys::cAtlasMeshSpec> PieSpec();
void SetPie(const Obj<TavroEngine::GameObject>& gauge, const Ref<Sys::cAtlasMeshSpec>& spec, float rate);
// Hides every mesh renderer under the icon's symbol.
void HideSymbol(const Obj<TavroEngine::GameObject>& icon);
} // namespace Hud

class mbBuffIconPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbBuffIconPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FADE_SPEED = 0.08f;
    float m_Speed = 1;
    Obj<TavroEngine::GameObject> m_gauge, m_icon;
    bool m_Start = false;
    float m_TimerMax = 0, m_TimerGoal = 0, m_Timer = 0, m_Rate = 0;
    // The name window's fields, shared in form with the debuff icon's; a buff icon shows no name and leaves them.
    Obj<TavroEngine::GameObject> m_camera, m_dialog;
    float m_minX = 0.01f, m_maxX = 0.01f, m_fade = 0.01f;
    float m_textWidth = 0;
    Obj<TavroEngine::Material> m_mat;
    Ref<Sys::cAtlasMeshSpec> m_gaugeMeshSpec;

    void Start();
    void Update();
    void setGauge(float rate);
};

class cBuffIconPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cBuffIconPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/BuffIconPanel/BuffIconPanel";
    static constexpr float DUEL_ICON_SCALE = 0.7f, DUEL_ICON_POS_Y = -20, SS_ICON_POS_X = 100, SS_ICON_POS_Y = -21;

    static std::string PrefabPath(int32_t id);

    cBuffIconPanel(int32_t id, float xpos, float timer, float maxTimer, int32_t posType, const Obj<mbChaseBuff>& buff);
    const Obj<TavroEngine::GameObject>& get_obj() const { return m_obj; }
    // The time shown (0 without a view); setting it reports the remaining time the pie moves to.
    float get_timer() const;
    void set_timer(float value);
    // 1 without a view.
    float get_speed() const;
    void set_speed(float value);
    void Destroy();

    int32_t id() const { return m_Id; }
    float xpos() const { return m_XPos; }
    float maxTimer() const { return m_MaxTimer; }
    int32_t posType() const { return m_PosType; }

    std::string m_Text;
    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbChaseBuff> m_Buff;
    Obj<mbBuffIconPanel> m_script;
    // The last time and speed the runtime reported (kept with or without a view).
    float reportedTimer = 0, reportedSpeed = 1;

private:
    int32_t m_Id = 0;
    float m_XPos = 0;
    float m_MaxTimer = 0;
    int32_t m_PosType = 0;
};

} // namespace Tovrin1::Chase
