#pragma once

// The boss gauge: the status plate that floats beside a boss (or beside the escorted vehicle in a convoy mission):
// HP bar, attack bar, HP-down marks, the break prompt that asks for the player's limit, and the damage numbers that
// pop where the plate is. Up to five exist, one per boss slot; slot 0 is the main one (the only one with the prompt,
// the marks and the limit link). The race view makes and feeds them; enemies send their damage messages to the
// gauge object they were given. The view places itself every LateUpdate: clamped away from the screen edges while
// the boss is reported visible, pushed off the pause-button corner and off the progress marker, out of view at
// z -10000 otherwise. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/model/cBattleDamage.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
class Renderer;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cButtonInfo;
class cMesh;
} // namespace Tovrin1::Sys
namespace Tovrin1::Common {
class cEnemyDamagePanel;
}
class cMakeMap;

namespace Tovrin1::Chase {

class cBossGaugePanel;
class cLimitLink;
class mbHpGaugeParts;

// The attack bar: grows to the right from its left end.
class mbAtkGaugeParts : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAtkGaugeParts, TavroEngine::ScriptBehaviour)
public:
    static constexpr float BAR_WID = 22;
    Obj<TavroEngine::GameObject> m_atk, m_wakuL, m_wakuC, m_wakuR, m_barY;
    float m_wid = 0;
    float m_left = 0;

    void Awake() { setWidth(m_wid); }
    void setWidth(float wid);
    void setGauge(float rate);
};

class mbBossGaugePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbBossGaugePanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr float WIDTH_SCALE1 = 0.13f, WIDTH_SCALE2 = 0.23f, WIDTH_SCALE3 = 0.15f;
    static constexpr float FADE_STEP = 0.2f, BLINK_TIME = 1.2f;

    Obj<TavroEngine::GameObject> m_hpGauge, m_atkGauge, m_guard, m_touch, m_touch1, m_touch2;
    Obj<TavroEngine::Transform> m_target;
    TavroEngine::Vector3 m_offset;
    std::vector<Obj<TavroEngine::Renderer>> m_atkRen, m_hpRen, m_guardRen, m_touchRen;
    float m_offy = 0;
    // The controller, cleared when it goes.
    cBossGaugePanel* m_panel = nullptr;
    bool m_show = true;
    Obj<cMakeMap> m_MakeMap;
    bool m_isEscort = false;
    int32_t m_breakLevel = 0;
    float m_blinkTime = 0;
    TavroEngine::Color m_blinkColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Sys::cMesh> m_touch2Mesh;
    float m_LastRate = 1, m_Rate = 1;

    // Where the gauge's screen point `s` goes: with the boss visible, at least 0.23 screen heights from every edge;
    // pushed out of the pause-button corner's circle or, failing that, off the progress marker `p`. A point exactly
    // on the corner or on the marker has no direction to be pushed in and is pushed straight down.
    static TavroEngine::Vector2 PlaceOnScreen(TavroEngine::Vector2 s, TavroEngine::Vector2 p, float width, float height,
                                              bool visible);

    void Awake();
    void Start();
    void Update();
    void LateUpdate() { updatePosition(); }

    void updatePosition();
    void SetVisible(bool f);
    void SetEscort(bool f);
    void setBreakLevel(int32_t level);
    // Damage messages from enemies and bosses, one per effect type.
    void SetDamage(int32_t damage) { Damage(damage, GM::eEffectType::NORMAL); }
    void SetDamageW1(int32_t damage) { Damage(damage, GM::eEffectType::WEAK); }
    void SetDamageW2(int32_t damage) { Damage(damage, GM::eEffectType::WEAK2); }
    void SetDamageR1(int32_t damage) { Damage(damage, GM::eEffectType::RESIST); }
    void SetDamageAB(int32_t damage) { Damage(damage, GM::eEffectType::ABSORB); }
    void SetDamageNE(int32_t damage) { Damage(damage, GM::eEffectType::NO_EFFECT); }
    void SetDamageNE2(int32_t damage) { Damage(damage, GM::eEffectType::NO_EFFECT2); }
    // Sent to every gauge-like object; the target mark uses them.
    void SetGauge(float) {}
    void LockOn(bool) {}

private:
    void Damage(int32_t damage, GM::eEffectType type);
    void updateTouch();
    void GatherRenderers();
};

class cBossGaugePanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cBossGaugePanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/BossGaugePanel/BossGaugePanel.prefab";
    static constexpr float MARK_WIDTH = 2.5f;

    explicit cBossGaugePanel(int32_t slot);
    ~cBossGaugePanel() override;

    // Thin black lines across a bar `wid` x `hei` at each HP-down share (one quad per share, 2.5 wide).
    static Obj<TavroEngine::GameObject> MakeSeparateMark(float wid, float hei, const std::vector<float>& hpDown);

    const Obj<TavroEngine::GameObject>& get_obj() const { return m_obj; }
    void set_target(const Obj<TavroEngine::Transform>& t);
    void set_offset(const TavroEngine::Vector3& o);
    void set_limitLink(const Ref<cLimitLink>& link);
    const Ref<cLimitLink>& get_limitLink() const { return m_limitLink; }

    void SetHpGauge(float rate1, float rate2);
    void SetAttackGauge(float rate);
    void SetDamage(int32_t damage, const TavroEngine::Vector3& pos, bool isFullPow, GM::eEffectType damageType);
    void SetEscort(bool f);
    bool get_isTap() const { return m_isTap; }
    void set_isTap(bool) { m_isTap = false; }
    bool get_isTouch() const { return m_isTouch; }
    void set_isTouch(bool) { m_isTouch = false; }
    void SetIsBreak(bool f);
    void SetBreakLevel(int32_t lev);
    bool onButton(Sys::cButtonInfo& info);
    void limitLinkOn(bool start);
    void limitLinkOff();
    void Destroy();

    int32_t slot() const { return m_Slot; }

    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbBossGaugePanel> m_script;
    Obj<mbHpGaugeParts> m_hpGaugeParts;
    Obj<mbAtkGaugeParts> m_atkGaugeParts;
    Ref<Common::cEnemyDamagePanel> m_enemyDamagePanel;
    Ref<cLimitLink> m_limitLink;
    bool m_isEscort = false;
    bool m_isTap = false;
    bool m_isTouch = false;
    bool m_isBreak = false;
    int32_t m_breakLev = 0;
    int32_t m_breakLevPrev = 0;

    // The last values the race view gave (its callers and the tests read them, with or without a prefab).
    Obj<TavroEngine::Transform> target;
    TavroEngine::Vector3 offset;
    float hpGauge = 1, subGauge = 0, attackGauge = 0;

private:
    void makeSeparateMark();
    void initBreak();
    void updateBreak();
    int32_t m_Slot = 0;
};

} // namespace Tovrin1::Chase
