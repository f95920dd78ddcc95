#pragma once

// The damage numbers of a special attack. The battle demo sets the attack up with the attacker's split (the
// cDamageDivisionData of its demo parameters for the level), the attack's damage and effect type; every frame the
// due hits are shown as floating numbers and each is added to the defender's pending damage
// (limitDamageReserve), so the HP drains hit by hit with the animation. The prompts act on it: a tap row's ratio
// redistributes the total over the hits still to come, a barrier scales each landing hit, a guard prompt per
// GuardQte hit takes its guard ratio. The player's last hit that empties the enemy's HP asks for the finishing
// effect. Owned by the battle demo phase. Main thread.

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Duel {

class mbQteGuard;

enum class eDuelText : int32_t {
    __dummy__00 = 0,
    NormalNumber = 1,
    EffectiveNumber = 2,
    __dummy__01 = 3,
    __dummy__02 = 4,
    __dummy__03 = 5,
    GuardQte = 6,
};

class cDamageDivisionData : public System::Object {
    TAVRO_SCRIPT_CLASS(cDamageDivisionData, System::Object)
public:
    cDamageDivisionData() = default;
    cDamageDivisionData(float time, int32_t weight, eDuelText type = eDuelText::NormalNumber)
        : Time(time), Weight(weight), Type(type) {}
    float Time = 0;
    int32_t Weight = 100;
    eDuelText Type = eDuelText::NormalNumber;
    float FontScale = 1.0f;
    int32_t Layout = 1;
    float x = 0;
    float y = 0;
    bool UseEnemyDamagePoint = false;
};

class cDamageNumber : public System::Object {
    TAVRO_SCRIPT_CLASS(cDamageNumber, System::Object)
public:
    using Split = Ref<System::Array<Ref<cDamageDivisionData>>>;
    // The numbers' colour and size by effect type (NORMAL, WEAK, WEAK2, RESIST, ABSORB, NO_EFFECT).
    static const TavroEngine::Color s_EffectColor[6];
    static const float s_EffectScale[6];

    // The shares of `damage` by the weights: each the integer part of |damage| × weight / sum, the remainder to
    // the first hit. Weights summing to 0 (or less) share equally rather than dividing by 0.
    static std::vector<int32_t> Shares(int32_t damage, const std::vector<int32_t>& weights);

    void setup(const Split& split, int32_t damage, int32_t effect_type);
    void update();
    void pop(const Obj<TavroEngine::GameObject>& target, int32_t index);
    void updateSumDamage(int32_t total);
    void clear();
    TavroEngine::Color getColor() const { return m_EffectColor; }
    const std::vector<int32_t>& Damages() const { return m_Damages; }
    void set_Damages(const std::vector<int32_t>& damages);
    // A centred row of text glyphs (64 points, white with a dark edge) under "DamageNumber": short messages such as
    // "NO DAMAGE"; a space advances half the last glyph's width.
    static Obj<TavroEngine::GameObject> createString(const System::String& text);

    std::vector<Obj<TavroEngine::GameObject>> m_TextObjs;
    std::vector<Obj<TavroEngine::GameObject>> m_TargetObjs;
    std::vector<int32_t> m_Damages;
    std::vector<float> m_Times;
    std::vector<TavroEngine::Vector3> m_FirstPositions;
    Split m_Datas;
    std::vector<bool> m_Started;
    std::vector<Obj<mbQteGuard>> m_GuardQtes;
    float m_Time = 0;
    int64_t m_TargetHp = 0;
    int32_t m_RestDataCount = 0;
    int32_t m_EffectType = 0;
    TavroEngine::Color m_EffectColor = TavroEngine::Color(1, 1, 1, 1);
    float m_EffectScale = 1.0f;
    bool m_IsEffectTypeDamage = true;
    int32_t m_DmgSign = 1;
    // The HP each shown hit left on the gauge, in order, and whether the finishing effect was asked for.
    std::vector<int64_t> m_GaugeSteps;
    bool m_FinishRequested = false;
};

} // namespace Tovrin1::Duel

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eDuelText)
