/*
 * Turns an attack's power and a target's defence into a damage number, and reports the effect type
 * through an out parameter. Hits on enemies, the boss and the escorted vehicle choose a power and
 * an effect, then go through Apply. Hits on the player go through calcDamage_PlayerDefence, which
 * reads the player's defence and element effects from the current cBattleParam. Both paths take
 * their element factors from cBattleParam, so a change of its coefficients shows in the next hit.
 */
#include "game/model/cBattleDamage.h"

#include "game/chase/stage/eStageParamKind.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Tovrin1::GM {

eEffectType cDefenceParam::EffectOf(int32_t element) const {
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    if (element < 0 || size_t(element) >= elementEffect.size())
        return eEffectType::NORMAL;
    return elementEffect[size_t(element)];
}

// Both element lists are filled from the same span, so they share length and index. elementPow
// stays empty, which makes PowerOf answer 0 for a row built here.
std::shared_ptr<cDefenceParam> cDefenceParam::FromRow(float defencePower,
                                                      std::span<const GameEnum::ElementAttribute> attributes) {
    using A = GameEnum::ElementAttribute;
    auto dp = std::make_shared<cDefenceParam>();
    dp->physicDef = defencePower;
    dp->elementAtr.assign(attributes.begin(), attributes.end());
    dp->elementEffect.reserve(attributes.size());
    for (const A a : attributes)
        dp->elementEffect.push_back(a == A::Weak         ? eEffectType::WEAK
                                    : a == A::Strong     ? eEffectType::RESIST
                                    : a == A::Invalid    ? eEffectType::NO_EFFECT
                                    : a == A::Absorption ? eEffectType::ABSORB
                                                         : eEffectType::NORMAL);
    return dp;
}

// Maps u linearly onto the range: 0 gives 0.99, 0.5 gives 1.0 and 1 gives 1.01. The clamp holds
// that range even if a replaced random01 returns something outside 0 to 1.
float cBattleDamage::GetYuragi() {
    float u;
    if (random01) {
        u = random01();
    } else {
        // The fixed seed gives the same sequence of fluctuations in each run, and the static
        // engine carries it on from call to call.
        static std::mt19937 engine(1);
        u = std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
    }
    return 0.99f + 0.02f * std::clamp(u, 0.0f, 1.0f);
}

double cBattleDamage::EffectFactor(eEffectType effect) {
    // The element coefficients of the battle parameters, by the reaction the effect stands for.
    using A = GameEnum::ElementAttribute;
    switch (effect) {
    case eEffectType::WEAK:
        return cBattleParam::GetDmgCoefficientElementAttribute(A::Weak);
    case eEffectType::RESIST:
        return cBattleParam::GetDmgCoefficientElementAttribute(A::Strong);
    case eEffectType::ABSORB:
        return cBattleParam::GetDmgCoefficientElementAttribute(A::Absorption);
    case eEffectType::NO_EFFECT:
    case eEffectType::NO_EFFECT2:
        return cBattleParam::GetDmgCoefficientElementAttribute(A::Invalid);
    default:
        return cBattleParam::GetDmgCoefficientElementAttribute(A::None);
    }
}

// The minimum of 1 applies before the effect's factor, so the result can still be 0 or negative.
// With power 300, fluctuation 1.0 and defence 50 the base is 250: weak at 2.5 gives 625, absorb at
// -0.5 gives -125. A base of 1 against resist at 0.5 truncates to 0.
int64_t cBattleDamage::Apply(float power, const cDefenceParam& dp, eEffectType effect) {
    const double base = std::max(1.0, std::floor(double(power) * double(GetYuragi()) - double(dp.physicDef)));
    return int64_t(std::trunc(base * EffectFactor(effect)));
}

// The effect follows the caller's element, not the attack's strongest one. A null attack counts as
// power 0, which still leaves the base of 1 from Apply.
int64_t cBattleDamage::calcDamage_OrbiumAttack(const cAttackParam* ap, const cDefenceParam& dp, eEffectType& effectType,
                                               int32_t el) {
    float power = 0;
    if (ap != nullptr) {
        power = ap->physicPow;
        for (float p : ap->elementPow)
            power += p;
    }
    effectType = dp.EffectOf(el);
    return Apply(power, dp, effectType);
}

int64_t cBattleDamage::calcDamage_LimitBurst(const cDefenceParam& dp, eEffectType& effectType) {
    effectType = eEffectType::NORMAL;
    return Apply(LIMIT_BURST_POWER, dp, effectType);
}

// Levels below 1 count as level 1; level 3 has a power of 100 + 20 x 2 = 140. The attack-count
// coefficient multiplies the damage left after defence, not the power.
int64_t cBattleDamage::calcDamage_PlayerWeapon(const cDefenceParam& dp, eEffectType& effectType, int32_t level) {
    effectType = eEffectType::NORMAL;
    const int64_t damage = Apply(WEAPON_POWER + WEAPON_POWER_PER_LEVEL * float(std::max(level - 1, 0)), dp, effectType);
    // An attack of level 3 carries the attack-count bonus.
    return level == 3 ? int64_t(std::floor(double(damage) * double(cBattleParam::dmgCoefficientAttackCount))) : damage;
}

