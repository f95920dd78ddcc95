#pragma once

// Enemy type 068, the bomb-throwing bandit: its behaviour (mbChaseEnemy068) rides the whole attack; this class
// enters kinds 01 to 04 (fire, ice, thunder and wind bombs) with the same ten target values: depth, approach speed,
// weave speeds across and along, the first weave's time (-1 when 0: no throw), the second's, the pillar's speed (the
// seventh value is not read), the taunt's time (-1 below 0: no taunt) and the energy one theft tick takes (0 below
// 1). On the bike riders' logic shape (cChaseEnemyBiker.h) with its own fade (the body root's, then its particle
// and mesh effects stopped or let run), no white fade at the close, the death's energy under id 68, and the body
// nodes "hips" and "bi_002_013_body". Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBiker.h"
#include "game/chase/enemybehaviours/mbChaseEnemy068.h"

namespace Tovrin1::Chase {

class cChaseEnemy068 : public cChaseEnemyBikerOf<cChaseEnemy068, mbChaseEnemy068> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy068, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne017_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_068_01, 10},
                                                                  {eItemKind::ENEMY_068_02, 10},
                                                                  {eItemKind::ENEMY_068_03, 10},
                                                                  {eItemKind::ENEMY_068_04, 10}}};
    static constexpr const char* kNum = "068";
    static constexpr const char* kEnemyPrefab = "Enemy/enemy068.prefab";
    static constexpr const char* kHips = "hips";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_068_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_068_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z017001;
    // The entry leaves the pattern to the kind's set-up, and the body is parented, named and running before the
    // kind's values reach the behaviour.
    static constexpr bool kKeepsType = true;
    static constexpr bool kPlacesBeforeKind = true;

    Obj<TavroEngine::GameObject> m_ScaleObj;
    Obj<TavroEngine::GameObject> m_HipsObj;

    explicit cChaseEnemy068(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    bool DamageMotion() const { return m_Beh->m_motionDamageEnable; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }
    // Every kind is named "enemy068_01".
    System::String ObjectName(eItemKind) { return System::String(u"enemy068_01"); }
    void EntryTail(int32_t delay);
    // The base fade of the body root, then its particle and mesh effects stopped (out) or let run (in).
    void SetFadeIn(bool val);
    // The frame's death test: the close fades nothing white.
    void CheckDead() { cChaseEnemyFrameOf::CheckDead(); }
};

} // namespace Tovrin1::Chase
