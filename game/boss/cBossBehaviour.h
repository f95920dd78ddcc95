#pragma once

// The boss behaviour: the component on every boss prefab that owns the boss's position (lanes across the road in
// m_X, an offset from the stage's boss distance in m_Z), runs its actions as coroutines, takes its damage into the
// battle's boss hit points and shows its guides and captions. Each boss derives its own class (cBoss001Behaviour,
// ...) and overrides the actions it has; the base's idle, move, course, restart and scheduling rules serve them all.
//
// Who calls what, in order: the stage enters the boss entity (which instantiates the prefab) and hands itself over
// with SetMakeMap before the engine's Start; then every frame the engine's Update (starts the requested action when
// none runs), the stage's UpdateBoss after it moved the boss objects, and in the stage's late update LateUpdateBoss
// (this frame's weapon hits, then the death check). The scheduler (mbChaseBossAI) and the stage request actions
// with SetAction. Main thread only; the coroutines are the engine's and share these fields without locks.
//
// The code is split by concern: cBossBehaviour.cpp (set-up, frame, position mapping, small operations),
// cBossBehaviourActions.cpp (requests, the base actions, captions), cBossBehaviourMoves.cpp (movement operations
// and coroutines), cBossBehaviourDamage.cpp (damage, heal, death and restart).

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/bullet/cBossBulletLink.h"
#include "game/chase/stage/eStageParamKind.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseEnemy;
}

class cMakeMap;
class cChaseCollision;
class cChaseAttackInfo;

class cBossBehaviour : public TavroEngine::ScriptBehaviour, public Tovrin1::Chase::cBossBulletLink {
    TAVRO_SCRIPT_CLASS(cBossBehaviour, TavroEngine::ScriptBehaviour)

public:
    using cChaseEnemy = Tovrin1::Chase::cChaseEnemy;

    enum class eAction : int32_t {
        ACTION_SLEEP = 0,
        ACTION_RANDOM = 1,
        ACTION_MOVE_A = 2,
        ACTION_MOVE_B = 3,
        ACTION_MOVE_C = 4,
        ACTION_MOVE_D = 5,
        ACTION_MOVE_E = 6,
        ACTION_COURSE_A = 7,
        ACTION_COURSE_B = 8,
        ACTION_ATTACK_A = 9,
        ACTION_ATTACK_B = 10,
        ACTION_ATTACK_C = 11,
        ACTION_ATTACK_D = 12,
        ACTION_ATTACK_E = 13,
        ACTION_ATTACK_F = 14,
        ACTION_ATTACK_G = 15,
        ACTION_NEAR_ATTACK_A = 16,
        ACTION_NEAR_ATTACK_B = 17,
        ACTION_NEAR_ATTACK_C = 18,
        ACTION_RESTART = 19,
        ACTION_RESTART2 = 20,
        ACTION_JUMP = 21,
        ACTION_DEAD = 22,
    };
    // The member's name ("ACTION_ATTACK_A"); empty outside the enumeration.
    static const char* ToString(eAction action);

    // Out of line: the boss entity's handle needs its complete class.
    cBossBehaviour();
    ~cBossBehaviour() override;

    // ---- constants ----
    static constexpr const char* COMMON00 = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static constexpr float FAR_APPROACH_RATE = 0.2f;
    static constexpr float APPROACH_RATE = 0.5f;
    static constexpr float RANGE_SCALE_X = 1.1f;
    static constexpr float RANGE_SCALE_Z = 2.0f;
    static constexpr float ACTION_WAITZ_LIMIT = 3.0f;
    static constexpr float ATK_LIMIT_Z = 50.0f;
    static constexpr float BOSS_HOMEZ = 0.0f;
    static constexpr float BOSS_RESTART_Z = 10.0f;
    static constexpr float MOVE_RANGE = 0.5f;
    static constexpr float BOSS_MOVE_SPEED = 1.0f;
    static constexpr int32_t HISTORY_MAX = 4;

