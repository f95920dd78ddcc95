#pragma once

// Enemy type 033, the tornado bomb: its behaviour (mbChaseEnemy033) charges and releases a tornado (kind 01) or
// jumps to another lane first (kind 02); this class enters the kinds on the bombs' shape (cChaseEnemyDestruct.h),
// takes hits (the damage motion only while its behaviour allows it) and dies. Kinds 03 and 04 are refused. Boss 031
// enters it like the course does. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyDestruct.h"
#include "game/chase/enemybehaviours/mbChaseEnemy033.h"

namespace Tovrin1::Chase {

class cChaseEnemy033 : public cChaseEnemyDestructOf<cChaseEnemy033, mbChaseEnemy033> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy033, cChaseEnemy)
public:
    // This type's machine: the common four states, then its run (the bombs 030 and 031 have an appear state before
    // it).
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_004/";
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_033_01, 6}, {eItemKind::ENEMY_033_02, 6}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy033.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_033_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_033_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z005004;

    // Every death sets the death motion (a killing hit sets it once more).
    void DeathFlag() { cChaseEnemyFrameOf::DeathFlag(); }
    explicit cChaseEnemy033(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_033_02 ? u"enemy033_02" : u"enemy033_01");
    }
    void DamageReaction() {
        if (m_Beh->m_DamageMotionEnable)
            AnimBool(m_Beh->STATE_DAMAGE, true);
    }
};

} // namespace Tovrin1::Chase
