#pragma once

// The chase's status band at the bottom of the screen: the player's HP bar, the HP numbers and the speed meter on a
// back band whose side pieces stretch to the screen's full width; and the green heal number that pops where a heal
// happened. The band keeps the last values it was given (the race view's callers and the tests read them); with no
// prefab it has no object and only keeps those values. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Ref.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class mbHpGaugeParts;
class mbHpNumberDisp;
class mbSpeedMeter;

class mbPlayerHpPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPlayerHpPanel, TavroEngine::ScriptBehaviour)
public:
    Obj<mbHpGaugeParts> m_hpGauge;
    Obj<TavroEngine::GameObject> m_backL, m_backR;
    Obj<mbSpeedMeter> m_speedMeter;
    bool m_show = false;

    void Awake() { m_show = true; }
    void setHpGauge(float rate1, float rate2);
    void resetSubGauge();
};

class cPlayerHpPanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cPlayerHpPanel, cHudPanel)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/PlayerHpPanel/PlayerHpPanel.prefab";
    static constexpr const char* WINC_STATUS1 = "winc_status1";
    static constexpr const char* WINC_STATUS2 = "winc_status2";
    static constexpr const char* WINC_STATUS3 = "winc_status3";
    static constexpr float X = 426, Y = 566;

    // The width each side piece stretches to so that the band spans `screenWidth` layout units around a centre
    // piece `centreWidth` wide (never negative), and where the two sit.
    static float SideWidth(float screenWidth, int32_t centreWidth);

    cPlayerHpPanel();

    void setHpGauge(float rate1, float rate2);
    void setHpNumber(int64_t hp, int64_t max);
    void resetSubGauge();
    void updateSpeedMeter(int32_t level, float charge, bool level_up);
    void SetDamageShake(bool hp, bool speed);
    void setExpandBack();
    void Destroy() override;

    Obj<mbPlayerHpPanel> m_script;
    Obj<mbHpNumberDisp> m_HpDisp;

    // The last values given.
    float mainGauge = 1;
    float subGauge = 0;
    int64_t hpNumber = 0;
    int64_t hpMax = 0;
    int32_t speedLevel = 0;
    float speedCharge = 0;
    bool speedLevelUp = false;
    bool shakeHp = false;
    bool shakeSpeed = false;
};

} // namespace Tovrin1::Chase

namespace Tovrin1::Common {

// One heal number per heal: the damage number's prefab with a green number, removed by its view when its clip ends.
class cPlayerHealPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cPlayerHealPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/EnemyDamagePanel/EnemyDamagePanel.prefab";

    cPlayerHealPanel();
    ~cPlayerHealPanel() override;
    // `pos` is the healed fighter's place on the layer (the number sits 1 behind it).
    Obj<TavroEngine::GameObject> generateObj(int64_t damage, const TavroEngine::Vector3& pos, bool isFullPow);
    static Obj<TavroEngine::GameObject> createNumber(int64_t number, Sys::eOriginIs origin, bool same_width);

    // The damage number's text generators, prepared in its styles as the damage panel's are; a heal number is
    // digits only and draws with none of them.
    Ref<Common::cCommonString> m_genNum1, m_genNum2A, m_genNum2B;
    Obj<TavroEngine::GameObject> m_prefab;
};

} // namespace Tovrin1::Common