    // ---- settings (serialised; a prefab's values replace these) and state, in declaration order ----
    System::String TR_RESTART_ENEMY = u"Chase_Restart_Enemy";
    float ACTION_WAIT_TIME = 0.5f;
    System::String STATE_RUN_NORMAL = u"Base Layer.Run_Normal";
    float BOSS_SPEED = 100.0f;
    float AFTER_PEAKBURST_ESCAPE = 50.0f;
    float BOSS_ESCAPE_LENGTH = 50.0f;
    int32_t ENERGY_PARTICLE = 2;
    int32_t ENERGY_NUM = 2;
    float BOSS_BORDER_LINE = 20.0f;
    float m_BodyRadius = 2.0f;
    float m_BossSpeed = 200.0f;
    float m_VisibilityOutRange = 200.0f;
    float m_VisibilityInRange = 100.0f;
    float RESTART_WAIT = 1.5f;
    eAction m_Action = eAction::ACTION_RANDOM;
    eAction m_NextAction = eAction::ACTION_RANDOM;
    bool m_ChanceTime = false;
    float m_X = 2.0f;
    float m_Y = 0;
    float m_Z = 0;
    float m_XMax = 0;
    float m_XSpeed = 0;
    bool m_ActionRunning = false;
    bool m_CourseRunning = false;
    bool m_NotCollision2D = false;
    Obj<cChaseAttackInfo> m_AttackInfo;
    float m_AimBaseRate = 1.0f;
    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::Animator> m_Anim;
    Obj<TavroEngine::GameObject> m_Eff_Barrier;
    Ref<cChaseEnemy> m_ChaseEnemy;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    bool m_CollisionSleep = false;
    std::vector<bool> renderEnabled;
    std::vector<bool> colliderEnabled;
    std::vector<Obj<TavroEngine::GameObject>> colliderObj;
    int32_t m_LastPeakburstLevel = 0;
    Obj<TavroEngine::GameObject> m_DA_SignalObj;
    bool m_DA_SignalVisible = false;
    float m_Speed = 0;
    float m_LastBossZ = 100.0f;
    float m_EscapeLength = 0;
    int32_t m_BossId = 0;
    int64_t m_HealSum = 0;
    float AVEX_SCALE = 0.5f;
    std::vector<float> m_History;
    int32_t m_HistoryIdx = 0;
    float m_sumTime = 0;
    float m_aveXt = 0;
    float m_aveX = 0;
    bool m_CurCollision = true;
    bool m_ThroughCollision = false;
    bool m_LastThroughCollision = false;
    int32_t m_Slot = 0;
    Obj<TavroEngine::GameObject> m_Caption;
    Obj<TavroEngine::GameObject> m_SeBody;
    std::vector<int32_t> posIdx;

    // Counted projectiles of the running attack (m_BulletNum) and the player's closest approach to them
    // (m_DistanceMin, 0: hit or blocked) are the projectile link's (cBossBulletLink.h); the projectiles answer them.
    int32_t BulletLinkBossNumber() const override;
    // The boss's own classes map the projectiles' sound fields to their sounds; the base has none to play.
    void PlayBulletSe(std::string_view, const Obj<TavroEngine::GameObject>&) override {}

    // ---- the shared effect templates ----
    static inline Obj<TavroEngine::GameObject> m_FadeInL_00Org, m_FadeInM_00Org, m_FadeInS_00Org, m_FadeInL_01Org,
        m_FadeInM_01Org, m_FadeInS_01Org;
    static inline std::array<Obj<TavroEngine::GameObject>, 3> m_DA_Signal_00Org;
    static void unloadCommon();

