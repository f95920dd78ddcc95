#pragma once

// The player's limit (peakburst) gauge at the right of the screen, and the link beam from it to the main boss
// gauge. cPlayerLimitPanel fills a fan from the top clockwise with the charge's first level, shows the burst marks
// and lights while a whole level is stored (the back effect loops and "GaugeMax" plays each time the whole level
// changes to one above 0), and latches a tap on its button while the race runs with a full level. Its view pulses
// the lights and dims the panel to 0.3 while the player is paralysed. cLimitLink grows its beam over one second
// from the limit button to the boss gauge, keeps 115 layout units free around the gauge, and fades with the boss's
// visibility. The race view creates, feeds and polls both. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/hud/cHudPanel.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class AudioClip;
class GameObject;
class Material;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cAtlasMeshSpec;
class cButtonInfo;
class cMesh;
} // namespace Tovrin1::Sys

namespace Tovrin1::Chase {

class mbPlayerLimitPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPlayerLimitPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr float BLINK_TIME = 1.2f, BLINK_TIME2 = 0.6f;
    enum class eSe : int32_t { Break = 0, Burst = 1, GaugeMax = 2 };

    Obj<TavroEngine::GameObject> m_gauge, m_button, m_burst, m_light, m_light2, m_backEff;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_Se;
    int32_t m_burstLevel = 0;
    float m_blinkTime = 0;
    TavroEngine::Color m_blinkColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Sys::cMesh> m_lightMesh, m_lightMesh2;
    float m_blinkTime2 = 0;
    float m_LastRate = 1, m_Rate = 1;

    // Alpha on every "_Color" of the object's own mesh renderer's materials.
    static void SetMeshAlpha(const Obj<TavroEngine::GameObject>& obj, float alpha);
    Obj<TavroEngine::AudioClip> Se(eSe which) const;

    void Awake();
    void OnDestroy();
    void Update();
    void setBurstLevel(int32_t level);
};

// A three-level limit gauge: a slanted bar whose right end grows piecewise with the stored charge (0..3), a blinking
// title shown from the first full level, and one effect per stored level. The gauge mesh's first four vertices are
// the bar's corners (0 and 1 the top edge, 2 and 3 the bottom edge, left then right).
class mbLimitPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLimitPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr float BLINK_TIME = 1.0f;
    static constexpr float LIMIT_G_WID = 284;

    Obj<TavroEngine::GameObject> m_gauge, m_title, m_titleb;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_effect;
    Obj<TavroEngine::GameObject> m_flash, m_push;
    float m_rate = 0;
    bool m_titleVisible = true;
    bool m_titleActive = false;
    float m_blinkTime = 0;
    TavroEngine::Color m_blinkColor = TavroEngine::Color(1, 1, 1, 1);
    Obj<TavroEngine::Material> m_titleMaterial;
    int32_t m_effectSize = 0;
    std::vector<bool> m_effectOn;

    // The bar's bottom and top edge lengths (layout units) for a charge; both 0 at 0.
    static void GaugeEdges(float rate, float& bottom, float& top);

    void Awake();
    void OnDestroy();
    void Update();
    void setGauge(float rate);
    void setTitleVisible(bool f);
    void updateTitleActive();
    void updateEffectOn();
    void setEffectOn(int32_t idx, bool f);
    void doFlash() {}
    // How often an effect object was switched (each switch changes its active state).
    int32_t effectSwitches = 0;
};

class cLimitLink : public System::Object {
    TAVRO_SCRIPT_CLASS(cLimitLink, System::Object)
public:
    static constexpr const char* PREFAB_DIR = "Assets/Fixdata/Quen/GUIEffect/Prefab/Eff_LimitBurstBreak_Link";
    static constexpr const char* PREFAB1_NAME = "eff_LimitBurstBreak_Link_01.prefab";
    static constexpr const char* PREFAB2_NAME = "eff_LimitBurstBreak_Link_00.prefab";
    static constexpr float LINK_TIME = 1.0f, TARGET_R = 115, FADE_STEP = 0.2f, BEAM_LENGTH = 320;

    cLimitLink(const Obj<TavroEngine::GameObject>& src, const Obj<TavroEngine::GameObject>& dst);

    void LinkOn(bool start);
    void LinkOff();
    void setVisible(bool f);
    void update();
    std::vector<Obj<TavroEngine::GameObject>> get_obj() const { return {m_root, m_target, m_link}; }
    void Destroy();
    static void SetMeshAlpha(const Obj<TavroEngine::GameObject>& obj, float a) { Hud::SetMeshAlpha(obj, a); }

    Obj<TavroEngine::Transform> m_src, m_dst;
    Obj<TavroEngine::GameObject> m_root, m_target, m_link;
    Obj<TavroEngine::Transform> t_root, t_target, t_link;
    bool m_linkOn = false;
    float m_linkTime = 0;
    float m_LastRate = 1, m_Rate = 1;
    // The beam's length in layout units after the last update.
    float length = 0;
};

class cPlayerLimitPanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cPlayerLimitPanel, cHudPanel)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/PlayerLimitPanel/PlayerLimitPanel.prefab";
    static constexpr float WIDTH = 154, HEIGHT = 154;
    // The six limit gauge sprite names; the gauge draws only the second, the one the atlas carries.
    static constexpr const char* LIMIT_GAUGE1 = "limit_gauge1";
    static constexpr const char* LIMIT_GAUGE2 = "limit_gauge2";
    static constexpr const char* LIMIT_GAUGE3 = "limit_gauge3";
    static constexpr const char* LIMIT_GAUGE4 = "limit_gauge4";
    static constexpr const char* LIMIT_GAUGE5 = "limit_gauge5";
    static constexpr const char* LIMIT_GAUGE6 = "limit_gauge6";
    static constexpr float GAUGE_STEP = 0.39269909f, GAUGE_TO = 1.5707964f;

    cPlayerLimitPanel();
    ~cPlayerLimitPanel() override;

    void setLimitGauge(float rate);
    bool get_isTap() const { return m_isTap; }
    void set_isTap(bool) { m_isTap = false; }
    bool get_isTouch() const { return m_isTouch; }
    void set_isTouch(bool) { m_isTouch = false; }
    std::vector<Obj<TavroEngine::AudioClip>> get_se() const;
    bool onButton(Sys::cButtonInfo& info);
    void Destroy() override;

    Obj<mbPlayerLimitPanel> m_script;
    float m_rate = 0;
    int32_t w_level = -1;
    bool m_isTap = false;
    bool m_isTouch = false;
    Ref<Sys::cAtlasMeshSpec> m_gaugeMeshSpec;
    // How often the level blink ran (each run also plays "GaugeMax" when the view has it).
    int32_t blinks = 0;

private:
    void setGauge(float rate);
    void setBlink(bool f);
};

} // namespace Tovrin1::Chase
