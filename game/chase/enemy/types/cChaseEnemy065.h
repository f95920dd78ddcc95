#pragma once

// Enemy type 065, the acid rider: its behaviour (mbChaseEnemy065) runs the whole attack; this class enters kinds 01
// and 02 (the same eleven target values: depth, first move time and speed, follow time and speed, the acid's reach,
// the wait after it, poison rate, time, interval and damage (1 below 1)), which differ only in the object's name.
// Kinds 03 and 04 are refused. On the behaviour-driven shape of the flyers (cChaseEnemyFlyer.h), with its own fades
// over the whole object, the damage motion behind the behaviour's m_motionDamageEnable and no orbium hit offset.
// Main thread only.

#include "game/chase/enemy/types/cChaseEnemyFlyer.h"
#include "game/chase/enemybehaviours/mbChaseEnemy065.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy065 : public cChaseEnemyFlyerOf<cChaseEnemy065, mbChaseEnemy065> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy065, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne016_002/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_065_01, 11}, {eItemKind::ENEMY_065_02, 11}}};
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_065_03, eItemKind::ENEMY_065_04};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy065.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_065_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_065_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z016002;

    explicit cChaseEnemy065(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_065_02 ? u"enemy065_02" : u"enemy065_01");
    }
    void EntryTail(int32_t delay);
    // No hit offset for this type, on any kind.
    void ForeignKindLane(int32_t posX) {
        m_X = LaneOf(posX);
        m_Z = 0;
    }
    // The fades over the whole object (the base's over the body root only).
    void SetFadeIn(bool val) { FadeWholeModel(val, false); }
    void DamageReaction() {
        if (m_Beh->m_motionDamageEnable)
            m_Beh->SetAnimationParameter(m_Beh->STATE_DAMAGE, true);
    }
    // The death motion through the behaviour: always after a killing hit, in the death itself only on a model with
    // an animator.
    void DeathSide() { m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true); }
    void DeathFlag() {
        if (m_Anim != nullptr)
            m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true);
    }
};

} // namespace Tovrin1::Chase
