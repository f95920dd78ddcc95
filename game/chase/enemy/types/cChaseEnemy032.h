#pragma once

// Enemy type 032, the thunder bomb: its behaviour (mbChaseEnemy032) charges and discharges sparks (kind 01), jumps
// to another lane first (kind 03) or forms a pair joined by a thunder line (kind 02); this class enters the kinds on
// the bombs' shape (cChaseEnemyDestruct.h: depth, the "scale" and "Hips" look-ups, the call-backs), enters a pair's
// partner (EntryPairEnemy), takes hits and dies. Kind 04 is refused. Boss 023 enters it like the course does.
// Main thread only.

#include "game/chase/enemy/types/cChaseEnemyDestruct.h"
#include "game/chase/enemybehaviours/mbChaseEnemy032.h"

namespace Tovrin1::Chase {

class cChaseEnemy032 : public cChaseEnemyDestructOf<cChaseEnemy032, mbChaseEnemy032> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy032, cChaseEnemy)
public:
    // This type's machine: the common four states, then its run (the bombs 030 and 031 have an appear state before
    // it).
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_006/";
    static constexpr std::array<cChaseEnemyKindRow, 3> kKinds = {
        {{eItemKind::ENEMY_032_01, 6}, {eItemKind::ENEMY_032_02, 9}, {eItemKind::ENEMY_032_03, 6}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy032.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_032_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_032_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z005006;

    // Set on the partner a pair's leader entered; nothing reads it.
    bool m_pairChild = false;

    explicit cChaseEnemy032(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);

    // Enters the second member of the pair whose leader's behaviour is `pairMbEnemy`, under `parentTransform`.
    Obj<TavroEngine::GameObject> EntryPairEnemy(const Obj<mbChaseEnemy032>& pairMbEnemy,
                                                const Obj<TavroEngine::Transform>& parentTransform);
    Obj<mbChaseEnemy032> GetMbEnemy032() const { return m_Beh; }
    void DamageReaction() {
        if (m_Beh->m_DamageMotionEnable)
            AnimBool(m_Beh->STATE_DAMAGE, true);
    }
    // Every death sets the death motion (a killing hit sets it once more).
    void DeathFlag() { cChaseEnemyFrameOf::DeathFlag(); }
};

} // namespace Tovrin1::Chase
