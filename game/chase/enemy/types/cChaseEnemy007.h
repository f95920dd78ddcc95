#pragma once

// Enemy type 007, the running animal: fades in on a lane at a distance from the entry, runs along the course at a
// signed speed for a set time, fades out still running and is removed. It hurts only through its prefab's attack
// colliders (layer 11), which go off at the first hit it survives. Kinds ENEMY_007_01 to 05, four target values
// each (distance, direction, running time, speed); every other kind still gets its body and its lane but no
// pattern, no state, no layers and no control node, so it is never run. Its machine runs on m_State. On the common frame
// (cChaseEnemyFrame.h). Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"

namespace Tovrin1::Chase {

class cChaseEnemy007 : public cChaseEnemyFrameOf<cChaseEnemy007, mbChaseEnemy007> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy007, cChaseEnemy)
public:
    static constexpr int32_t EAI_FIRST = 0;
    static constexpr int32_t EAI_KILL = 3;

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 5> kKinds = {{{eItemKind::ENEMY_007_01, 4},
                                                                  {eItemKind::ENEMY_007_02, 4},
                                                                  {eItemKind::ENEMY_007_03, 4},
                                                                  {eItemKind::ENEMY_007_04, 4},
                                                                  {eItemKind::ENEMY_007_05, 4}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy007.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_007_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_007_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z003001;
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "control";
    static constexpr float kHipsOffsetY = 1.0f;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = false;
    static constexpr bool kUpdateAge = true;
    static constexpr bool kCheckDeadFirst = true;
    static constexpr bool kCheckDeadInUpdate = false;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = false;
    // The entry makes the prefab before it looks at the kind.
    static constexpr bool kForeignKindEnters = true;
    static constexpr bool kFallMovesY = true;

    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Eff_Attack_00Org;

    std::string MY_NAME = "enemy007";
    // The pivot and turn fields its runner cousins (008, 010) use for their lunge; this type keeps them unused.
    Obj<TavroEngine::GameObject> m_Stand1;
    Obj<TavroEngine::GameObject> m_Stand2;
    bool m_HitWall = false;
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;
    float m_MoveSpeedZ = 1.0f;
    float m_MoveTime = 1.0f;

    explicit cChaseEnemy007(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    int32_t TraceEai() const override { return int32_t(m_State); }

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String::FromUTF8(MY_NAME); }
    // Named whatever the kind: the name is given once the body is made.
    void ForeignKindTail() { m_Object->set_name(ObjectName(m_Kind)); }
    // Every entry takes its lane from posX before the kind test, so a stray kind stands where it was placed.
    void ForeignKindLane(int32_t posX) { m_X = float(posX - 20) * 0.1f; }
    void EntryTail(int32_t delay);
    // Its own kinds take their layers and control node before the common tail (EntryTail); another type's kind
    // gets none of them.
    void EntryLayers() {}
    void UpdateA();
    void DamageReaction();

private:
    // The behaviour's values the type offers; its operations read the behaviour's fields directly.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK_BACK)
    TAVRO_ENEMY_PROPERTY(LOCKON_ZPOS)
    TAVRO_ENEMY_PROPERTY(ATK01_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATTACK_A_SPEED_Z1)
    TAVRO_ENEMY_PROPERTY(DEAD_ALPHA_SPEED)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)
    TAVRO_ENEMY_PROPERTY(ATTACK_E_APPEAR_POS)
};

} // namespace Tovrin1::Chase
