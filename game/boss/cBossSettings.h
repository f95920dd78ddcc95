#pragma once

// The blade riders' shared names (003, 004) with every instance field of their stored form, in declaration order with
// the construction defaults: the part names and settings their entities read or fill at entry, and the attack tunings,
// sound names and animator names their attacks use (boss 085's class is types/cBoss085Behaviour.h). A public field is a
// serialised setting (a prefab's value replaces the default); the fields marked as run-time state are registered
// private and not stored. The dodge distance m_DistanceMin and the projectile count m_BulletNum that some of them list
// are the projectile link's members (cBossBulletLink), stored under those names at the class's own place. Each boss's
// own issue completes its class in place with its actions. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Animator;
class AudioClip;
class GameObject;
} // namespace TavroEngine

// What bosses 003 and 004 (the blade riders) declare alike: the same names with the same defaults. Each class's
// registration gives its own stored order. Base: the frame the class stands on (boss 003 the rider frame,
// types/cBoss003Behaviour.h).
template <class T, class Base = cBossBehaviour> class cBossBladeRiderOf : public Base {
public:
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String RIGHT_HAND = u"RightHand";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_engine_loop";
    System::String SE_WEAPON_SPIN_LOOP = u"se_chase_sennaiboss_weapon_spin_loop";
    System::String SE_WEAPON_CATCH = u"se_chase_sennaiboss_weapon_catch";
    System::String SE_BOMB_EXPLO = u"se_chase_sennaiboss_bomb_explo";
    System::String SE_TURN = u"se_chase_sennaiboss_turn";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_DIVISION = u"se_chase_sennaiboss_division";
    System::String SE_SPIN = u"se_chase_sennaiboss_spin";
    System::String SE_STUN_LOOP = u"se_chase_sennaiboss_stun_loop";
    System::String SE_WEAPON_STANDBY = u"se_chase_sennaiboss_weapon_standby";
    System::String SE_FIRE_SPIN = u"se_chase_sennaiboss_fire_spin";
    System::String SE_CRASH = u"se_chase_sennaiboss_crash";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_ATTACK07 = u"Attack007";
    System::String STATE_ATTACK07_OFF = u"Attack007_Off";
    System::String STATE_ATTACK05 = u"Attack005";
    System::String STATE_ATTACK01 = u"Attack001";
    System::String STATE_DAMAGE_SPIN = u"Damage_Spin";
    System::String STATE_SPIN_OFF = u"Damage_Spin_Off";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_A_POS_SPD = 0.5f;
    float ATK_A_WAIT1 = 0.5f;
    float ATK_A_WAIT2 = 0.5f;
    float ATK_A_WAIT3 = 0.5f;
    float ATK_A_SE_CATCH = 0.01f;
    float ATK_A_GUN01_TIME = 0.1f;
    float ATK_A_EF_TIME = 0.5f;
    float ATK_A_EF_POS_Y = 1.5f;
    float ATK_A_EF_SPEED = 3.0f;
    float ATK_A_EF_RATE = 0.7f;
    float ATK_A_EF_ASPECT = 0.2f;
    float ATK_A_COOL_TIME_RATE = 0.75f;
    float ATK_A_COOL_TIME = 0.5f; // run-time state
    float ATK_A_COOL = 0.2f;
    cChaseInterpolate::EaseType ATK_A_EASE = cChaseInterpolate::EaseType::EaseInOutQuad;
    int32_t ATK_A_EF_DIV = 40;
    float ATK_A_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_A_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::SLIDE;
    float ATK_B_POS_Z = 55.0f;
    float ATK_NA_WAIT1 = 0.5f;
    float ATK_NA_WAIT2 = 0.5f;
    float ATK_NA_WAIT3 = 0.5f;
    float ATK_NA_WAIT5 = 0.5f;
    float ATK_NA_TUTORIAL = 2.5f;
    Tovrin1::Chase::eActionGuide ATK_NA_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_NA_BUNSIN = 1.0f;
    float ATK_NA_PIYO_TIME0 = 1.0f;
    float ATK_NA_PIYO_SPEED = 1.0f;
    float ATK_NA_PIYO_TIME = 4.0f;
    float ATK_NA_SPIN_TIME = 1.0f;
    float ATK_NA_FADE = 1.0f;
    float ATK_NA_COOL = 2.0f;
    bool m_AcceptPiyo = false;
    Obj<TavroEngine::GameObject> m_RushObj; // run-time state
    float ATK_NB_WAIT1 = 0.5f;
    float ATK_NB_WAIT2 = 0.5f;
    float ATK_NB_MO_TIME = 0.5f;
    float ATK_NB_EF1_TIME = 0.1f;
    float ATK_NB_EF_TIME = 0.5f;
    float ATK_NB_SE_TIME = 0.5f;
    float ATK_NB_SPEED = 10.0f;
    float ATK_NB_AFTER_WAIT = 1.0f;
    float ATK_NB_PIYO_WAIT = 3.0f;
    float ATK_NB_MIN_TIME = 0.5f;
    float ATK_NB_LENGTH = 12.0f;
    float ATK_NB_LIMIT_X = 2.3f;
    float ATK_NB_LIMIT_Z2 = 20.0f;
    float ATK_NB_RADIUS = 3.0f;
    float ATK_NB_COOL = 2.0f;
    float ATK_NB_POS_Z1 = 20.0f;
    float ATK_NB_TUTORIAL = 0.5f;
    Tovrin1::Chase::eActionGuide ATK_NB_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::JUMP;
    int32_t m_BodyX = 0;

    // Near attack B's charge end in the scaled plane from the boss B toward the player P: ATK_NB_LENGTH long,
    // stopped at the front wall (ATK_NB_LIMIT_Z2 x 0.3, `clipped`) or else at a side wall (ATK_NB_LIMIT_X lanes,
    // `crash`); the time ATK_NB_WAIT2 scaled by the part of the length run, at least ATK_NB_MIN_TIME.
    struct Roll {
        TavroEngine::Vector3 end;
        float time;
        bool crash, clipped;
    };
    Roll AimRoll(TavroEngine::Vector3 b, TavroEngine::Vector3 p, float sx) const;

    // The dodge credit given, for the trace of a fight.
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    // Each attack's one dodge judgement: m_DistanceMin against `limit` (cBossForms::GradeDodge), counted above.
    void Judge(float limit);

    // The start-up: the rider frame's, then a copy takes back its own entity and control object (its entity handed
    // it its own at entry; the base's start took the stage's main boss, whose 2D body and effects are not the
    // copy's) and, with T::kStartDisarmsStun (003), the split's stun is not armed. T's StartControl() runs before
    // the copy's part, StartDone() last.
    void Start() override;
    // The death: the main body's standard one (the fade at the control object, every body fade under it, inactive
    // ones too, held where it fell for 10 s); a copy's CopyDeath.
    IEnumerator ActionTypeDead() override;
    // Near attack A's guide (ATK_NA_TUTORIAL_MARK) after `waitTime`.
    IEnumerator ActionTypeNAtkA1(float waitTime);
    // Near attack B's crash stun of `waitTime`: the spin animation, the confusion mark with its sound loop and the
    // knocked-out flag, then the spin's end.
    IEnumerator ActionTypeNAtkB1(float waitTime);

protected:
    using eAction = cBossBehaviour::eAction;

    void StartControl() {}
    void StartDone() {}

    // The opening of an attack: the action marks itself and the boss waits for its distance (ACTION_WAIT).
    IEnumerator Open(eAction action);
    // The right hand's place in the body's frame (m_HandPos), where the throws and bombs leave; 0 without the body,
    // the entity (T::Entity) or its hand.
    void HandToControl();
    // Every chase collision under `root` drops its lock-on and has its first collider (or with `all`, each)
    // disabled.
    static void DropLockOn(const Obj<TavroEngine::GameObject>& root, bool all);
    // An effect placed at `at` and parented to it; none without `at` or the template.
    static Obj<TavroEngine::GameObject> Place(const Obj<TavroEngine::GameObject>& prefab,
                                              const Obj<TavroEngine::GameObject>& at);
    // The stage's main boss entity counts as knocked out (a stun) or not.
    void SetUnconscious(bool on);
    // Far attack A's catch: SE_WEAPON_CATCH after `waitTime`.
    IEnumerator ActionTypeAtkA1(float waitTime);
    // A copy's hit: it dies at once (its lock-on and colliders off, `all` of each, its gauge gone, held where it was
    // hit) and the boss takes `applied`; `anyHit` plays the hit sound for every hit, else only for a weapon's (flag
    // 0).
    void CopyHit(int32_t flag, int64_t applied, bool anyHit, bool all);
    // The main body's hit outside the split: the gauge shown; a real hit sounds (a weapon's), plays the hurt
    // animation by the side of the road in a move or, when it killed (`alive` false), the death one with the body's
    // lock-on off and the death requested; the 2D body stops and the boss takes `applied`.
    void MainBodyHit(int64_t damageValue, int32_t flag, bool alive, int64_t applied);
    // The main body hit during the split: it is stunned (ActionTypeNAtkA2) and every copy dies with its gauge, its
    // lock-on and colliders off (`all` of each); `spareDying` leaves a copy already dying alone.
    void SplitHit(int64_t applied, int32_t flag, bool spareDying, bool all);
    // A frame's preparation of a new copy before its near attack A: (the copy, its entity, its slot).
    using CopyPrep = void (T::*)(T&, const Ref<Tovrin1::Chase::cChaseEnemy>&, int32_t);
    // The split's copies, slots 1 to T::ATK_NA_BUNSIN_NUM - 1, one a frame: made through the boss factory and
    // entered as copies in their slots, each told its move into place (ATK_NA_WAIT2, shorter by the frames since
    // the first, so that all arrive together) and prepared by T (`prep`) before its near attack A starts. A copy
    // that does not enter stops the split (logged under T::kName).
    IEnumerator SpawnCopies(CopyPrep prep);
    // A copy's death: held where it was hit, T's smoke (CopySmoke), the body's fades backwards, the player's tap
    // dropped, then after the fade time (T::CopyFadeTime()) its 2D body, slot and object go. With
    // T::kCopyHeldWithoutEntity a copy whose slot has no entity is held for 10 s and ends its action instead.
    IEnumerator CopyDeath();
    // A copy's fade-out: every body fade under the control object, inactive ones too, runs backwards over
    // ATK_NA_FADE from its middle.
    void CopyFades();
    // The player's tap on the copy's entity `e` is dropped.
    void ReleaseTap(const Ref<Tovrin1::Chase::cChaseEnemy>& e);

    // The charge of near attack B after its wind-up, the same in both riders (cBossBladeRiderImpl.h): planned with
    // AimRoll, eased in (into a side wall) or in and out, measuring the player's closest approach; a jump near the
    // spin clears it; the dodge is judged, and a side-wall crash that did not hurt the player stuns the boss for
    // `piyoWait` beside the final hold. T gives ChargeSpin() (its body-spin effect), ChargeFaded() and ChargeDone()
    // (its spin effects fade and go), Judge, CheckAtkNB and ActionTypeNAtkB1.
    IEnumerator Charge(float piyoWait);
};