    // ---- the virtual operations, in slot order ----
    virtual void preload() {}
    virtual void Start();
    virtual IEnumerator ActionTypeSleep();
    virtual IEnumerator ActionTypeA();
    virtual IEnumerator ActionTypeB();
    virtual IEnumerator ActionTypeC();
    virtual IEnumerator ActionTypeD();
    virtual IEnumerator ActionTypeE();
    virtual IEnumerator ActionTypeAtkA() { return DefaultAction(eAction::ACTION_ATTACK_A); }
    virtual IEnumerator ActionTypeAtkB() { return DefaultAction(eAction::ACTION_ATTACK_B); }
    virtual IEnumerator ActionTypeAtkC() { return DefaultAction(eAction::ACTION_ATTACK_C); }
    virtual IEnumerator ActionTypeAtkD() { return DefaultAction(eAction::ACTION_ATTACK_D); }
    virtual IEnumerator ActionTypeAtkE() { return DefaultAction(eAction::ACTION_ATTACK_E); }
    virtual IEnumerator ActionTypeAtkF() { return DefaultAction(eAction::ACTION_ATTACK_F); }
    virtual IEnumerator ActionTypeAtkG() { return DefaultAction(eAction::ACTION_ATTACK_G); }
    virtual IEnumerator ActionTypeNAtkA() { return DefaultAction(eAction::ACTION_NEAR_ATTACK_A); }
    virtual IEnumerator ActionTypeNAtkB() { return DefaultAction(eAction::ACTION_NEAR_ATTACK_B); }
    virtual IEnumerator ActionTypeNAtkC() { return DefaultAction(eAction::ACTION_NEAR_ATTACK_C); }
    virtual IEnumerator ActionTypeRestart();
    virtual IEnumerator ActionTypeRestart2();
    virtual IEnumerator ActionTypeJump() { return DefaultAction(eAction::ACTION_JUMP); }
    virtual IEnumerator ActionTypeDead();
    virtual IEnumerator ActionTypeCourse(float target);
    virtual void SetAction(eAction act);
    virtual void SetMakeMap(const Obj<cMakeMap>& makemap) { m_MakeMap = makemap; }
    virtual void ExecDamage(int64_t damageValue, int32_t flag);
    virtual void CheckDead();
    // The action guard ended the running action by an error: what the class's action holds of the player or the
    // stage (a camera hook, the player's steering) goes back here, before the standard ending.
    virtual void ActionAborted() {}
    // Steps run through Run that an error ended; the action's guard ends its action when the count moves.
    int32_t m_StepErrors = 0;
    virtual void Update();

    // ---- set-up and frame ----
    void Start2();
    // The start-up body of the bosses that turn on a control object: the class's preload, over lanes -2 to 2 at
    // speed 2 and not running when `lanes`, the animator found, `restart` the restart trigger, the base's start, and
    // `control` taking the stage's boss's control object (left as it is without a stage or boss).
    void StartOnControl(const System::String& restart, Obj<TavroEngine::GameObject>& control, bool lanes = true);
    void UpdateBoss();
    void LateUpdateBoss() { CheckDead(); }

    // ---- position mapping ----
    void ResetCollision2D();
    void SetNotCollision2D(bool val);
    float get_Collision2DX() const;
    float get_Collision2DZ() const;

