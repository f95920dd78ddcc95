#pragma once

// The design of the two gunships that fly themselves (types 005 and 006, identical but for their identifiers), on the
// common frame: their behaviour only holds tuning values (mbChaseEnemyHolders.h), and this class runs three flight
// patterns by kind: the shelling run from behind (kinds 01 and 03; 03 without the sideways approach), the same run
// entered from high above (02), and the drill dive at a lane (04). The shelling run flies past distance 40, steers
// to the player's lane, warns, drops four bombs on the player's base points (only the last can hit), hovers and falls
// back; the dive overtakes to distance 20 as a harmful body, rises, aims, dives across the lanes and falls back. A
// killing hit sends the wreck down (burst at DEAD_Y0, glowtide on landing at DEAD_Y), then it fades and is removed.
// The sounds are the prefab's cChaseAudioClip list, by eACID index. T gives its kinds (kKind01 to kKind04), attack
// kinds, defence and particle parameters, eChaseEnemy id and prefab. Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"

class cChaseAudioClip;

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyGunshipOf : public cChaseEnemyFrameOf<T, TBeh> {
    using Frame = cChaseEnemyFrameOf<T, TBeh>;

public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_DEAD2,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_MOVE1,
        EAI_01_MOVE2,
        EAI_01_ATTACK1,
        EAI_01_ATTACK2,
        EAI_01_ATTACK3,
        EAI_01_ATTACK4,
        EAI_01_DECELE,
        EAI_02_APPEAR,
        EAI_02_MOVE1,
        EAI_02_MOVE2,
        EAI_02_ATTACK1,
        EAI_02_ATTACK2,
        EAI_02_ATTACK3,
        EAI_02_ATTACK4,
        EAI_02_DECELE,
        EAI_03_APPEAR,
        EAI_03_MOVE1,
        EAI_03_MOVE2,
        EAI_03_MOVE3,
        EAI_03_ATTACK1,
        EAI_03_ATTACK2,
        EAI_03_DECELE,
    };
    // The sound clips' places in the prefab's clip list.
    enum eACID : int32_t {
        SE_HELI_FLY = 0,
        SE_HELI_ALERT,
        SE_HELI_SHELLING,
        SE_HELI_HIT,
        SE_HELI_EXPLOSION,
        SE_HELI_DRILLATTACK_LOOP,
        SE_SWORD_HIT,
    };
    static constexpr int32_t EAI_FIRST = EAI_NONE;
    static constexpr float POS_Z_LIMIT = -10.0f;

    // ---- the design's row of the frame (the type gives its kind table kKinds: its four kinds, each reading one
    // target value) ----
    static constexpr const char* kOutEffect = "Effect/Vortane/Eff_HeliAttack_Death_00.prefab";
    // The floor is tested at the kind's own start distance (AcceptEntry).
    static constexpr bool kEntryFloorTest = false;
    static constexpr float kEntryFloor = 0;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    // The body of the short entry form: no offset, radius 1, no height.
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 1.0f;
    static constexpr float kBodyHeight = 0;
    static constexpr int32_t kBodyLayer = 19;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = false;
    static constexpr bool kBehPosition = false;
    static constexpr bool kUpdateAge = true;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = false;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = false;
    static constexpr bool kFallMovesY = true;

    static inline Obj<TavroEngine::GameObject> m_OutEffect01Org;
    static inline Obj<TavroEngine::GameObject> m_Attack_00Org;
    static inline Obj<TavroEngine::GameObject> m_MuzzleFlashOrg;
    static inline Obj<TavroEngine::GameObject> m_AttackSpotOrg;

    float m_BombWait = 0;
    float m_OldX = 0;
    float m_SpeedZ = 0;
    int32_t m_BombIndex = 0;
    float m_TargetX = 0;
    float m_Direction = 0;
    Obj<cChaseAudioClip> m_AudioClip;

    static void preload();
    static void unload();
    void UpdateEnemy(float px, float pz) override;

    // The kind's start distance (the floor test and m_Z) and first state.
    static float StartZ(eItemKind kind) { return kind == T::kKind02 ? 40.0f : -10.0f; }
    static int32_t StartEai(eItemKind kind) {
        return kind == T::kKind02 ? EAI_02_APPEAR : kind == T::kKind04 ? EAI_03_APPEAR : EAI_01_APPEAR;
    }
    // The dive's sideways direction value towards lane `targetX` from lane `x`, and the drill's aim value.
    float DiveSpeedX(float targetX, float x) const;
    float DrillAim(float targetX, float x) const;

    // ---- where the design differs from the frame ----
    bool AcceptEntry(const cChaseEnemyKindRow& row, std::span<const int32_t>) {
        return this->m_MakeMap->ExistFloor(StartZ(row.kind));
    }
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    void EntryTail(int32_t delay);
    void UpdateA();
    void PlayHit() { PlayClip(SE_SWORD_HIT, this->m_Object, false); }
    // The moment of death (the wreck then falls, SetDead2 when it lands).
    void SetDead(cChaseEnemy::eCauseOfDeath deadType);
    void SetDead2();
    void CheckDead();

protected:
    explicit cChaseEnemyGunshipOf(const Obj<TavroEngine::GameObject>& obj, int32_t id);
    void ExecDamage(int64_t damageValue, int32_t flag) override;

private:
    void UpdateDirection();
    void UpdateX(float targetX, float addZ);
    void UpdateDrill();
    void DropBomb();
    void StartDive();
    void StartFlightLoop();
    void ShowLockOn(bool show);
    void Move(float x, float y);
    void Hide();
    Obj<TavroEngine::AudioSource> PlayClip(int32_t id, const Obj<TavroEngine::GameObject>& at, bool loop);
    Obj<TavroEngine::GameObject> SpawnUnder(const Obj<TavroEngine::GameObject>& org);
    void AddAttack(const Obj<TavroEngine::GameObject>& o, eStageParamKind kind, float decval);
    float m_Px = 0;
    eItemKind m_EntryKind = eItemKind::NONE;
};

} // namespace Tovrin1::Chase
