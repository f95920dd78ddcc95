/*
 * Answers what a hit does to a target, working the result out once and keeping it in the
 * descriptor. GetDamage and GetEffectType run calcDamage while m_isCalcDamage is clear, and
 * GetAttributeEffect goes through GetEffectType, so whichever is asked first fixes damage and
 * effect together. Later questions return the stored pair whatever defence they pass, until the
 * flag is cleared again. calcDamage picks a formula by m_Kind and reads barriers, darkness and
 * stage values as they are at that moment.
 */
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/mbChaseIll.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

TAVRO_REGISTER_SCRIPT_CLASS(cChaseAttackInfo, "", "Tovrin1.dll") {
    klass.Fields<&cChaseAttackInfo::m_Kind, &cChaseAttackInfo::m_Level, &cChaseAttackInfo::m_Speed,
                 &cChaseAttackInfo::m_NoHit, &cChaseAttackInfo::m_Zoderod, &cChaseAttackInfo::m_SpeedDeceleration,
                 &cChaseAttackInfo::m_SubIdx, &cChaseAttackInfo::m_SlipIdx>();
}

// cai must not be null. The action object is shared with the source descriptor, not cloned.
void cChaseAttackInfo::Import(const Obj<cChaseAttackInfo>& cai) {
    m_orbiumAct = cai->m_orbiumAct;
    m_Kind = cai->m_Kind;
    m_Level = cai->m_Level;
    m_Speed = cai->m_Speed;
    m_OrbiumAction = cai->m_OrbiumAction;
    m_OrbiumAction2 = cai->m_OrbiumAction2;
    m_Element = cai->m_Element;
    m_Attack = cai->m_Attack;
    m_NoHit = cai->m_NoHit;
    m_SpeedDeceleration = cai->m_SpeedDeceleration;
    m_SlipIdx = cai->m_SlipIdx;
    // Only the flag is reset: get_damageValue and get_effectType go on returning the previous
    // hit's result until the next calculation.
    m_isCalcDamage = false;
}

Obj<cChaseAttackInfo> cChaseAttackInfo::GetFromParent(const Obj<TavroEngine::GameObject>& obj) {
    if (obj == nullptr)
        return nullptr;
    // Without a stage object the walk runs to the top of the hierarchy. With one, a descriptor on
    // the stage object itself is not found.
    const Obj<TavroEngine::Transform> stop = m_MakeMap != nullptr ? m_MakeMap->transform() : nullptr;
    for (Obj<TavroEngine::Transform> t = obj->transform(); t != nullptr && t != stop; t = t->parent())
        if (const Obj<cChaseAttackInfo> info = t->GetComponent<cChaseAttackInfo>(); info != nullptr)
            return info;
    return nullptr;
}

int64_t cChaseAttackInfo::GetDamage(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dp) {
    // A hit without a descriptor still does about its base of 66, fraction cut off. Nothing is
    // stored, so every such call asks for a new factor.
    if (cai == nullptr)
        return int64_t(66.0f * Tovrin1::GM::cBattleDamage::GetYuragi());
    if (!cai->m_isCalcDamage)
        calcDamage(cai, dp);
    return cai->m_damageValue;
}

cChaseAttackInfo::eEffectType cChaseAttackInfo::GetEffectType(const Obj<cChaseAttackInfo>& cai,
                                                              const cDefenceParam* dp) {
    if (cai == nullptr)
        return eEffectType::NORMAL;
    if (!cai->m_isCalcDamage)
        calcDamage(cai, dp);
    return cai->m_effectType;
}

// The rate is not multiplied into the value GetDamage returns. ABSORB gives a negative rate, and
// both no-effect types give 0.
float cChaseAttackInfo::GetAttributeEffect(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dp) {
    if (cai == nullptr)
        return 1.0f;
    switch (GetEffectType(cai, dp)) {
    case eEffectType::WEAK: return 2.5f;
    case eEffectType::WEAK2: return 1.0f;
    case eEffectType::RESIST: return 0.5f;
    case eEffectType::ABSORB: return -0.5f;
    case eEffectType::NO_EFFECT:
    case eEffectType::NO_EFFECT2: return 0.0f;
    default: return 1.0f;
    }
}