// The wall coefficient comes after defence: with 250 left from Apply and a coefficient of 1.5 the
// result is 375.
int64_t cBattleDamage::calcDamage_WallAttack(const cDefenceParam& dp, eEffectType& effectType) {
    effectType = eEffectType::NORMAL;
    return int64_t(std::floor(double(Apply(WALL_ATTACK_POWER, dp, effectType)) *
                              double(cBattleParam::dmgCoefficientWallAttack)));
}

int64_t cBattleDamage::calcDamage_ReflectBullet(const cDefenceParam& dp, eEffectType& effectType) {
    effectType = eEffectType::NORMAL;
    return Apply(REFLECT_BULLET_POWER, dp, effectType);
}

int64_t cBattleDamage::calcDamage_EscortDefence(const cAttackParam& ap, eEffectType& effectType) {
    effectType = eEffectType::NORMAL;
    float power = ap.physicPow;
    for (float p : ap.elementPow)
        power += p;
    // The escorted vehicle stands in the boss's place: it defends with the boss's row (none: no defence).
    const cDefenceParam* boss = cBattleParam::GetBossDefenceParam();
    // Without a boss row a temporary default defence stands in; it lives until Apply has returned.
    return Apply(power, boss != nullptr ? *boss : cDefenceParam{}, effectType);
}

// Index 0 is skipped, and the strict comparison lets the lower index win a tie: powers 5, 0, 30,
// 30 give element 2.
int32_t cBattleDamage::AttackElement(const cAttackParam& ap) {
    int32_t element = 0;
    float best = 0;
    for (size_t i = 1; i < ap.elementPow.size(); ++i)
        if (ap.elementPow[i] > best) {
            best = ap.elementPow[i];
            element = int32_t(i);
        }
    return element;
}

int64_t cBattleDamage::calcDamage_PlayerDefence(const cAttackParam& ap, eEffectType& effectType, bool isGimmick) {
    const auto& param = *cBattleParam::instance();
    float power = ap.physicPow;
    for (float p : ap.elementPow)
        power += p;
    power *= ap.anti;
    effectType = eEffectType::NORMAL;
    if (!isGimmick) {
        const int32_t element = AttackElement(ap);
        // Element 0 and elements past the end of the player's list keep NORMAL.
        if (element > 0 && size_t(element) < param.playerElementEffect.size())
            effectType = eEffectType(param.playerElementEffect[size_t(element)]);
    }
    const double fluctuation = isGimmick ? 1.0 : double(GetYuragi());
    const double base = std::max(1.0, std::floor(double(power) * fluctuation - double(param.playerPhysicDef)));
    return std::max<int64_t>(0, int64_t(std::trunc(base * EffectFactor(effectType))));
}

int64_t cBattleDamage::calcDamage_PlayerPeakburst(eEffectType& effectType) {
    const cDefenceParam* boss = cBattleParam::GetBossDefenceParam();
    effectType = eEffectType::NORMAL;
    return Apply(PLAYER_PEAKBURST_POWER, boss != nullptr ? *boss : cDefenceParam{}, effectType);
}

// Both branches end in the player's formula with isGimmick false, so the fluctuation and the
// player's defence apply to the default power too.
int64_t cBattleDamage::calcDamage_BossPeakburst(eEffectType& effectType) {
    if (const cAttackParam* special = cBattleParam::GetBossAttackParam(int32_t(eStageParamKind::BOSS_ATTACK_SPECIAL));
        special != nullptr)
        return calcDamage_PlayerDefence(*special, effectType, false);
    cAttackParam plain;
    plain.physicPow = BOSS_PEAKBURST_POWER;
    return calcDamage_PlayerDefence(plain, effectType, false);
}

// The timing crosses over as a plain number, so the enum's values must stay in step with those
// cBattleParam::checkSupportDemo compares.
bool cBattleDuelParam::checkSupportDemo(eSupportDemoTiming timing) {
    const std::shared_ptr<cBattleParam>& battle = cBattleParam::instance();
    return battle != nullptr && battle->checkSupportDemo(int32_t(timing));
}

// The rate is limited to 0 to 1, whatever the element.
float cBattleDamage::calcIllRate_PlayerDefence(float attackRate, int32_t) {
    return std::clamp(attackRate, 0.0f, 1.0f);
}

// A negative amount becomes 0, so this path cannot heal.
int64_t cBattleDamage::calcIllDamage_PlayerDefence(int64_t attack, int32_t) {
    return std::max<int64_t>(attack, 0);
}

} // namespace Tovrin1::GM
