#pragma once

// The race view: the one object through which the chase stage and every chase actor drive the heads-up display. The
// stage manager makes one while it sets the stage up, calls Update once per stage frame and OnGUI in its GUI pass,
// hands it to actors (cMakeMap::get_raceView) and destroys it with the stage. It owns the HUD panels (game/chase/hud),
// forwards values to them, reports taps on HUD buttons back to the stage, and plays the Ready-Go and mission-clear
// banners. A plain object, main thread only.
//
// Gauge k is slot k of the boss gauges (0 to 4; slot 0 is the main boss's or the escorted vehicle's and exists from
// construction in boss and convoy missions); operations on every gauge visit the filled slots in order. Operations on
// a slot outside 0 to 4 or an empty slot do nothing.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/GameEnum.h"
#include "game/model/cBattleDamage.h"
#include "game/model/eMissionGoal.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace TavroEngine {
class GameObject;
class ScriptBehaviour;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::GM {
class cBattleParam;
class cOrbiumAction;
} // namespace Tovrin1::GM
namespace Tovrin1::Common {
class cTargetMarkPanel;
}

namespace Tovrin1::Chase {

class cHpGaugePanel;
class cPlayerHpPanel;
class cPlayerLimitPanel;
class cOrbiumMountPanel;
class cSpeedProgressPanel;
class cSupportTreasurePanel;
class cMissionGoalPanel;
class mbMissionGoalView;
class cChainKillPanel;
class cCoolActionPanel;
class mbAutoPlayButton;
class cBossGaugePanel;
class cActionGuidePanel;
class cGoalMarkPanel;
class cRarePopPanel;
class cRareDropTopPanel;
class cMessagePanel;
class cLimitLink;
class cAttackUpPanel;
enum class eActionGuide : int32_t;

class cChaseRaceView : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseRaceView, System::Object)
public:
    static constexpr int32_t BOSS_SLOTS = 5;
    // The banners' place: layout LAYOUT at (CX, CY); Z and the attack-up values are declared, not used.
    static constexpr Sys::eLayout LAYOUT = Sys::eLayout::CENTER;
    static constexpr float CX = 426, CY = 320, Z = -100;
    static constexpr float ATTACK_UP_SPAN = 4.0f, ATTACK_UP_SPEED = 0.25f;
    static constexpr float READY_GO_DEPTH = -230, MISSION_CLEAR_DEPTH = -290, MISSION_GOAL_VIEW_DEPTH = -230;
    static constexpr const char* RES_LOCATION = "Assets/ABResources/ChaseUI4c/";
    static constexpr const char* READY_GO_PREFAB = "Assets/ABResources/ChaseUI4c/ReadyGoPanel/ReadyGoPanel.prefab";
    static constexpr const char* MISSION_CLEAR_PREFAB =
        "Assets/ABResources/ChaseUI4c/MissionClearPanel/MissionClearPanel.prefab";
    static constexpr const char* READY_GO_CLIP = "ReadyGo";

    // Makes and places every panel, reading the stage's statics (goal, entry reservation, auto play, rare drops).
    cChaseRaceView();
    void Destroy();

    bool Update();
    bool OnGUI();
    void Pause(bool) {}
    bool IsAvail() const { return true; }

    const Ref<cBossGaugePanel>& get_bossGauge() const { return m_bossGauge[0]; }
    void set_bossGauge(const Ref<cBossGaugePanel>& value);
    void DestroyBossGauge(int32_t slot);

    void SetupPlayerHp(int64_t hp, int64_t hpMax, int64_t limit_dmg);
    void SetPlayerHp(int64_t hp, int64_t hpMax);
    void HealPlayerHp(int64_t hp, int64_t hpMax);
    void SetupEnemyHp(int64_t hp, int64_t hpMax, int64_t limit_dmg);
    void SetEnemyHp(int64_t hp, int64_t hpMax);
    void SetEnemyHp(int64_t hp, int64_t hpMax, int32_t slot);
    void SetEscortHp(int64_t hp, int64_t hpMax) { SetEnemyHp(hp, hpMax); }
    void AnimPlayerDamage();
    void AnimEnemyDamage();

    // Whether the limit gauge, the orbium slots or gauge 0 were touched; get_isTouch clears the three flags.
    bool get_isTouch();
    bool peekTouch() const;

    GM::eComboLevel SetChain(int32_t) { return GM::eComboLevel::_1; }
    void SetSpeed(float speed, float max);
    void SetPlayerLocation(float remainDistance, float allDistance);
    void SetPlayerLocation(float rate);
    void SetDistanceNumberActive(bool flag);
    void SetBossLocation(float rate, bool v);
    void SetTime(float second);
    void SetTime(float current, float limit);
    void SetTimeActive(bool flag);
    void ChangeProgressIconBoss2Guest();
    Obj<TavroEngine::GameObject> GetSpeedProgress() const;
    void SetBoxNum1(int32_t num);
    void SetBoxNum2(int32_t num);

    void SetBossGauge(const Obj<TavroEngine::Transform>& target, const TavroEngine::Vector3& offset, int32_t slot);
    void SetEscortGauge(const Obj<TavroEngine::Transform>& target, const TavroEngine::Vector3& offset);
    void SetEscort();
    Obj<TavroEngine::GameObject> CreateEscortGauge(const Obj<TavroEngine::Transform>& target,
                                                   const TavroEngine::Vector3& offset);
    Obj<TavroEngine::GameObject> CreateTargetMark(const Obj<TavroEngine::Transform>& target,
                                                  const TavroEngine::Vector3& offset);
    Obj<TavroEngine::GameObject> CreateTargetMark(const Obj<TavroEngine::Transform>& target,
                                                  const TavroEngine::Vector3& offset, bool boss, int32_t slot);
    Obj<TavroEngine::GameObject> CreateTargetMark(const Obj<TavroEngine::Transform>& target,
                                                  const TavroEngine::Vector3& offset, bool boss, bool deleteGauge,
                                                  int32_t slot);
    Obj<TavroEngine::GameObject> CreateGoalMark(const Obj<TavroEngine::Transform>& target,
                                                const TavroEngine::Vector3& offset);
    Obj<TavroEngine::GameObject> CreateRarePopMark(const Obj<TavroEngine::Transform>& target,
                                                   const TavroEngine::Vector3& offset);
    void CreateItemGet(const Obj<TavroEngine::Transform>&, bool) {}

    void launchChainKill(GM::eChainKill level, const Obj<TavroEngine::GameObject>& player);
    void setChainNum(int32_t num);
    void launchCoolAction(bool isCool, const Obj<TavroEngine::GameObject>& player);
    void launchAttackUp(const Obj<TavroEngine::GameObject>& player);
    void updateSpeedMeter(int32_t level, float charge, bool level_up);
    void launchMessage(int32_t id, float lifeTime);
    void killMessage();
    void playActionGuide(eActionGuide id, bool isTutorial);
    Obj<TavroEngine::GameObject> GetSupportSkillPanel() const;

    void SetLimitLev(float lev);
    void updateLimitLev();
    void SetAttackLev(float, const Obj<TavroEngine::GameObject>&, const Obj<TavroEngine::ScriptBehaviour>&) {}
    void updateAttackLev() {}
    void SetPlayerLimitGauge(float rate);
    void SetEnemyLimitGauge(float rate);
    bool get_isPlayerPeakburst();
    bool get_isPlayerLimitBurst();
    void set_playerLimitIsBreak(bool value);
    bool IsOrbiumAction(std::shared_ptr<GM::cOrbiumAction>& ma);
    bool get_isDone() const { return m_isDone; }

    // The opening's banner: StartReadyGo runs ReadyGoSeq on `mb`; isDone turns true when the banner is gone.
    void StartReadyGo(const Obj<TavroEngine::ScriptBehaviour>& mb);
    IEnumerator ReadyGoSeq();
    void StartMissionClear(const Obj<TavroEngine::ScriptBehaviour>& mb);

    GameEnum::Element get_orbiumElement() const { return GameEnum::Element(0); }
    int64_t get_orbiumAttack() const { return 0; }
    // The race view keeps no orbium actions of its own: none.
    Ref<System::Array<GM::eOrbiumAction>> getOrbiumAction() const { return nullptr; }
    Obj<TavroEngine::GameObject> get_playerLimitObject() const;
    float getSlotX(int32_t index) const;
    float get_OrbiumDisableCount() const;
    void set_OrbiumDisableCount(float value);
    void SetDamage(int32_t damage, const TavroEngine::Vector3& pos, bool isFullPow, GM::eEffectType damageType);
    void SetDamageShake(bool hp, bool speed);
    void OrbiumFullCharge();
    const Ref<cRareDropTopPanel>& get_RareDropTopPanel() const { return m_rareDropTopPanel; }

    // The panels, for the stage's callers and the tests.
    Ref<cHpGaugePanel> m_player;
    Ref<cHpGaugePanel> m_enemy;
    Ref<cPlayerHpPanel> m_playerHp;
    Ref<cPlayerLimitPanel> m_playerLimit;
    Ref<cOrbiumMountPanel> m_orbiumMount;
    Ref<cSpeedProgressPanel> m_speedProgress;
    Ref<cSupportTreasurePanel> m_supportTreasure;
    Ref<cMissionGoalPanel> m_missionGoal;
    Obj<mbMissionGoalView> m_MissionGoalView;
    Ref<cChainKillPanel> m_chainKill;
    Ref<cCoolActionPanel> m_coolAction;
    Obj<mbAutoPlayButton> m_AutoPlayButton;
    std::array<Ref<cBossGaugePanel>, BOSS_SLOTS> m_bossGauge;
    Ref<cActionGuidePanel> m_actionGuide;
    Ref<Common::cTargetMarkPanel> m_targetMark;
    Ref<cGoalMarkPanel> m_goalMark;
    Ref<cRarePopPanel> m_rarePopMark;
    Ref<cRareDropTopPanel> m_rareDropTopPanel;
    Ref<cMessagePanel> m_message;
    Ref<cLimitLink> m_limitLink;
    Ref<cAttackUpPanel> m_attackUp;
    float m_playerLimitGaugeRate = 0;
    std::shared_ptr<GM::cBattleParam> m_bp;
    int32_t w_itemBoxN = 0;
    int32_t w_itemBoxR = 0;
    float m_limitLevTemp = std::numeric_limits<float>::infinity();
    float m_limitLevReal = 0;
    float m_limitLevWaitTime = 0;
    int32_t w_limitLev = -1;
    float m_attackLevTemp = 0, m_attackLevReal = 0, m_attackLevWaitTime = 0;
    int32_t w_attackLev = 0;
    bool m_isDone = false;

private:
    Ref<cBossGaugePanel> Gauge(int32_t slot) const;
};

} // namespace Tovrin1::Chase
