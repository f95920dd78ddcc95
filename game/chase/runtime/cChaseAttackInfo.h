#pragma once

// The attack descriptor: every damaging object of the chase (a weapon, bullet, skill effect, peakburst, wall
// attack, reflected bullet, enemy attack on an escort, slip field, stage hazard) carries one, saying what kind of
// attack it is. A target that is touched finds it (GetFromParent, or the stage manager's lookup by transform) and
// asks it, with its own defence, for the damage, the attribute effect and the effect type. The first question after
// the descriptor is armed (created, imported, or isCalcDamage cleared by the target) computes all three through the
// game model's formulas and caches them, so the random factors are drawn once per armed hit.
// m_MakeMap is the stage manager's object, set by the stage at its start and cleared when it is destroyed.
// Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/Obj.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/data/model/GameEnum.h"
#include "game/model/cBattleDamage.h"
#include "game/model/eIconKinds.h"

#include <array>
#include <cstdint>
#include <memory>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::GM {
class cOrbiumAction;
}

class cChaseAttackInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseAttackInfo, TavroEngine::ScriptBehaviour)
public:
    using eEffectType = Tovrin1::GM::eEffectType;
    using eOrbiumAction = Tovrin1::GM::eOrbiumAction;
    using cDefenceParam = Tovrin1::GM::cDefenceParam;
    using Element = GameEnum::Element;

    static constexpr float WALL_ATTACK_HOSEI = 0.3f;
    static constexpr float SUPER_WALL_ATTACK_HOSEI = 1.2f;
    static constexpr float REFLECTION_BULLET_HOSEI = 3.0f;
    static constexpr int32_t LV_CORRECTION = 12;
    static constexpr float YURAGI = 0.01f;
    static constexpr std::array<float, 4> NUM_CORRECTION = {1.0f, 1.0f, 1.0f, 1.3f};

    static inline Obj<TavroEngine::GameObject> m_MakeMap;

    eStageParamKind m_Kind = eStageParamKind::NONE;
    int32_t m_Level = 0;
    int32_t m_Speed = 0;
    eOrbiumAction m_OrbiumAction = eOrbiumAction::NONE;
    eOrbiumAction m_OrbiumAction2 = eOrbiumAction::NONE;
    Element m_Element = Element::None;
    int64_t m_Attack = 0;
    bool m_NoHit = false;
    bool m_Zoderod = false;
    float m_SpeedDeceleration = 10.0f;
    Tovrin1::Model::eOrbium m_ID = Tovrin1::Model::eOrbium::None;
    int32_t m_SubIdx = 0;
    int32_t m_SlipIdx = 0;
    int64_t m_LastDamage = 0;

    void Awake() { m_isCalcDamage = false; }
    void Start() {}
    void Update() {}

    const std::shared_ptr<Tovrin1::GM::cOrbiumAction>& get_orbiumAct() const { return m_orbiumAct; }
    void set_orbiumAct(std::shared_ptr<Tovrin1::GM::cOrbiumAction> value) { m_orbiumAct = std::move(value); }
    bool get_isCalcDamage() const { return m_isCalcDamage; }
    void set_isCalcDamage(bool value) { m_isCalcDamage = value; }
    int64_t get_damageValue() const { return m_damageValue; }
    eEffectType get_effectType() const { return m_effectType; }

    // Takes over another descriptor's attack (not its orbium id, sub-index, all-enemies flag or last damage) and
    // arms this one.
    void Import(const Obj<cChaseAttackInfo>& cai);

    // The first descriptor from obj up its parent chain, stopping before the stage manager's object; null for a null
    // object or when none is found.
    static Obj<cChaseAttackInfo> GetFromParent(const Obj<TavroEngine::GameObject>& obj);

    // dp may be null: a target without defence.
    static int64_t GetDamage(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dp);
    static eEffectType GetEffectType(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dp);
    static float GetAttributeEffect(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dp);
    static void calcDamage(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dp);

    static float GetSpeedRate();
    static float GetSupportAttackRate();
    static float GetPlayerIllRate(float attackRate, Element element);
    static int64_t GetPlayerIllDamage(int64_t attack, Element element);
    static float GetTKRate() { return 1.0f; }
    static float GetYuragi();

private:
    std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_orbiumAct;
    bool m_isCalcDamage = false;
    int64_t m_damageValue = 0;
    eEffectType m_effectType = eEffectType::NORMAL;
};