    // ---- small operations ----
    float HandleDir() const;
    void SetRandomIndex(int32_t num);
    bool IsOut() const;
    bool IsFar() const;
    bool IsChild(const Obj<TavroEngine::GameObject>& obj) const;
    static int32_t GetPeakburstLevel(float val);
    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);
    // The class's sound object, made beside the boss under its parent, becomes what the sound body's clip plays
    // from. False (nothing made) without a sound object.
    bool WireSoundObject(const Obj<TavroEngine::GameObject>& seObjOrg);
    void PlayAudioForce(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);
    void StopAudio(const System::String& str);
    void StopAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);

    // ---- properties ----
    int32_t get_IllSize() const;
    void set_IllSize(int32_t v);
    int64_t get_HealSum() const { return m_HealSum; }
    float get_EscapeLength() const { return m_EscapeLength; }
    void set_EscapeLength(float v) { m_EscapeLength = v; }
    float get_DefaultSpeed() const { return BOSS_SPEED; }
    float get_CurrentSpeed() const { return m_Speed; }
    void set_CurrentSpeed(float v) { m_Speed = v; }
    bool get_CollisionSleep() const { return m_CollisionSleep; }
    const Ref<cChaseEnemy>& get_ChaseEnemy() const { return m_ChaseEnemy; }
    void set_ChaseEnemy(const Ref<cChaseEnemy>& v);
    bool get_NotCollision2D() const { return m_NotCollision2D; }
    float get_DistanceMin() const { return m_DistanceMin; }
    void set_DistanceMin(float v) { m_DistanceMin = v; }

    // ---- the action state machine ----
    void StartAction(eAction action);
    static eAction GetAction(eStageParamKind kind);
    static eStageParamKind GetAttackKind(eAction action);
    bool IsActionBusy() const;
    bool IsWaitAction() const;
    bool IsActionMove() const;
    IEnumerator ActionCaption(float wait);
    void ExecActionCaption();
    void CreateCaption(const System::String& key, const Ref<System::Array<int32_t>>& tbl);
    IEnumerator ActionDeadCheck();

    // ---- movement ----
    void FastMove(float targetX, float targetZ, float rate);
    void MoveXZ(float targetX, float targetZ, float range, float speedX, float speedZ);
    void MoveZ(float targetZ, float range);
    IEnumerator ActionWaitZ(float maxWait);
    IEnumerator WaitForRun(float wait1, float wait2);
    IEnumerator ActionMoveXZ(float xval, float zval, float speed);
    IEnumerator ActionMoveZ(float zval, float speed);
    // The opening of an attack that moves to its distance: the action marks itself, the boss waits for its distance
    // (at most `wait`), leaves the 2D collision and moves to `posZ` ahead at speed 1.
    IEnumerator OpenAndMoveZ(eAction action, float wait, float posZ);
    IEnumerator ActionMoveZ0(float zval, float speed);
    IEnumerator ActionMovePZ(float zval);
    IEnumerator ActionMovePXZ(float xval, float zval);
    IEnumerator ActionMovePX(float xval, float zval, float speed);

    // ---- damage, death and restart ----
    void ExecuteDamage(const Obj<cChaseCollision>& cc);
    void ExecuteDamage(const Obj<cChaseAttackInfo>& cai, bool calcDamageType, int32_t flag);
    int64_t ExecDamage1st(int64_t damageValue, int64_t& diff);
    // The damage intake's first step with the boss gauge shown at the hit points left (ExecDamage1st, then the race
    // view's gauge when there is one).
    int64_t ExecDamageShown(int64_t damageValue, int64_t& diff);
    void HealHP(int64_t val);
    void SetDamage(int64_t damageValue);
    void BarrierHit();
    void ExecDead();

protected:
    // The restart body: the restart pose on every animator of the boss (`inactiveToo` false: on the active ones
    // only), then the boss held at its restart place.
    IEnumerator ActionTypeRestartSub(bool inactiveToo = true);
    // The voiced restart (021, 022): the action marks itself, the 2D collision goes off, the voice line `voice` (a
    // coroutine) starts beside the base's restart body (ActionTypeRestartSub, the pose on the active animators
    // only), and the collision comes back.
    IEnumerator VoicedRestart(IEnumerator voice);
    // The shape of every attack a boss does not override: marks itself, waits a frame, hands back.
    IEnumerator DefaultAction(eAction own);
    bool Interrupted() const { return m_NextAction != m_Action; }
    // Starts a coroutine on this component and answers what to yield to wait for it. The step runs under
    // cBossForms::GuardedStep: a step that an error ends would leave its caller waiting for it for ever, so the
    // error is logged and counted in m_StepErrors, the step ends and the action's guard ends the action.
    Ref<TavroEngine::Coroutine> Run(IEnumerator routine);

private:
    void preloadCommon();
    void CollisionUpdate();
    void UpdateSignal();
    IEnumerator ActionWait();
    // One step of the home hold: MoveZ to the home offset, then the dead check to completion.
    IEnumerator HomeStep();
    // One lateral leg of the random moves; `bound` is the test the position must keep passing.
    IEnumerator MoveLeg(float target, float length, int32_t side);
    IEnumerator Settle(bool leadIn);
    // The eased move every Action*Move* coroutine is.
    enum class MoveKind : int32_t { XZ, Z, Z0, PZ, PXZ, PX };
    IEnumerator EasedMove(MoveKind kind, float xval, float zval, float speed);
    void ExecuteDamageSub(const Obj<cChaseAttackInfo>& cai, int64_t damage, int32_t flag, bool fromSkill,
                          bool calcDamageType);
    void genLimitPoint(const Obj<cChaseAttackInfo>& cai, int64_t damageValue);
};

// Stored by the action scheduler (mbChaseBossAI.m_Action).
TAVRO_DECLARE_SCRIPT_TYPE(cBossBehaviour::eAction)