// cai must not be null; the getters above test it before calling. A null defence is replaced by a
// default-constructed one, so the formulas always get a reference.
void cChaseAttackInfo::calcDamage(const Obj<cChaseAttackInfo>& cai, const cDefenceParam* dpIn) {
    using Tovrin1::GM::cBattleDamage;
    static const cDefenceParam noDefence;
    const cDefenceParam& dp = dpIn != nullptr ? *dpIn : noDefence;
    // These defaults stand wherever a case finds no data, such as a slip attack without an ailment
    // or an enemy attack without parameters.
    int64_t damage = 1;
    eEffectType effect = eEffectType::NORMAL;
    switch (cai->m_Kind) {
    case eStageParamKind::ORBIUM_ATTACK:
        // The M barrier stops orbium attacks and the other barrier, tested further down, stops
        // weapons. The blocked result is cached like any other, so a barrier that falls later does
        // not change this hit.
        if (cChasePlayer::get_BossMBarrierCount() > 0) {
            damage = 0;
            effect = eEffectType::NO_EFFECT;
        } else if (cai->m_orbiumAct != nullptr) {
            damage = cBattleDamage::calcDamage_OrbiumAttack(&cai->m_orbiumAct->attackParam, dp, effect,
                                                            cai->m_orbiumAct->element);
        } else {
            damage = cBattleDamage::calcDamage_OrbiumAttack(nullptr, dp, effect, -1);
        }
        break;
    case eStageParamKind::LIMIT_BURST: damage = cBattleDamage::calcDamage_LimitBurst(dp, effect); break;
    case eStageParamKind::PLAYER_WEAPON:
        if (cChasePlayer::get_BossBarrierCount() > 0) {
            damage = 0;
            // Darkness is a percentage chance to miss: at rate 30 about three weapon hits in ten
            // do nothing. The random number is drawn only while the darkness count is above 0.
            effect = eEffectType::NO_EFFECT;
        } else if (cChasePlayer::get_DarknessCount() > 0 &&
                   cChasePlayer::get_DarknessRate() >= TavroEngine::Random::Range(0.0f, 100.0f)) {
            damage = 0;
            effect = eEffectType::NO_EFFECT2;
        } else {
            damage = cBattleDamage::calcDamage_PlayerWeapon(dp, effect, cai->m_Level);
        }
        break;
    case eStageParamKind::WALL_ATTACK: damage = cBattleDamage::calcDamage_WallAttack(dp, effect); break;
    case eStageParamKind::REFLECTION_BULLET: damage = cBattleDamage::calcDamage_ReflectBullet(dp, effect); break;
    case eStageParamKind::ABSORPTION:
        // The sign is turned so that the last damage comes back as a negative amount: 200 with a
        // factor of 1 gives -200.
        damage = -int64_t(cBattleDamage::GetYuragi() * float(cai->m_LastDamage));
        effect = eEffectType::ABSORB;
        break;
    case eStageParamKind::SLIP_DAMAGE:
        // The tick of the ailment found from the attack's own object upwards; without one it is 1.
        if (const Obj<mbChaseIll> ill = mbChaseIll::GetFromParent(cai->gameObject()); ill != nullptr)
            damage = int64_t(ill->GetIllDamage(cai->m_SlipIdx));
        break;
    case eStageParamKind::SLIP_CHECK: damage = 0; break;
    default: {
        const std::string name(::ToString(cai->m_Kind));
        // The enemy and attack numbers are read from fixed places in the enumerator's name:
        // ENEMY_123_ATTACK2 gives e = 123 from places 6 to 8 and k = 2 from place 16, then asks
        // for attack index 1. Just one digit of the attack number is read, and the length test
        // keeps substr within the name.
        if (name.rfind("ENEMY_", 0) == 0 && name.size() >= 17 && name.compare(9, 7, "_ATTACK") == 0) {
            const int32_t e = Tovrin1::Sys::cMisc::intParse(System::String(name.substr(6, 3).c_str()), 0);
            const int32_t k = Tovrin1::Sys::cMisc::intParse(System::String(name.substr(16, 1).c_str()), 0);
            const auto& battle = Tovrin1::GM::cBattleParam::instance();
            if (e != 0 && k != 0 && battle != nullptr)
                if (const Tovrin1::GM::cAttackParam* ap = battle->GetEnemyAttackParam(e, k - 1); ap != nullptr)
                    damage = cBattleDamage::calcDamage_EscortDefence(*ap, effect);
        } else if (name.rfind("BOSS_ATTACK_", 0) == 0) {
            // This branch keeps boss attacks out of the stage table lookup below.
            damage = 1;
        } else {
            const float value = cMakeMap::m_StageParam != nullptr ? cMakeMap::m_StageParam->GetValue(cai->m_Kind) : 0;
            // The cast drops the fraction before the sign is tested, so a stage value of -0.5
            // becomes 0 and stays NORMAL, while -3 is ABSORB. Without stage parameters the damage
            // is 0.
            damage = int64_t(value);
            if (damage < 0)
                effect = eEffectType::ABSORB;
        }
        break;
    }
    }
    cai->m_damageValue = damage;
    cai->m_effectType = effect;
    // Set for every kind, zero damage included: the flag, not the value, tells whether a result
    // exists.
    cai->m_isCalcDamage = true;
}

// Without battle parameters the rate is a neutral 1.
float cChaseAttackInfo::GetSpeedRate() {
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    return battle != nullptr ? battle->GetDmgCoefficientSpeedBonus(cChaseCamera::get_GearRate()) : 1.0f;
}

float cChaseAttackInfo::GetSupportAttackRate() {
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    return battle != nullptr ? battle->getSupportAttackRatio() : 1.0f;
}

float cChaseAttackInfo::GetPlayerIllRate(float attackRate, Element element) {
    return Tovrin1::GM::cBattleDamage::calcIllRate_PlayerDefence(attackRate, int32_t(element));
}

int64_t cChaseAttackInfo::GetPlayerIllDamage(int64_t attack, Element element) {
    return Tovrin1::GM::cBattleDamage::calcIllDamage_PlayerDefence(attack, int32_t(element));
}

// Gives 0.99 to 1.01, so 1000 would vary between 990 and 1010. calcDamage and GetDamage use the
// function of the same name in cBattleDamage, not this one.
float cChaseAttackInfo::GetYuragi() { return TavroEngine::Random::Range(1.0f - YURAGI, 1.0f + YURAGI); }
