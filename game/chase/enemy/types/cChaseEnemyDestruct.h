#pragma once

// The logic shape of the self-destructing bombs 030 and 031 (031 is 030 with an ice pillar in its blast): on the
// common frame, entered with the approach and swell tuning of the entry, the post-animation scaler put on the
// model's "Hips" for the swell, the enemy's place taken from the 2D body its behaviour steers, and the four
// call-backs the behaviour asks (the hips' scaler and height, the control transform, the hips object). The
// behaviour (mbChaseEnemyDestruct.h) runs the attack and hands the enemy over with EAI_KILL. T gives its kind row,
// its tuning (SetupKind) and the type's constants. Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"

class mbChasePostST;

namespace Tovrin1::Chase {

// What the two bombers (030, 031) add to the shape: the body hidden before it is destroyed at the end, a death that
// leaves the hit points to its callers, the entry effect loaded before the fade-out, and their own values besides
// the shape's.
#define TAVRO_BOMBER_MEMBERS                                                                                           \
    static constexpr bool kKillHides = true;                                                                           \
    static constexpr bool kDeathKeepsHp = true;                                                                        \
    static void LoadBeforeOutEffect() { LoadDestruct(); }                                                              \
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK001)                                                                              \
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK003)                                                                              \
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK004)                                                                              \
    TAVRO_ENEMY_PROPERTY(LOCKON_POS_Z)                                                                                 \
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Z0)                                                                                 \
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Y)                                                                                  \
    TAVRO_ENEMY_PROPERTY(ATK01_BOMB_TIME)

template <class T, class TBeh> class cChaseEnemyDestructOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_RUN,
        EAI_01_BOMB,
        EAI_01_BOMB2
    };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = true;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    // The behaviour reads its place from the 2D body; seeded at entry so that the first frame copies no zero.
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;

    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;

    float m_SwingTime = 0;
    float m_SwingSize = 0.5f;
    float m_SwingTimeScale = 2.0f;
    float m_MoveTime = 0;
    Obj<TavroEngine::GameObject> m_ScaleObj;
    // Kept in the type's layout; no step of these bombs reads them.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_lapTime = 0;
    bool m_RightSide = false;
    bool m_IsNear = false;
    Obj<TavroEngine::GameObject> m_InforLoopObj;
    Obj<TavroEngine::GameObject> m_HipsObj;
    Obj<TavroEngine::GameObject> m_Destruct_01;

    // The behaviour's values the four types offer.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE)
    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)

    // ---- the call-backs of the behaviour ----
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    Obj<mbChasePostST> GetHipsPostST() const;
    void DestroyHipsPostST();
    // Every body fade under the target transform shows (enable) or hides (disable) the body. Nothing in the game
    // calls these yet, and nothing here sets m_TargetTrans: they are offered to the behaviours.
    void SetFadeEnable() { SetFadeMask(1.0f); }
    void SetFadeDisable() { SetFadeMask(0.0f); }
    // The hips' height above the enemy's object (where the explosion is placed).
    float GetPosY() const;
    Obj<TavroEngine::Transform> GetControlTransform() const {
        return this->m_ObjControl != nullptr ? this->m_ObjControl->transform() : nullptr;
    }
    Obj<TavroEngine::GameObject> GetHipsObject() const { return m_HipsObj; }
    // Every fading part of `effect` starts its fade-out.
    static void EffectStop(const Obj<TavroEngine::GameObject>& effect);

    // ---- where these types differ from the frame ----
    void EntryTail(int32_t delay);
    // The lap and swing clocks run in every frame of the machine, falling and ending ones too.
    void UpdateA();
    void StepKind(float dt);
    void DamageReaction() { this->AnimBool(this->m_Beh->STATE_DAMAGE, true); }
    void DeathFlag() {}
    void DeathSide() { this->AnimBool(this->m_Beh->STATE_DEATH, true); }
    void BeforeDead();

protected:
    void SetFadeMask(float fadeIn);
    explicit cChaseEnemyDestructOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}
    static void LoadDestruct();
    // The kind's depth and the tuning every bomb takes: waits (hundredths, 0.01 below 1), the bomb's scale
    // (x 0.35) and the approach speed (x moveFactor); the machine runs from the first frame.
    void TuneDestruct(int32_t posX, std::span<const int32_t> target, float moveFactor);
};

} // namespace Tovrin1::Chase
