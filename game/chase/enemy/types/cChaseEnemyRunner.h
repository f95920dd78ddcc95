#pragma once

// The design of the two armed runners (types 008 and 010, of 007's model family), on the common frame: the machine
// runs on m_State. What they share is written here once: the entry by kind (the dash with its seven target values,
// attack D rising ahead and running back, attack E rising, taking its place, pausing and lunging at the player with
// the turn of its pivots "stand1"/"stand2" and a bounce at the course wall), the arming of the attack (SetAttackInfo:
// the type's attack descriptor, the attack colliders on, the 2D collision off), the floor check and the shared
// fall, death and kill states. Each type gives its dash (its own timing), its own kinds' rows and its sounds: T
// names kKindDash1/2, kKindA (008's attack A, 010's rise behind), kKindD, kKindE, kAttack1, the appear states of its
// floor check (IsAppearState), and the hooks Arrive() (010's arrive sound), ShowMarks/HideMarks (010's lock-on
// marks; nothing for 008), RunLoop() (010's run loop), LungeStart() and DeadStep(t, f). Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyRunnerOf : public cChaseEnemyFrameOf<T, TBeh> {
    using Frame = cChaseEnemyFrameOf<T, TBeh>;

public:
    using AI = cChaseEnemy::eAIState;
    static constexpr int32_t EAI_FIRST = 0;
    static constexpr int32_t EAI_KILL = 3;
    static constexpr float ATTACK_EFFECT_TIME = 0.5f;

    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::LastDigits;
    static constexpr const char* kHips = "control";
    static constexpr float kHipsOffsetY = 1.0f;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kBehPosition = false;
    static constexpr bool kUpdateAge = true;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = false;
    static constexpr bool kFallMovesY = true;

    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Eff_Attack_00Org;

    std::string MY_NAME;
    Obj<TavroEngine::GameObject> m_Stand1;
    Obj<TavroEngine::GameObject> m_Stand2;
    bool m_HitWall = false;
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;
    float m_MoveSpeedZ = 1.0f;
    float m_MoveTime = 1.0f;
    float m_BeforeAttackTime = 1.0f;
    float m_AttackTime = 1.0f;
    float m_AttackSpeedZ = 1.0f;
    Obj<TavroEngine::GameObject> m_Eff_Attack;

    int32_t TraceEai() const override { return int32_t(this->m_State); }
    // The dash's timing from its seven target values (distance, direction, running time and speed, standing time,
    // dash time and speed).
    void SetupDash(int32_t posX, std::span<const int32_t> target);
    // The dash's appear distance: the player's offset and target[0] tenths of the run's 0.3.
    static float DashZ(std::span<const int32_t> target);
    // Arms the attack: the state, the depth, the attack motion when asked, the wait, the descriptor of kAttack1, the
    // attack colliders on and the 2D collision off.
    void SetAttackInfo(bool doMotion, float z, float waitCount, AI state);

    // ---- where the design differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String::FromUTF8(MY_NAME); }
    void EntryTail(int32_t delay);
    // Only its own kinds take the layers and the control node (a kind of another type, where the type enters one,
    // gets neither).
    void EntryLayers() {
        if (m_EntryState != AI::AI_STATE_NONE)
            Frame::EntryLayers();
    }
    // A kind of another type (008, kForeignKindEnters): the player's lane is noted and the lane is taken from posX
    // at depth 0; its first target value is kept as for every kind, so it needs one; it is named as the type's own.
    void ForeignKindLane(int32_t posX) {
        m_PlayerX = this->m_MakeMap->GetPlayerX();
        this->ForeignKindLaneOfRule(posX);
    }
    bool ForeignKindTarget(std::span<const int32_t> target) {
        if (target.empty())
            return false;
        this->m_Target = target[0];
        return true;
    }
    void ForeignKindHead() { this->m_Object->set_name(ObjectName(this->m_Kind)); }
    void UpdateA();

protected:
    explicit cChaseEnemyRunnerOf(const Obj<TavroEngine::GameObject>& obj, const char* name, int32_t id);
    static void LoadRunner();
    static void ClearRunner();
    void SpawnEffect(const Obj<TavroEngine::GameObject>& org, Obj<TavroEngine::GameObject>* kept = nullptr);
    void Move(float x, float y);
    void Hide();
    // The Y speed eases back towards `limit` (the running back of attacks A and D).
    void EaseBack(float t, float limit);
    // The pivots of attack E under the control node (none without one).
    void MakePivots();
    // The attack colliders on (layer 11 boxes; the layer-10 body swaps its capsule for its box).
    void ArmColliders();
    void DisarmAttackColliders();
    void StepAttackD(float t);
    void StepAttackE(float t);
    // A state the type's own machine does not handle: attacks D and E, and the shared fall, death and kill.
    void StepShared(float t, float f);
    // The kind the entry chose its state for (set after the frame's entry tail).
    AI m_EntryState = AI::AI_STATE_NONE;
    float m_PlayerX = 0;

private:
    // The behaviour's values the types offer (007's set and the attacks' own); the operations read the behaviour's
    // fields directly.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK_BACK)
    TAVRO_ENEMY_PROPERTY(LOCKON_ZPOS)
    TAVRO_ENEMY_PROPERTY(ATK01_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATTACK_A_SPEED_Z1)
    TAVRO_ENEMY_PROPERTY(DEAD_ALPHA_SPEED)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)
    TAVRO_ENEMY_PROPERTY(ATTACK_E_APPEAR_POS)
    TAVRO_ENEMY_PROPERTY(ATTACK_A_SPEED_Z2)
    TAVRO_ENEMY_PROPERTY(ATTACK_A_SPEED_Z3)
    TAVRO_ENEMY_PROPERTY(ATTACK_A_Z1)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_APPEAR_WAIT)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_SPEED_X)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_SPEED_Z)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_APPEAR_POS)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_POS_Z)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_ATTACK_WAIT0)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_ATTACK_WAIT)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_ATTACK_SPEED)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_ATTACK_WALL)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_ROLL_TIME1)
    TAVRO_ENEMY_PROPERTY(ATTACK_D_ROLL_TIME2)
};

} // namespace Tovrin1::Chase
